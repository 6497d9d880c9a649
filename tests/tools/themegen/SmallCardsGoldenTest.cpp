#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/AreaFilter.h"
#include "engine/sdl/PngCodec.h"
#include "tools/themegen/CardFaces.h"
#include "tools/themegen/Catalog.h"
#include "tools/themegen/Text.h"

namespace quillory::lindrel::themegen {
namespace {

// The smallest card a board shows.
constexpr int kWidth = 50, kHeight = 70, kGap = 6;

// Straight-alpha `card` over the opaque `sheet` at (x0, y0).
void Place(engine::RgbaImage& sheet, const engine::RgbaImage& card, int x0, int y0) {
    for (int y = 0; y < card.height; ++y)
        for (int x = 0; x < card.width; ++x) {
            const engine::Pixel s = card.At(x, y), d = sheet.At(x0 + x, y0 + y);
            auto mix = [&](int a, int b) {
                return static_cast<std::uint8_t>((a * s.a + b * (255 - s.a) + 127) / 255);
            };
            sheet.Set(x0 + x, y0 + y, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255});
        }
}

// Every front's courts, a ten and an ace at 50 px wide on the felt, reduced by area as the game
// shows them: the picture to look at for indices that blur or break up and court figures that
// stop reading as figures. A missing image is written and the case skipped; set
// LINDREL_UPDATE_GOLDEN=1 to replace the committed one after checking it by eye (enlarged). A
// differing image is written next to the test binary.
TEST(SmallCardsGolden, MatchesTheCommittedImage) {
    SetFontFolder(LINDREL_THEMEGEN_FONTS);
    std::string why;
    ASSERT_TRUE(FontsAvailable(&why)) << why;
    const struct {
        CardSuit suit;
        int rank;
    } cards[] = {{CardSuit::Hearts, 12}, {CardSuit::Spades, 11}, {CardSuit::Diamonds, 10},
                 {CardSuit::Clubs, 12},  {CardSuit::Clubs, 9},   {CardSuit::Hearts, 9},
                 {CardSuit::Spades, 0},  {CardSuit::Diamonds, 6}};
    const int columns = static_cast<int>(std::size(cards));
    const int rows = static_cast<int>(FrontIds().size());
    engine::RgbaImage sheet(kGap + columns * (kWidth + kGap), kGap + rows * (kHeight + kGap),
                            {13, 92, 51, 255});
    for (int row = 0; row < rows; ++row) {
        const FrontStyle style = FrontStyleFor(FrontIds()[static_cast<std::size_t>(row)]);
        for (int col = 0; col < columns; ++col) {
            const engine::RgbaImage face =
                DrawFace(style, cards[col].suit, cards[col].rank).ToImage();
            Place(sheet, engine::AreaReduce(face, kWidth, kHeight), kGap + col * (kWidth + kGap),
                  kGap + row * (kHeight + kGap));
        }
    }
    const std::string goldenPath = std::string(LINDREL_THEMEGEN_GOLDEN_DIR) + "/cards_at_50px.png";
    const std::string actualPath =
        std::string(LINDREL_THEMEGEN_OUTPUT_DIR) + "/cards_at_50px.actual.png";
    const std::optional<engine::RgbaImage> golden = engine::LoadPngFile(goldenPath);
    const char* update = std::getenv("LINDREL_UPDATE_GOLDEN");
    if (!golden || (update && *update == '1')) {
        ASSERT_TRUE(engine::SavePngFile(sheet, goldenPath));
        GTEST_SKIP() << "golden image written to " << goldenPath;
    }
    bool same = golden->width == sheet.width && golden->height == sheet.height;
    int worst = 0, differing = 0;
    if (same) {
        constexpr int Tolerance = 6;
        for (int y = 0; y < sheet.height; ++y)
            for (int x = 0; x < sheet.width; ++x) {
                const engine::Pixel a = sheet.At(x, y), g = golden->At(x, y);
                const int d = std::max({std::abs(a.r - g.r), std::abs(a.g - g.g),
                                        std::abs(a.b - g.b), std::abs(a.a - g.a)});
                worst = std::max(worst, d);
                if (d > Tolerance) ++differing;
            }
        same = differing == 0;
    }
    if (!same) engine::SavePngFile(sheet, actualPath);
    EXPECT_TRUE(same) << differing << " pixels differ (worst by " << worst << "); drawn image in "
                      << actualPath;
}

}  // namespace
}  // namespace quillory::lindrel::themegen
