/*
 * Takes the theme ids the built-in configuration can hand out and checks that each one leads to a
 * readable theme record and to pictures of the right size; two more tests check the board images.
 * DefaultIds gives the ids of a category, the Load functions turn an id into a record naming its
 * assets, and Image turns such a name into pixels. The data folder is set for the whole process,
 * so the fixture sets it before a test body runs and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/config/RemoteConfigRecords.h"
#include "core/config/ThemeCategory.h"
#include "core/themes/ThemeLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/sdl/PngCodec.h"
#include "essentials/assets/AssetBundleManager.h"

// Reads the "themes" and "game" bundles this build packed from the generator's output, the way
// the game reads them.
namespace quillory::lindrel {
namespace {

using brackenkit::essentials::AssetBundleManager;

class GeneratedThemesTest : public ::testing::Test {
protected:
    GeneratedThemesTest() { AssetBundleManager::SetDataFolder(LINDREL_BUILT_DATA_FOLDER); }
    ~GeneratedThemesTest() override { AssetBundleManager::SetDataFolder("."); }

    // An asset that does not load gives nullopt instead of a failure here, so the callers assert
    // on the result and name the asset or id themselves.
    std::optional<engine::RgbaImage> Image(const std::string& bundle, const std::string& name) {
        auto asset = AssetBundleManager::Instance()->LoadAsset(bundle, name);
        if (!asset) return std::nullopt;
        // The span only borrows the asset's bytes; asset stays alive until the decoder has
        // returned.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(asset->bytes.data());
        return engine::DecodePng(std::span(bytes, asset->bytes.size()));
    }

    // Every id the built-in remote configuration can hand out: the three theme lists and the
    // daily gift's themes.
    static std::set<std::string> DefaultIds(ThemeCategory category) {
        const RC_Themes themes = RC_Themes::GetDefault();
        // list refers into themes, which is why the configuration is kept in a named local for the
        // loop below. Any category other than BG and Front takes the back cards.
        const auto& list = category == ThemeCategory::BG      ? themes.backgrounds
                           : category == ThemeCategory::Front ? themes.front_cards
                                                              : themes.back_cards;
        std::set<std::string> ids;
        for (const RC_Theme& t : list) ids.insert(t.id);
        for (const auto& gift : RC_Gifts::GetDefault().themes) {
            // A gift's kind is told from the prefix of its id alone: "bg_x" counts only for BG.
            // The set drops an id that both a list and a gift hold, so each theme is checked once.
            const bool isBg = gift.theme_id.starts_with("bg_");
            const bool isFront = gift.theme_id.starts_with("ft_");
            if ((category == ThemeCategory::BG && isBg) ||
                (category == ThemeCategory::Front && isFront) ||
                (category == ThemeCategory::Back && gift.theme_id.starts_with("bc_")))
                ids.insert(gift.theme_id);
        }
        return ids;
    }

    // A failed ASSERT leaves only this helper, so the calling test goes on with its next id.
    void ExpectThumbnail(const std::string& id) {
        auto thumb = Image("themes", ThumbnailAsset(id));
        ASSERT_TRUE(thumb.has_value()) << ThumbnailAsset(id);
        EXPECT_EQ(thumb->height, 160);
        // The width is only bounded because the shapes differ: at 160 high, a 300 x 420 card comes
        // to about 114 wide and a 9:16 picture to 90.
        EXPECT_GT(thumb->width, 60);
    }

    static void ExpectCardShape(const engine::RgbaImage& card) {
        // The largest card a 3840 × 2160 board shows, so it is only ever reduced.
        EXPECT_EQ(card.width, 300);
        EXPECT_EQ(card.height, 420);
        // Rounded corners are transparent; the body is opaque.
        for (auto [x, y] : {std::pair{0, 0}, {299, 0}, {0, 419}, {299, 419}})
            EXPECT_EQ(card.At(x, y).a, 0);
        // The centre, a point 24 pixels in from the left edge and one 6 pixels below the top: the
        // body has to reach close to the edges. The list's type is deduced from its first element,
        // so only that one spells out std::pair.
        for (auto [x, y] : {std::pair{150, 210}, {24, 210}, {150, 6}})
            EXPECT_EQ(card.At(x, y).a, 255);
    }

    // The driver holds on to the engine it is given, so the engine is declared first and destroyed
    // last.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
};

// The ASSERTs guard the dereferences that follow them, so the first missing record, name or
// picture ends the whole test; a wrong size or count is reported and the walk continues.
TEST_F(GeneratedThemesTest, EveryFrontHas52DistinctFacesOfCardSize) {
    for (const std::string& id : DefaultIds(ThemeCategory::Front)) {
        SCOPED_TRACE(id);
        auto theme = LoadFrontCardTheme(id);
        ASSERT_TRUE(theme.has_value());
        EXPECT_EQ(theme->Cards.Count(), 52u);
        std::set<std::vector<std::uint8_t>> seen;
        for (int rank = 0; rank < 13; ++rank)
            for (int suit = 0; suit < 4; ++suit) {
                // Both numbers count from zero: ranks 0 to 12 and suits 0 to 3 make the 52 pairs.
                auto name = theme->GetCardSprite(static_cast<CardSuit>(suit), rank);
                ASSERT_TRUE(name.has_value()) << rank << "/" << suit;
                auto face = Image("themes", *name);
                ASSERT_TRUE(face.has_value()) << *name;
                ExpectCardShape(*face);
                // Whole pixel buffers are compared, so two equal faces would leave 51 entries. The
                // set is made anew for each theme: faces must differ within a theme, not between
                // themes.
                seen.insert(face->pixels);
            }
        EXPECT_EQ(seen.size(), 52u);  // no face is another's copy
        ExpectThumbnail(id);
    }
}

// Here the set outlives the loop, unlike the one for the fronts: a back must differ from the backs
// of all other themes, which the count after the loop checks.
TEST_F(GeneratedThemesTest, EveryBackIsACardSizedImage) {
    std::set<std::vector<std::uint8_t>> seen;
    for (const std::string& id : DefaultIds(ThemeCategory::Back)) {
        SCOPED_TRACE(id);
        auto theme = LoadBackCardTheme(id);
        ASSERT_TRUE(theme.has_value());
        auto back = Image("themes", theme->Back);
        ASSERT_TRUE(back.has_value()) << theme->Back;
        ExpectCardShape(*back);
        seen.insert(back->pixels);
        ExpectThumbnail(id);
    }
    EXPECT_EQ(seen.size(), DefaultIds(ThemeCategory::Back).size());
}

TEST_F(GeneratedThemesTest, EveryBackgroundHasBothOrientations) {
    for (const std::string& id : DefaultIds(ThemeCategory::BG)) {
        SCOPED_TRACE(id);
        auto theme = LoadBGTheme(id);
        ASSERT_TRUE(theme.has_value());
        // The argument chooses the picture: true for portrait, false for landscape.
        auto portrait = Image("themes", theme->GetTheme(true));
        auto landscape = Image("themes", theme->GetTheme(false));
        ASSERT_TRUE(portrait.has_value() && landscape.has_value());
        EXPECT_GT(portrait->height, portrait->width);
        // The landscape picture has the portrait's sides swapped: a 1080 x 1920 portrait needs a
        // 1920 x 1080 landscape. With the check above, that also makes it wider than tall.
        EXPECT_EQ(landscape->width, portrait->height);
        EXPECT_EQ(landscape->height, portrait->width);
        EXPECT_GE(portrait->width, 720);
        EXPECT_EQ(portrait->At(portrait->width / 2, portrait->height / 2).a, 255);
        ExpectThumbnail(id);
    }
}

// Each loader must answer an id of the other two kinds with nullopt, not with a half-filled
// record. Nothing is dereferenced, so EXPECT is enough and every wrong pairing is reported.
TEST_F(GeneratedThemesTest, RecordsAreOnlyReadAsTheirOwnKind) {
    for (const std::string& id : DefaultIds(ThemeCategory::Front)) {
        EXPECT_FALSE(LoadBackCardTheme(id).has_value()) << id;
        EXPECT_FALSE(LoadBGTheme(id).has_value()) << id;
    }
    for (const std::string& id : DefaultIds(ThemeCategory::Back)) {
        EXPECT_FALSE(LoadFrontCardTheme(id).has_value()) << id;
        EXPECT_FALSE(LoadBGTheme(id).has_value()) << id;
    }
    for (const std::string& id : DefaultIds(ThemeCategory::BG)) {
        EXPECT_FALSE(LoadFrontCardTheme(id).has_value()) << id;
        EXPECT_FALSE(LoadBackCardTheme(id).has_value()) << id;
    }
}

TEST_F(GeneratedThemesTest, TheGameBundleHoldsTheBoardImages) {
    struct Case {
        std::string name;
        int width, height;
    };
    // Names include the folder and the extension, as the bundle stores them. Against a 300 x 420
    // card, the highlight is 72 pixels larger each way and the shadow 48; both strips are 468
    // high, which is 420 + 48.
    for (const Case& c : std::vector<Case>{{"board/card_highlight.png", 372, 492},
                                           {"board/card_shadow.png", 348, 468},
                                           {"board/empty_pile.png", 300, 420},
                                           {"board/foundation_slot.png", 300, 420},
                                           {"board/stock_area.png", 1548, 468},
                                           {"board/foundation_area.png", 2448, 468}}) {
        SCOPED_TRACE(c.name);
        auto image = Image("game", c.name);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // Overlays, never opaque sheets: they sit on the table and under the cards.
        int opaque = 0;
        // Pixels are four bytes with alpha last, so the walk starts at 3 and steps by 4. Only a
        // full 255 counts; an alpha of 254 passes.
        for (std::size_t i = 3; i < image->pixels.size(); i += 4) opaque += image->pixels[i] == 255;
        EXPECT_EQ(opaque, 0);
    }
}

// The board stretches the foundation strip over its eight slots, whose spacing follows the
// window's shape (a wide landscape window overlaps them): a place drawn into the strip would
// stand beside the slot, so the strip is the same all along and the slots' own images outline
// them.
TEST_F(GeneratedThemesTest, TheFoundationStripShowsNoSlotsOfItsOwn) {
    auto strip = Image("game", "board/foundation_area.png");
    ASSERT_TRUE(strip.has_value());
    // Collects one column's RGBA bytes from top to bottom, so that comparing two vectors compares
    // colour and alpha in every row. For x = 10 in row 1 of a strip 2448 wide, the first byte is
    // at (2448 + 10) * 4 = 9832.
    const auto column = [&](int x) {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < strip->height; ++y)
            for (int c = 0; c < 4; ++c)
                pixels.push_back(
                    strip->pixels[(static_cast<std::size_t>(y) * strip->width + x) * 4 + c]);
        return pixels;
    };
    // Clear of the rounded ends (the corner's radius is under a tenth of the strip's height).
    const int end = strip->height / 5;
    // For a strip of 2448 x 468, end is 93, and columns 93 to 2354 are compared with column 1224.
    // ASSERT stops at the first column that differs instead of reporting up to thousands of them.
    const std::vector<std::uint8_t> middle = column(strip->width / 2);
    for (int x = end; x < strip->width - end; ++x) ASSERT_EQ(column(x), middle) << "x " << x;
}

}  // namespace
}  // namespace quillory::lindrel
