#include "tools/themegen/BoardArt.h"

#include <algorithm>
#include <cmath>

#include "game/BoardDimensions.h"
#include "tools/themegen/CardFaces.h"

namespace quillory::lindrel::themegen {
namespace {

constexpr float W = kCardDesignWidth, H = kCardDesignHeight;

// Signed distance in pixels from (px, py) to the edge of a rounded rectangle: negative inside,
// zero on the edge, positive outside. Near a corner it is measured to the arc, which keeps the
// glow's corners round.
float RoundedRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    const float qx = std::fabs(px - (x + w / 2)) - (w / 2 - r);
    const float qy = std::fabs(py - (y + h / 2)) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Alpha from the distance to a card outline placed at (x, y) in an image, through `profile`;
// sizes and distances in design units.
template <class Profile>
Canvas FromCardDistance(int width, int height, float x, float y, Color color, Profile profile) {
    Canvas c(ToPixels(static_cast<float>(width)), ToPixels(static_cast<float>(height)));
    const float k = ArtScale();
    for (int j = 0; j < c.Height(); ++j)
        for (int i = 0; i < c.Width(); ++i) {
            const float d =
                RoundedRectDistance((i + 0.5f) / k, (j + 0.5f) / k, x, y, W, H, kCardRadius);
            const float a = std::clamp(profile(d), 0.0f, 1.0f) * color.a;
            float* p = c.PixelAt(i, j);
            p[0] = color.r * a, p[1] = color.g * a, p[2] = color.b * a, p[3] = a;
        }
    return c;
}

// What a strip shows of the card places along it.
enum class Places {
    // A faint card in each place.
    Faint,
    // Nothing: the board draws each place itself, where the layout puts it.
    None,
};

// A faint strip with `count` card places in a row, `gap` pixels apart, and `margin` round them.
Canvas Strip(int count, float gap, float margin, Places places) {
    const int width = static_cast<int>(count * W + (count - 1) * gap + 2 * margin);
    const int height = static_cast<int>(H + 2 * margin);
    Canvas c(ToPixels(static_cast<float>(width)), ToPixels(static_cast<float>(height)));
    c.Fill(RoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height),
                       margin + kCardRadius),
           Hex(0x000000, 0.16f));
    c.Fill(RoundedRectOutline(1, 1, width - 2.0f, height - 2.0f, margin + kCardRadius, 2.5f),
           Hex(0xFFFFFF, 0.18f));
    if (places == Places::None) return c;
    for (int i = 0; i < count; ++i) {
        const float x = margin + i * (W + gap);
        c.Fill(RoundedRect(x, margin, W, H, kCardRadius), Hex(0xFFFFFF, 0.05f));
    }
    return c;
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> DrawBoardArt() {
    std::vector<std::pair<std::string, Canvas>> art;
    // Drawn at the cards' scale, so a card's glow, shadow and places match its image.
    const ScopedArtScale scale(kCardArtScale);
    // A warm glow peaking just outside the card's edge and fading out over 30 px; inside the card
    // it dies quickly so the face stays clean.
    art.emplace_back("board/card_highlight.png",
                     FromCardDistance(310, 410, 30, 30, Hex(0xFFE27A, 0.9f), [](float d) {
                         if (d < 0) return std::exp(-d * d / 18.0f);
                         return std::exp(-d * d / 200.0f) *
                                (1 - std::clamp((d - 26) / 4, 0.0f, 1.0f));
                     }));
    art.emplace_back("board/card_shadow.png",
                     FromCardDistance(290, 390, 20, 20, Hex(0x000000, 0.45f), [](float d) {
                         return 1 / (1 + std::exp(d / 4.5f)) *
                                (1 - std::clamp((d - 16) / 4, 0.0f, 1.0f));
                     }));
    Canvas empty(kCardWidth, kCardHeight);
    empty.Fill(CardShape(), Hex(0xFFFFFF, 0.07f));
    empty.Fill(RoundedRectOutline(1.5f, 1.5f, W - 3, H - 3, kCardRadius - 1, 4),
               Hex(0xFFFFFF, 0.35f));
    art.emplace_back("board/empty_pile.png", std::move(empty));
    Canvas slot(kCardWidth, kCardHeight);
    slot.Fill(CardShape(), Hex(0x000000, 0.12f));
    slot.Fill(RoundedRectOutline(1.5f, 1.5f, W - 3, H - 3, kCardRadius - 1, 3),
              Hex(0xFFFFFF, 0.3f));
    slot.Fill(RoundedRectOutline(12, 12, W - 24, H - 24, kCardRadius - 6, 1.5f),
              Hex(0xFFFFFF, 0.14f));
    art.emplace_back("board/foundation_slot.png", std::move(slot));
    art.emplace_back("board/stock_area.png",
                     Strip(BoardDimensions::NumStocks, 0, 20, Places::Faint));
    // The board stretches the strip over slots whose spacing changes with the window's shape
    // (in a wide landscape window they overlap), so outlines of its own would stand beside the
    // runs placed on the slots: each slot's outline is foundation_slot, drawn at the slot.
    art.emplace_back("board/foundation_area.png",
                     Strip(BoardDimensions::NumFoundations, 0, 20, Places::None));
    return art;
}

}  // namespace quillory::lindrel::themegen
