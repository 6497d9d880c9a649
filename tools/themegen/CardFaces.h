#pragma once

// Card faces of the front themes: one style per theme id, 52 faces per style.

#include <array>
#include <string>

#include "game/Enums.h"
#include "tools/themegen/Raster.h"
#include "tools/themegen/Text.h"

namespace quillory::lindrel::themegen {

// Every card image (faces and backs) is this size: the board lays cards out at 5:7.
inline constexpr int kCardWidth = 250;
inline constexpr int kCardHeight = 350;
inline constexpr float kCardRadius = 16;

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

// One face, kCardWidth × kCardHeight, transparent outside its rounded corners. rank0: 0 = Ace
// to 12 = King.
Canvas DrawFace(const FrontStyle& style, CardSuit suit, int rank0);

// "A", "2" … "10", "J", "Q", "K".
std::string RankLabel(int rank0);

// The card's rounded shape, for clipping.
Mask CardShape(int width = kCardWidth, int height = kCardHeight, float radius = kCardRadius);

}  // namespace quillory::lindrel::themegen
