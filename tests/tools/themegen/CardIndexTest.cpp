#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/sdl/AreaFilter.h"
#include "game/BoardDimensions.h"
#include "tools/themegen/CardFaces.h"
#include "tools/themegen/Catalog.h"
#include "tools/themegen/Text.h"

namespace quillory::lindrel::themegen {
namespace {

float RoundedRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    const float qx = std::fabs(px - (x + w / 2)) - (w / 2 - r);
    const float qy = std::fabs(py - (y + h / 2)) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// The card widths a board shows, from a phone's smallest to a 4K desktop's.
constexpr int kWidths[] = {50, 80, 120, 250};

// Every front's indices, every rank (the two-figure "10" the widest) and suit, reduced by area
// to each width as the game shows them: every pixel the ink touches lies wholly inside the
// card, clear of its border and its rounded corners by half a design unit.
TEST(CardIndexTest, IndicesKeepInsideTheCardAtEveryWidth) {
    SetFontFolder(LINDREL_THEMEGEN_FONTS);
    std::string why;
    ASSERT_TRUE(FontsAvailable(&why)) << why;
    for (const std::string& id : FrontIds()) {
        const FrontStyle style = FrontStyleFor(id);
        const float inset = style.borderWidth + 0.5f;
        for (int rank = 0; rank < BoardDimensions::NumCardPerSuit; ++rank)
            for (int suit = 0; suit < BoardDimensions::NumSuits; ++suit) {
                const engine::RgbaImage ink =
                    DrawIndexInk(style, static_cast<CardSuit>(suit), rank).ToImage();
                for (int width : kWidths) {
                    SCOPED_TRACE(id + " " + RankLabel(rank) + " suit " + std::to_string(suit) +
                                 " at " + std::to_string(width) + " px");
                    const int height = width * kCardDesignHeight / kCardDesignWidth;
                    const engine::RgbaImage small = engine::AreaReduce(ink, width, height);
                    const float unitsX = static_cast<float>(kCardDesignWidth) / width;
                    const float unitsY = static_cast<float>(kCardDesignHeight) / height;
                    int inked = 0, outside = 0;
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x) {
                            if (small.At(x, y).a == 0) continue;
                            ++inked;
                            float worst = -1e9f;
                            for (int cy : {y, y + 1})
                                for (int cx : {x, x + 1})
                                    worst = std::max(worst, RoundedRectDistance(
                                                                cx * unitsX, cy * unitsY, inset,
                                                                inset, kCardDesignWidth - 2 * inset,
                                                                kCardDesignHeight - 2 * inset,
                                                                kCardRadius - inset));
                            outside += worst > 0;
                        }
                    EXPECT_GT(inked, 0);  // an index was drawn
                    EXPECT_EQ(outside, 0);
                }
            }
    }
}

}  // namespace
}  // namespace quillory::lindrel::themegen
