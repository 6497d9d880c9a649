/*
 * Runs the bundle packing program as a separate process and opens what it wrote with AssetBundle.
 * Each test passes the output path first and the input folder second, then checks the exit status
 * and the resulting file. The last test runs nothing and instead inspects the bundle that the
 * build made from the fixture folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "essentials/assets/AssetBundle.h"
#include "tests/essentials/support/TempFolder.h"

namespace brackenkit::essentials {
namespace {

using testing::TempFolder;

int RunTool(const std::string& arguments) {
    // The shell splits the arguments at spaces, which is how one string carries two paths. Error
    // text is dropped because some tests provoke failures.
    std::string command = std::string(LINDREL_BUNDLE_TOOL) + " " + arguments + " 2>/dev/null";
    // The value is the system's status and not necessarily the plain exit code, so callers only
    // compare it with 0.
    return std::system(command.c_str());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(BundlerTool, PacksEveryVisibleFileUnderItsRelativePath) {
    TempFolder folder;
    WriteFile(folder / "in/DealDB", "deals");
    // The length of 5 includes the trailing zero byte, which shows that binary contents survive
    // packing.
    WriteFile(folder / "in/themes/back_1.png", std::string("\x89PNG\0", 5));
    WriteFile(folder / "in/.cache/skip", "x");
    WriteFile(folder / "in/.hidden", "x");
    // Nothing here has created the out folder, so the tool has to make it.
    ASSERT_EQ(RunTool(folder / "out/deals" + " " + folder / "in"), 0);
    auto bundle = AssetBundle::Open(folder / "out/deals");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"DealDB", "themes/back_1.png"}));
    EXPECT_EQ(bundle->LoadAsset("themes/back_1.png")->bytes, std::string("\x89PNG\0", 5));
    // A successful run must leave no temporary file beside the bundle.
    EXPECT_FALSE(std::filesystem::exists(folder / "out/deals.tmp"));
}

TEST(BundlerTool, TheSameFolderPacksIntoTheSameBytes) {
    TempFolder folder;
    // Created in reverse name order, though the check below is only that two runs agree byte for
    // byte.
    WriteFile(folder / "in/b", "2");
    WriteFile(folder / "in/a", "1");
    ASSERT_EQ(RunTool(folder / "one" + " " + folder / "in"), 0);
    ASSERT_EQ(RunTool(folder / "two" + " " + folder / "in"), 0);
    std::ifstream one(folder / "one", std::ios::binary), two(folder / "two", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(one), {}),
              std::string(std::istreambuf_iterator<char>(two), {}));
}

TEST(BundlerTool, FailsOnAMissingFolderOrWrongArguments) {
    TempFolder folder;
    EXPECT_NE(RunTool(folder / "out" + " " + folder / "absent"), 0);
    // A failed run must not leave a bundle behind that could pass for a good one.
    EXPECT_FALSE(std::filesystem::exists(folder / "out"));
    EXPECT_NE(RunTool(folder / "out"), 0);
}

TEST(BundlerTool, TheBuildPacksTheFixtureFolderIntoTheDesktopBundleFolder) {
    auto bundle = AssetBundle::Open(LINDREL_FIXTURE_BUNDLE);
    ASSERT_NE(bundle, nullptr) << "not built: " << LINDREL_FIXTURE_BUNDLE;
    EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"BoardLayout", "themes/back_1.png"}));
    std::ifstream source(std::string(LINDREL_FIXTURE_FOLDER) + "/BoardLayout", std::ios::binary);
    EXPECT_EQ(bundle->LoadAsset("BoardLayout")->bytes,
              std::string(std::istreambuf_iterator<char>(source), {}));
}

}  // namespace
}  // namespace brackenkit::essentials
