#pragma once

// Card faces of the front themes: one style per theme id, 52 faces per style.

#include <array>
#include <string>

#include "game/Enums.h"
#include "tools/themegen/Raster.h"
#include "tools/themegen/Text.h"

namespace quillory::lindrel::themegen {

// The card art is written for a card of 250 × 350 design units (see ScopedArtScale) and every
// card image (faces and backs) is drawn at 300 × 420 pixels: the largest card the board shows,
// about 300 px wide on a 3840 × 2160 display, so the game only ever reduces them.
inline constexpr int kCardDesignWidth = 250;
inline constexpr int kCardDesignHeight = 350;
inline constexpr int kCardWidth = 300;
inline constexpr int kCardHeight = 420;
inline constexpr float kCardArtScale = static_cast<float>(kCardWidth) / kCardDesignWidth;
inline constexpr float kCardRadius = 16;  // design units

struct FrontStyle {
    enum class Layout { Pips, LargeIndex };
    enum class Courts { Figures, Monogram };
    Layout layout = Layout::Pips;
    Courts courts = Courts::Figures;
    Color faceTop, faceBottom;
    Color border;
    float borderWidth = 2;
    std::array<Color, 4> suitColor;  // by CardSuit value
    Face indexFace = Face::SansBold;
    bool ornaments = false;
    bool panel = false;  // a suit-tinted panel behind the pips
    Color ornament;
    // Court figures: gold trim, skin, hair, the second robe colour and the frame's fill.
    Color gold, skin, hair, accent, frameFill;
};

// The style of a front theme id ("ft_6", ...); the classic style for an unknown id.
FrontStyle FrontStyleFor(const std::string& id);

// One face, kCardWidth × kCardHeight pixels, transparent outside its rounded corners. rank0:
// 0 = Ace to 12 = King.
Canvas DrawFace(const FrontStyle& style, CardSuit suit, int rank0);
// The ink of the face's indices alone (rank and suit in their corners) on a transparent
// canvas of the face's size, for checking that they keep inside the card.
Canvas DrawIndexInk(const FrontStyle& style, CardSuit suit, int rank0);
// How far inside the card's edge, in design units, an index's ink keeps: clear of the border
// and of the rounded corners.
inline constexpr float kIndexMargin = 6;

// "A", "2" … "10", "J", "Q", "K".
std::string RankLabel(int rank0);

// The card's rounded shape in design units, for clipping.
Mask CardShape(int width = kCardDesignWidth, int height = kCardDesignHeight,
               float radius = kCardRadius);

}  // namespace quillory::lindrel::themegen
