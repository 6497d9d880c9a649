/*
 * Turns a card suit into one coverage mask at a given place and size. Closed outlines in a unit
 * box are mapped to canvas pixels by a single affine transform and filled, while the club is built
 * from discs placed through that same transform. Symbols made of several parts are joined with
 * Union, so the caller paints one mask.
 */
#include "tools/themegen/Suits.h"

namespace quillory::lindrel::themegen {
namespace {

// Outlines in a unit box: x and y from −1 to 1, y downwards.
Path HeartOutline() {
    Path p;
    p.MoveTo(0, -0.52f)
        .CubicTo(-0.16f, -0.88f, -0.56f, -0.98f, -0.8f, -0.82f)
        .CubicTo(-1.04f, -0.66f, -1.06f, -0.3f, -0.92f, -0.04f)
        .CubicTo(-0.74f, 0.32f, -0.3f, 0.58f, 0, 0.98f)
        .CubicTo(0.3f, 0.58f, 0.74f, 0.32f, 0.92f, -0.04f)
        .CubicTo(1.06f, -0.3f, 1.04f, -0.66f, 0.8f, -0.82f)
        .CubicTo(0.56f, -0.98f, 0.16f, -0.88f, 0, -0.52f)
        .Close();
    return p;
}

Path DiamondOutline() {
    Path p;
    // The control points lie slightly inside the straight edges, so the sides curve inwards.
    p.MoveTo(0, -1)
        .QuadTo(0.36f, -0.44f, 0.78f, 0)
        .QuadTo(0.36f, 0.44f, 0, 1)
        .QuadTo(-0.36f, 0.44f, -0.78f, 0)
        .QuadTo(-0.36f, -0.44f, 0, -1)
        .Close();
    return p;
}

Path SpadeBlade() {
    Path p;
    p.MoveTo(0, -1)
        .CubicTo(-0.3f, -0.56f, -0.96f, -0.28f, -0.96f, 0.18f)
        .CubicTo(-0.96f, 0.5f, -0.7f, 0.66f, -0.46f, 0.64f)
        .CubicTo(-0.24f, 0.62f, -0.08f, 0.5f, 0, 0.36f)
        .CubicTo(0.08f, 0.5f, 0.24f, 0.62f, 0.46f, 0.64f)
        .CubicTo(0.7f, 0.66f, 0.96f, 0.5f, 0.96f, 0.18f)
        .CubicTo(0.96f, -0.28f, 0.3f, -0.56f, 0, -1)
        .Close();
    return p;
}

// Serves both spade and club. It starts at y = 0.3, above the blade's notch at 0.36, so the two
// overlap without a gap.
Path Stem() {
    Path p;
    p.MoveTo(-0.07f, 0.3f)
        .QuadTo(-0.08f, 0.82f, -0.4f, 1.0f)
        .LineTo(0.4f, 1.0f)
        .QuadTo(0.08f, 0.82f, 0.07f, 0.3f)
        .Close();
    return p;
}

}  // namespace

Mask SuitMask(CardSuit suit, float cx, float cy, float height, bool upsideDown) {
    const float s = height / 2;
    // Scales first, then moves: with height 100, s is 50 and y = -1 lands at cy - 50. The negative
    // y scale only mirrors, which equals a half turn because every outline is symmetric left to
    // right; keep new ones so.
    const Affine t = Affine::Translate(cx, cy) * Affine::Scale(s, upsideDown ? -s : s);
    switch (suit) {
        case CardSuit::Hearts:
            return Fill(HeartOutline().Transformed(t));
        case CardSuit::Diamonds:
            return Fill(DiamondOutline().Transformed(t));
        case CardSuit::Spades:
            return Union(Fill(SpadeBlade().Transformed(t)), Fill(Stem().Transformed(t)));
        case CardSuit::Clubs: {
            // Circle takes pixels and bypasses the transform, so radii are scaled here and stay
            // positive upside down.
            const float r = 0.4f * s;
            auto at = [&](float x, float y) {
                return t.Apply({x, y});
            };
            const Vec2 top = at(0, -0.52f), left = at(-0.5f, 0.12f), right = at(0.5f, 0.12f),
                       mid = at(0, 0.06f);
            Mask m = Union(Circle(top.x, top.y, r), Circle(left.x, left.y, r));
            m = Union(m, Circle(right.x, right.y, r));
            // The three outer discs do not quite touch; this one fills the middle and reaches down
            // to the stem.
            m = Union(m, Circle(mid.x, mid.y, 0.26f * s));
            return Union(m, Fill(Stem().Transformed(t)));
        }
    }
    return {};
}

}  // namespace quillory::lindrel::themegen
