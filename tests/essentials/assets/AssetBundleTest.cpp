/*
 * Checks the bundle file format from both ends: what the writer builds must open and read back
 * unchanged, and files that are not sound bundles must give a null bundle. Bytes go from the
 * writer through a file in a temporary folder to Open, since Open takes a path. The damage table
 * starts from one good two-asset bundle and changes chosen bytes before writing it, so its offsets
 * depend on the names and order in TwoAssets.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "essentials/assets/AssetBundle.h"
#include "tests/essentials/support/TempFolder.h"

namespace brackenkit::essentials {
namespace {

using testing::TempFolder;

// Binary mode keeps the bytes exactly as built, and the unnamed stream is closed by the time the
// function returns.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string TwoAssets() {
    AssetBundleWriter writer;
    // The explicit length of 10 keeps the zero byte in the middle; without it the string would end
    // after "deal". This asset is added first although its name sorts second, so the order of the
    // index can be checked.
    writer.Add("DealDB", std::string("deal\0bytes", 10));
    writer.Add("BoardLayout", "{}");
    return writer.Build();
}

TEST(AssetBundle, WrittenAssetsReadBackByNameInNameOrder) {
    TempFolder folder;
    WriteFile(folder / "deals", TwoAssets());
    auto bundle = AssetBundle::Open(folder / "deals");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"BoardLayout", "DealDB"}));
    auto deals = bundle->LoadAsset("DealDB");
    ASSERT_NE(deals, nullptr);
    EXPECT_EQ(deals->name, "DealDB");
    EXPECT_EQ(deals->bytes, std::string("deal\0bytes", 10));
    EXPECT_EQ(bundle->LoadAsset("BoardLayout")->bytes, "{}");
    // Pointer equality: a repeated load returns the same object.
    EXPECT_EQ(bundle->LoadAsset("DealDB"), deals);  // loaded once, then kept
    EXPECT_EQ(bundle->LoadAsset("Missing"), nullptr);
    EXPECT_FALSE(bundle->Contains("Missing"));
}

TEST(AssetBundle, AnEmptyBundleAndAnEmptyAssetAreValid) {
    TempFolder folder;
    // A writer with nothing added still builds a file that opens, unlike the zero-byte file in the
    // damage table.
    WriteFile(folder / "none", AssetBundleWriter().Build());
    auto none = AssetBundle::Open(folder / "none");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->AssetNames().empty());

    AssetBundleWriter writer;
    writer.Add("empty", "");
    WriteFile(folder / "one", writer.Build());
    auto one = AssetBundle::Open(folder / "one");
    ASSERT_NE(one, nullptr);
    // An asset of no bytes is still an object, so null is left to mean that the name is not in the
    // bundle.
    ASSERT_NE(one->LoadAsset("empty"), nullptr);
    EXPECT_EQ(one->LoadAsset("empty")->bytes, "");
}

TEST(AssetBundleWriter, RefusesEmptyAndRepeatedNames) {
    AssetBundleWriter writer;
    std::string why;
    EXPECT_TRUE(writer.Add("a", "1"));
    // A refused Add returns false and, when given a string, explains why. The reason is optional,
    // as the call above shows.
    EXPECT_FALSE(writer.Add("a", "2", &why));
    EXPECT_EQ(why, "two assets named \"a\"");
    EXPECT_FALSE(writer.Add("", "3", &why));
}

struct Damage {
    std::string name;
    // Edits the bytes of a good bundle in place before they are written to disk.
    std::function<void(std::string&)> apply;
};

class DamagedBundle : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedBundle, DoesNotOpen) {
    TempFolder folder;
    std::string bytes = TwoAssets();
    GetParam().apply(bytes);
    WriteFile(folder / "bundle", bytes);
    // Damage is reported as null and not as an exception, which would also fail this test.
    EXPECT_EQ(AssetBundle::Open(folder / "bundle"), nullptr);
}

// Offsets into TwoAssets(): header 16 bytes, then "BoardLayout"'s entry
// (4 + 11 + 8 + 8), then "DealDB"'s (4 + 6 + 8 + 8).
constexpr std::size_t kFirstEntry = 16;
// 16 + 4 + 11 = 31: the entry starts with a 4-byte name length and the 11 letters of
// "BoardLayout". The 8-byte offset is followed by the 8-byte size at 39.
constexpr std::size_t kFirstOffset = kFirstEntry + 4 + 11;
constexpr std::size_t kFirstSize = kFirstOffset + 8;

INSTANTIATE_TEST_SUITE_P(Damages, DamagedBundle,
                         ::testing::Values(Damage{"Empty",
                                                  [](std::string& b) {
                                                      b.clear();
                                                  }},
                                           Damage{"WrongMagic",
                                                  [](std::string& b) {
                                                      // The file has to begin with the expected bytes; one
                                                      // changed letter is enough to refuse it.
                                                      b[0] = 'X';
                                                  }},
                                           Damage{"OtherVersion",
                                                  [](std::string& b) {
                                                      b[8] = 2;
                                                  }},
                                           Damage{"HugeCount",
                                                  [](std::string& b) {
                                                      // The count takes bytes 12 to 15, lowest byte first,
                                                      // so this sets its top byte and turns 2 into
                                                      // 0x7F000002. Such a count must be refused, not
                                                      // trusted as a number of entries to read.
                                                      b[15] = 0x7F;
                                                  }},
                                           Damage{"CountBeyondIndex",
                                                  [](std::string& b) {
                                                      // Claims three entries where two were written, so
                                                      // asset data would be read as a third entry.
                                                      b[12] = 3;
                                                  }},
                                           Damage{"TruncatedIndex",
                                                  [](std::string& b) {
                                                      // Cuts the file at 42 bytes, three bytes into the
                                                      // first entry's 8-byte size.
                                                      b.resize(kFirstSize + 3);
                                                  }},
                                           Damage{"ZeroLengthName",
                                                  [](std::string& b) {
                                                      // Overwrites the four length bytes with zeros and
                                                      // leaves the file length unchanged.
                                                      b.replace(kFirstEntry, 4, 4, '\0');
                                                  }},
                                           Damage{"OffsetPastTheEnd",
                                                  [](std::string& b) {
                                                      // Sets the top byte of the 8-byte offset, which
                                                      // makes it at least 2 to the power 62.
                                                      b[kFirstOffset + 7] = 0x40;
                                                  }},
                                           Damage{"SizePastTheEnd",
                                                  [](std::string& b) {
                                                      // Sets the third byte of the size, so the 2 bytes of
                                                      // "{}" become 2 + 0x100000 = 1048578, far more than
                                                      // the file holds.
                                                      b[kFirstSize + 2] = 0x10;
                                                  }},
                                           Damage{"RepeatedName",
                                                  [](std::string& b) {
                                                      // The first entry copied over the second: two
                                                      // "BoardLayout"s.
                                                      const std::size_t second = kFirstSize + 16;
                                                      std::string first =
                                                          b.substr(kFirstEntry, 4 + 11 + 16);
                                                      b.replace(second, 4 + 6 + 16, first);
                                                  }}),
                         [](const auto& info) { return info.param.name; });

TEST(AssetBundle, AMissingFileOrAFolderDoesNotOpen) {
    TempFolder folder;
    EXPECT_EQ(AssetBundle::Open(folder / "absent"), nullptr);
    // A folder's path exists, so checking for existence alone would not be enough to refuse it.
    EXPECT_EQ(AssetBundle::Open(folder.Path()), nullptr);
}

}  // namespace
}  // namespace brackenkit::essentials
