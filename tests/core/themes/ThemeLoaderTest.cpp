/*
 * Checks that theme records written into an asset bundle come back through the loaders, and that a
 * wrong, absent or damaged record gives no value. The fixture writes a "themes" bundle into a
 * temporary folder and points the process-wide data folder at it, so the folder must be set before
 * any load and reset afterwards. The remaining tests need no such bundle: they cover a missing
 * bundle, the card key arithmetic and thumbnail names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/themes/ThemeLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "essentials/assets/AssetBundleManager.h"
#include "tests/essentials/support/TempFolder.h"

namespace quillory::lindrel {
namespace {

namespace json = engine::json;
using brackenkit::essentials::AssetBundleManager;
using brackenkit::essentials::AssetBundleWriter;
using brackenkit::essentials::testing::TempFolder;

// Holds just two faces, one near each end of the key range: ace of spades at 0 * 4 + 2 = 2 and
// king of hearts at 12 * 4 + 1 = 49. Other lookups must therefore miss.
FrontCardTheme TwoFaceTheme() {
    FrontCardTheme theme;
    theme.Cards.Add(FrontCardTheme::CardKey(CardSuit::Spades, 0), "ft_x/ace_spades.png");
    theme.Cards.Add(FrontCardTheme::CardKey(CardSuit::Hearts, 12), "ft_x/king_hearts.png");
    return theme;
}

// A "themes" bundle holding one record of each kind, written as the generator writes them, plus
// an asset that is not a record at all.
class ThemeLoaderTest : public ::testing::Test {
protected:
    ThemeLoaderTest() {
        // Must come before BundlePath is asked for, since that path lies under the data folder.
        AssetBundleManager::SetDataFolder(data.Path());
        // An output stream does not create folders, so the bundle's folder has to exist before it
        // is opened.
        std::filesystem::create_directories(data / "AssetBundles/desktop");
        AssetBundleWriter writer;
        writer.Add("ft_x", json::ToJson(TwoFaceTheme()));
        writer.Add("bc_x", json::ToJson(BackCardTheme{"bc_x/back.png"}));
        writer.Add("bg_x", json::ToJson(BGTheme{"bg_x/portrait.png", "bg_x/landscape.png"}));
        // Cut off in the middle of an array, so it is present in the bundle but cannot be parsed.
        writer.Add("broken", "{\"Cards\": [1,");
        // The stream is a temporary and closes at the end of this statement, so the bundle is
        // complete on disk before a test loads it.
        std::ofstream(AssetBundleManager::BundlePath("themes"), std::ios::binary) << writer.Build();
    }
    // The setting outlives the fixture. It is reset here, before the members go, so later tests
    // are not left with a deleted folder.
    ~ThemeLoaderTest() override { AssetBundleManager::SetDataFolder("."); }

    TempFolder data;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
};

TEST_F(ThemeLoaderTest, RecordsRoundTripThroughTheBundle) {
    auto front = LoadFrontCardTheme("ft_x");
    ASSERT_TRUE(front.has_value());
    EXPECT_EQ(front->Cards.Count(), 2u);
    EXPECT_EQ(front->GetCardSprite(CardSuit::Spades, 0), "ft_x/ace_spades.png");
    EXPECT_EQ(front->GetCardSprite(CardSuit::Hearts, 12), "ft_x/king_hearts.png");

    auto back = LoadBackCardTheme("bc_x");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Back, "bc_x/back.png");

    auto bg = LoadBGTheme("bg_x");
    ASSERT_TRUE(bg.has_value());
    EXPECT_EQ(bg->GetTheme(true), "bg_x/portrait.png");
    EXPECT_EQ(bg->GetTheme(false), "bg_x/landscape.png");
}

// Each ID goes through all three loaders, and just the one for its kind may succeed. This shows
// that a readable record with the wrong fields is refused, not returned half filled.
TEST_F(ThemeLoaderTest, ARecordOfAnotherKindGivesNone) {
    struct Case {
        std::string id;
        bool front, back, bg;
    };
    for (const Case& c : std::vector<Case>{{"ft_x", true, false, false},
                                           {"bc_x", false, true, false},
                                           {"bg_x", false, false, true}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(LoadFrontCardTheme(c.id).has_value(), c.front);
        EXPECT_EQ(LoadBackCardTheme(c.id).has_value(), c.back);
        EXPECT_EQ(LoadBGTheme(c.id).has_value(), c.bg);
    }
}

TEST_F(ThemeLoaderTest, UnknownAndUnreadableIdsGiveNone) {
    for (const std::string id : {"ft_404", "", "broken"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(LoadFrontCardTheme(id).has_value());
        EXPECT_FALSE(LoadBackCardTheme(id).has_value());
        EXPECT_FALSE(LoadBGTheme(id).has_value());
    }
}

// A missing bundle is an error, unlike a missing record inside a bundle, which gives no value.
TEST(ThemeLoaderWithoutBundleTest, AMissingThemesBundleThrows) {
    TempFolder empty;
    AssetBundleManager::SetDataFolder(empty.Path());
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    EXPECT_THROW(LoadFrontCardTheme("ft_6"), std::runtime_error);
    EXPECT_THROW(LoadBGTheme("bg_1"), std::runtime_error);
    AssetBundleManager::SetDataFolder(".");
}

// Fills all 52 keys with "rank/suit" text, so a wrong formula shows which face it hit. Spades
// count as suit 2, so rank 10 reads key 10 * 4 + 2 = 42 and gives "10/2".
TEST(FrontCardThemeTest, FacesAreKeyedByRankTimesFourPlusSuit) {
    FrontCardTheme theme;
    for (int rank = 0; rank < 13; ++rank)
        for (int suit = 0; suit < 4; ++suit)
            theme.Cards.Add(rank * 4 + suit, std::to_string(rank) + "/" + std::to_string(suit));
    struct Case {
        CardSuit suit;
        int rank;
        std::string face;
    };
    for (const Case& c : std::vector<Case>{{CardSuit::Diamonds, 0, "0/0"},
                                           {CardSuit::Clubs, 0, "0/3"},
                                           {CardSuit::Hearts, 1, "1/1"},
                                           {CardSuit::Spades, 10, "10/2"},
                                           {CardSuit::Clubs, 12, "12/3"}})
        EXPECT_EQ(theme.GetCardSprite(c.suit, c.rank), c.face);
}

TEST(FrontCardThemeTest, AMissingKeyGivesNoFace) {
    const FrontCardTheme theme = TwoFaceTheme();
    EXPECT_EQ(theme.GetCardSprite(CardSuit::Spades, 1), std::nullopt);
    EXPECT_EQ(theme.GetCardSprite(CardSuit::Diamonds, 0), std::nullopt);
    // Rank 13 leads to key 13 * 4 + 1 = 53, past the last real key 51, and is simply not found.
    EXPECT_EQ(theme.GetCardSprite(CardSuit::Hearts, 13), std::nullopt);
    EXPECT_EQ(FrontCardTheme{}.GetCardSprite(CardSuit::Clubs, 5), std::nullopt);
}

TEST(ThumbnailAssetTest, NamesTheThumbnailInTheThumbsFolder) {
    EXPECT_EQ(ThumbnailAsset("ft_6"), "thumbs/ft_6.png");
    EXPECT_EQ(ThumbnailAsset("bg_15"), "thumbs/bg_15.png");
}

}  // namespace
}  // namespace quillory::lindrel
