// Linked into a test program whose code reaches records that save themselves (the game
// configuration, the player's records): their files go to a fresh folder of the program's own,
// removed at the end, instead of the folder the tests happen to run in.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "essentials/persistence/PersistentDataPath.h"

namespace {

class ScratchDataFolder final : public ::testing::Environment {
public:
    void SetUp() override {
        m_Folder = std::filesystem::temp_directory_path() /
                   ("lindrel-test-data-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Folder);
        brackenkit::essentials::SetPersistentDataPath(m_Folder.string());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

private:
    std::filesystem::path m_Folder;
};

const auto* const g_Registered = ::testing::AddGlobalTestEnvironment(new ScratchDataFolder);

}  // namespace
