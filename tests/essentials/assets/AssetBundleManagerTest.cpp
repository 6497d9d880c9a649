/*
 * Exercises the manager that opens bundles by name and hands out their assets, against real bundle
 * files in a temporary folder. The fixture points the manager's static data folder there and
 * writes two bundles, which the tests then load, delete or rewrite to see when the disk is read.
 * Direct loads return at once, while async loads run as engine tasks and need StepUntil to advance
 * frames. A missing asset is an empty result, but a missing bundle is an error: thrown by a direct
 * load, logged in both cases.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "essentials/assets/AssetBundleManager.h"
#include "tests/essentials/support/LogCapture.h"
#include "tests/essentials/support/TempFolder.h"

namespace brackenkit::essentials {
namespace {

namespace json = quillory::engine::json;
using quillory::engine::Engine;
using quillory::engine::HeadlessDriver;
using quillory::engine::TaskId;
using testing::LogCapture;
using testing::TempFolder;

struct Layout {
    std::vector<int> rows;
    std::string name;
    // The JSON reader finds this through the type_identity argument, and the strings are the keys
    // expected in the JSON text.
    friend constexpr auto RecordFields(std::type_identity<Layout>) {
        return std::tuple{json::Field{"rows", &Layout::rows}, json::Field{"name", &Layout::name}};
    }
};

class AssetBundleManagerTest : public ::testing::Test {
protected:
    AssetBundleManagerTest() {
        // The folder has to be set before the bundles are written, because WriteBundle asks
        // BundlePath where to put them. The directory comes next, since an output stream does not
        // create missing folders.
        AssetBundleManager::SetDataFolder(data.Path());
        std::filesystem::create_directories(data / "AssetBundles/desktop");
        WriteBundle("sounds", {{"click", "wave-bytes"}, {"win", "fanfare"}});
        WriteBundle("game", {{"BoardLayout", R"({"rows":[4,5],"name":"portrait"})"},
                             {"Broken", "not json"}});
    }
    // The data folder is static and outlives the fixture, so it is put back before the temporary
    // folder goes away.
    ~AssetBundleManagerTest() override { AssetBundleManager::SetDataFolder("."); }

    // Frames go by in real time until done holds: the bundle opens on a worker
    // thread, which headless frames would otherwise outrun. False after 5 s.
    bool StepUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            // Each pass advances the engine by a sixtieth of a second but sleeps only about a
            // millisecond, so engine time runs ahead of real time. The 5 s limit is therefore
            // measured on the steady clock.
            driver.Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void WriteBundle(const std::string& name,
                     std::vector<std::pair<std::string, std::string>> assets) {
        AssetBundleWriter writer;
        for (auto& [asset, bytes] : assets) writer.Add(asset, bytes);
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // test opens it. Writing an existing name replaces the old contents.
        std::ofstream(AssetBundleManager::BundlePath(name), std::ios::binary) << writer.Build();
    }

    TempFolder data;
    // Declaration order matters: the driver is built on the engine, and Instance() is asked for
    // only once both exist. The constructor body runs after all of these.
    Engine engine;
    HeadlessDriver driver{engine};
    AssetBundleManager* manager = AssetBundleManager::Instance();
};

TEST_F(AssetBundleManagerTest, StartsInitializedWithNothingOpen) {
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->Initialized());
    EXPECT_FALSE(manager->IsBundleLoaded("sounds"));
    EXPECT_EQ(AssetBundleManager::BundlePath("sounds"),
              data.Path() + "/AssetBundles/desktop/sounds");
}

TEST_F(AssetBundleManagerTest, TwoLoadsFromABundleOpenItOnce) {
    auto first = manager->LoadAsset("sounds", "click");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bytes, "wave-bytes");
    // Gone from disk: a second open would fail, the open bundle does not.
    std::filesystem::remove(AssetBundleManager::BundlePath("sounds"));
    auto second = manager->LoadAsset("sounds", "win");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->bytes, "fanfare");
    // Compares pointers, so this requires the very same asset object and not just equal bytes.
    EXPECT_EQ(manager->LoadAsset("sounds", "click"), first);
}

TEST_F(AssetBundleManagerTest, AnAssetTheBundleLacksIsNull) {
    EXPECT_EQ(manager->LoadAsset("sounds", "missing"), nullptr);
}

TEST_F(AssetBundleManagerTest, ABundleThatCannotBeOpenedFailsWithItsPath) {
    // The fixture writes no bundle of this name, so opening it has to fail.
    const std::string path = AssetBundleManager::BundlePath("themes");
    LogCapture log;
    try {
        manager->LoadAsset("themes", "back");
        FAIL() << "missing bundle opened";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "[AssetBundleManager] Unable to load assetbundle at bundle path " + path);
    }
    // The error is logged exactly once in addition to being thrown, with the same text.
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[AssetBundleManager] Unable to load assetbundle at bundle path " + path),
              1);
    EXPECT_FALSE(manager->IsBundleLoaded("themes"));
}

TEST_F(AssetBundleManagerTest, UnloadClosesTheBundleAndTheNextLoadReadsItAgain) {
    auto held = manager->LoadAsset("sounds", "click");
    manager->UnloadBundle("sounds");
    EXPECT_FALSE(manager->IsBundleLoaded("sounds"));
    EXPECT_EQ(held->bytes, "wave-bytes");  // a holder keeps its copy
    // Different bytes under the same name show that the next load reads the file and not something
    // kept from before the unload.
    WriteBundle("sounds", {{"click", "new-wave"}});
    EXPECT_EQ(manager->LoadAsset("sounds", "click")->bytes, "new-wave");
    manager->UnloadBundle("not-open");  // nothing
}

TEST_F(AssetBundleManagerTest, AJsonAssetReadsIntoARecord) {
    auto layout = manager->LoadRecord<Layout>("game", "BoardLayout");
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->rows, (std::vector<int>{4, 5}));
    EXPECT_EQ(layout->name, "portrait");
    EXPECT_FALSE(manager->LoadRecord<Layout>("game", "Missing").has_value());
    // Starts after the missing asset was tried, so the single line expected below belongs to the
    // broken JSON alone.
    LogCapture log;
    EXPECT_FALSE(manager->LoadRecord<Layout>("game", "Broken").has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix and leaves the parser's wording open.
    EXPECT_EQ(log.Lines()[0].text.rfind("[AssetBundleManager] ", 0), 0u);
}

TEST_F(AssetBundleManagerTest, AnAsyncLoadHandsOverTheAssetAfterTheBundleOpens) {
    std::shared_ptr<const Asset> got;
    // Kept apart from got, because a null asset handed over would otherwise look the same as a
    // callback that never ran.
    bool called = false;
    manager->StartTask(manager->LoadAssetAsync("sounds", "win", [&](auto asset) {
        called = true;
        got = std::move(asset);
    }));
    ASSERT_TRUE(StepUntil([&] { return called; })) << "the task never finished";
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->bytes, "fanfare");
    EXPECT_TRUE(manager->IsBundleLoaded("sounds"));
}

TEST_F(AssetBundleManagerTest, AnAsyncLoadOfAMissingBundleNeverHandsOverAnAsset) {
    bool called = false;
    LogCapture log;
    TaskId task =
        manager->StartTask(manager->LoadAssetAsync("themes", "x", [&](auto) { called = true; }));
    // Waits for the task to end and not for the callback, which must not come; waiting for the
    // callback would use up the whole 5 s.
    ASSERT_TRUE(StepUntil([&] { return !engine.Tasks().IsRunning(task); }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(manager->IsBundleLoaded("themes"));
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[AssetBundleManager] Unable to load assetbundle at bundle path " +
                            AssetBundleManager::BundlePath("themes")),
              1);
}

}  // namespace
}  // namespace brackenkit::essentials
