/*
 * Covers LoadDealDatabase, which reads the DealDB asset as JSON from the deals bundle. The fixture
 * points the bundle manager at a temporary folder, a test writes a bundle with a single asset
 * there, and the load must either return an equal database or throw a runtime_error that says to
 * rebuild the bundle.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/modes/GameModeContext.h"
#include "essentials/assets/AssetBundle.h"
#include "essentials/assets/AssetBundleManager.h"
#include "tests/core/modes/ModesTestSupport.h"

namespace quillory::lindrel {
namespace {

using brackenkit::essentials::AssetBundleManager;

// A read-only data folder holding one "deals" bundle with the given assets.
class DealsBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder is a static setting of the manager, so the old value is kept for
        // TearDown to restore for later tests.
        m_OldFolder = AssetBundleManager::DataFolder();
        AssetBundleManager::SetDataFolder(m_Data.Path());
    }
    void TearDown() override { AssetBundleManager::SetDataFolder(m_OldFolder); }

    void WriteBundle(const std::string& assetName, const std::string& bytes) {
        brackenkit::essentials::AssetBundleWriter writer;
        ASSERT_TRUE(writer.Add(assetName, bytes));
        const std::string path = AssetBundleManager::BundlePath("deals");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // test loads it.
        std::ofstream(path, std::ios::binary) << writer.Build();
    }

    brackenkit::essentials::testing::TempFolder m_Data;
    std::string m_OldFolder;
    engine::Engine m_Engine;
};

TEST_F(DealsBundleTest, TheDatabaseIsReadFromTheDealsBundle) {
    const auto stored = testing::SmallDealDB();
    WriteBundle("DealDB", engine::json::ToJson(*stored));
    const auto loaded = LoadDealDatabase();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(engine::json::ToJson(*loaded), engine::json::ToJson(*stored));
    ASSERT_NE(loaded->GetDealData(343), nullptr);
}

TEST_F(DealsBundleTest, ABundleWithoutAReadableDatabaseIsAnError) {
    const std::vector<std::pair<std::string, std::string>> bundles = {{"Other", "{}"},
                                                                      {"DealDB", "not json"}};
    for (const auto& [name, bytes] : bundles) {
        // Unloads what an earlier pass may have left loaded, so that the load goes back to the new
        // file.
        AssetBundleManager::Instance()->UnloadBundle("deals");
        WriteBundle(name, bytes);
        try {
            LoadDealDatabase();
            ADD_FAILURE() << "no error for an asset " << name;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("rebuild the deals bundle"),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace quillory::lindrel
