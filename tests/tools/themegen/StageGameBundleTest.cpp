#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/essentials/support/TempFolder.h"

// The build script that assembles the "game" bundle's folder from the authored assets/game/ and
// the generated board images.
namespace quillory::lindrel {
namespace {

namespace fs = std::filesystem;
using brackenkit::essentials::testing::TempFolder;

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            names.insert(fs::relative(entry.path(), root).generic_string());
    return names;
}

int Stage(const TempFolder& t) {
    const std::string command =
        std::string("\"") + LINDREL_CMAKE_COMMAND + "\" -DAUTHORED=" + (t / "authored") +
        " -DGENERATED=" + (t / "generated") + " -DSTAGING=" + (t / "staging") +
        " -DSTAMP=" + (t / "stamp") + " -P \"" + LINDREL_STAGE_SCRIPT + "\"";
    return std::system(command.c_str());
}

TEST(StageGameBundleTest, MergesAuthoredAssetsWithTheBoardImages) {
    TempFolder t;
    Write(t / "authored/BoardLayout.json", "{}");
    Write(t / "authored/extra/Table.json", "{}");
    Write(t / "authored/.hidden", "x");
    Write(t / "generated/board/empty_pile.png", "png");
    Write(t / "staging/stale_from_last_build", "old");
    ASSERT_EQ(Stage(t), 0);
    // JSON assets lose their extension, as the game loads "BoardLayout"; hidden files and what an
    // earlier build left behind are gone.
    EXPECT_EQ(FilesUnder(t / "staging"),
              (std::set<std::string>{"BoardLayout", "extra/Table", "board/empty_pile.png"}));
    EXPECT_TRUE(fs::exists(t / "stamp"));
}

TEST(StageGameBundleTest, AMissingAuthoredFolderStillStagesTheImages) {
    TempFolder t;
    Write(t / "generated/board/card_shadow.png", "png");
    ASSERT_EQ(Stage(t), 0);
    EXPECT_EQ(FilesUnder(t / "staging"), (std::set<std::string>{"board/card_shadow.png"}));
}

}  // namespace
}  // namespace quillory::lindrel
