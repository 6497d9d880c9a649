#include "tools/themegen/CardFaces.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/BoardDimensions.h"
#include "tools/themegen/Suits.h"

namespace quillory::lindrel::themegen {
namespace {

constexpr float W = kCardDesignWidth, H = kCardDesignHeight;

// Faces without a condensed partner here come back unchanged.
Face Condensed(Face f) {
    return f == Face::SerifBold ? Face::SerifCondensedBold
                                : (f == Face::SansBold ? Face::SansCondensedBold : f);
}

Color SuitColor(const FrontStyle& s, CardSuit suit) {
    // The colours are stored in the order of CardSuit's values, so the lists in FrontStyleFor
    // depend on that order.
    return s.suitColor[static_cast<std::size_t>(suit)];
}

// The rank's ink in the index, centred on cx: "10" is set condensed, and a label wider than
// `maxWidth` (design units) is set smaller until it fits, so it keeps to the index column and
// off the card's edge.
Mask RankInk(const FrontStyle& s, int rank0, float height, float cx, float top, float maxWidth) {
    const std::string label = RankLabel(rank0);
    const Face face = label.size() > 1 ? Condensed(s.indexFace) : s.indexFace;
    const float k = ArtScale();
    Mask m = TextAt(label, face, height, 0, 0);
    if (m.width > maxWidth * k) m = TextAt(label, face, height * maxWidth * k / m.width, 0, 0);
    return m.Translated(static_cast<int>(std::lround(cx * k - m.width / 2.0f)),
                        static_cast<int>(std::lround(top * k)));
}

// Ink column half-widths: the index's centre less the margin off the card's edge.
constexpr float ColumnWidth(float cx) {
    return 2 * (cx - kIndexMargin - 2);
}

// Rank over suit in the top-left corner, and the same turned half a turn in the bottom right.
void DrawCornerIndex(Canvas& c, const FrontStyle& s, CardSuit suit, int rank0) {
    const Color ink = SuitColor(s, suit);
    const float rankHeight = 46, cx = 33, top = 13;
    Mask rank = RankInk(s, rank0, rankHeight, cx, top, ColumnWidth(cx));
    Mask pip = SuitMask(suit, cx, top + rankHeight + 10 + 17, 34);
    Mask index = Union(rank, pip);
    c.Fill(index, ink);
    c.Fill(index.Rotated180(c.Width(), c.Height()), ink);
}

// The large index of the small-screen style: the rank fills the top-left, the suit the top-right.
void DrawLargeIndex(Canvas& c, const FrontStyle& s, CardSuit suit, int rank0) {
    const Color ink = SuitColor(s, suit);
    c.Fill(RankInk(s, rank0, 96, 66, 14, ColumnWidth(66)), ink);
    c.Fill(SuitMask(suit, 190, 62, 88), ink);
    // A small turned index in the bottom right, so a card turned in the hand still reads.
    Mask small = Union(RankInk(s, rank0, 30, 22, 10, ColumnWidth(22)),
                       SuitMask(suit, 22, 10 + 30 + 6 + 11, 22));
    c.Fill(small.Rotated180(c.Width(), c.Height()), ink);
}

// A pip's place in units free of the card's size; DrawPips turns it into pixels.
struct PipSpot {
    float column;  // −1 left, 0 centre, 1 right
    float row;     // 0 top to 1 bottom
};

// Layouts for 2 to 10 pips. Any other count gives an empty list, so DrawPips then adds no pips;
// the ace has its own drawing.
std::vector<PipSpot> PipSpots(int count) {
    const float t = 1.0f / 3, s = 1.0f / 6;
    switch (count) {
        case 2:
            return {{0, 0}, {0, 1}};
        case 3:
            return {{0, 0}, {0, 0.5f}, {0, 1}};
        case 4:
            return {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
        case 5:
            return {{-1, 0}, {1, 0}, {0, 0.5f}, {-1, 1}, {1, 1}};
        case 6:
            return {{-1, 0}, {1, 0}, {-1, 0.5f}, {1, 0.5f}, {-1, 1}, {1, 1}};
        case 7:
            // The seven has a single centre pip in the upper half only, so this layout is not
            // symmetrical top to bottom.
            return {{-1, 0}, {1, 0}, {0, 0.25f}, {-1, 0.5f}, {1, 0.5f}, {-1, 1}, {1, 1}};
        case 8:
            return {{-1, 0},   {1, 0},     {0, 0.25f}, {-1, 0.5f},
                    {1, 0.5f}, {0, 0.75f}, {-1, 1},    {1, 1}};
        case 9:
            return {{-1, 0},     {1, 0},     {-1, t}, {1, t}, {0, 0.5f},
                    {-1, 2 * t}, {1, 2 * t}, {-1, 1}, {1, 1}};
        case 10:
            // The centre pips sit at 1/6 and 5/6, midway between the first two and the last two
            // rows of the side columns.
            return {{-1, 0},     {1, 0},     {0, s},     {-1, t}, {1, t},
                    {-1, 2 * t}, {1, 2 * t}, {0, 5 * s}, {-1, 1}, {1, 1}};
    }
    return {};
}

void DrawPips(Canvas& c, const FrontStyle& s, CardSuit suit, int count) {
    const float top = 88, bottom = 262, spread = 45, size = 43;
    Mask all;
    for (const PipSpot& p : PipSpots(count)) {
        // Row 0 is at y = 88 and row 1 at 262, so row 0.5 falls on 175, the card's middle. A row
        // of 1/3 gives 88 + 58 = 146.
        const float y = top + (bottom - top) * p.row;
        // The last argument is true only for pips below the middle; a pip exactly on the middle
        // line counts with the upper ones.
        all = Union(all, SuitMask(suit, W / 2 + p.column * spread, y, size, p.row > 0.5f));
    }
    c.Fill(all, SuitColor(s, suit));
}

void DrawAce(Canvas& c, const FrontStyle& s, CardSuit suit) {
    const Color ink = SuitColor(s, suit);
    if (s.ornaments || suit == CardSuit::Spades) {
        // The ace of spades, and every ace of the ornamented style, sits in a ring.
        c.Fill(Ring(W / 2, H / 2, 78, 2.5f), WithAlpha(ink, 0.85f));
        c.Fill(Ring(W / 2, H / 2, 71, 1.2f), WithAlpha(ink, 0.6f));
    }
    c.Fill(SuitMask(suit, W / 2, H / 2, suit == CardSuit::Spades ? 112 : 124), ink);
}

// Headwear of a court: a crown (King), a tiara (Queen), a feathered cap (Jack), drawn centred on
// cx with its base at baseY and the given width.
void DrawHeadwear(Canvas& c, const FrontStyle& s, CardSuit suit, int rank0, float cx, float baseY,
                  float width) {
    // Every offset below is a multiple of this half width, so the same shapes serve the small
    // figure and the larger badge.
    const float w = width / 2;
    const Color ink = SuitColor(s, suit);
    if (rank0 == 12) {
        Path crown;
        crown.MoveTo(cx - w, baseY)
            .LineTo(cx - w * 1.05f, baseY - w * 1.05f)
            .LineTo(cx - w * 0.5f, baseY - w * 0.5f)
            .LineTo(cx, baseY - w * 1.25f)
            .LineTo(cx + w * 0.5f, baseY - w * 0.5f)
            .LineTo(cx + w * 1.05f, baseY - w * 1.05f)
            .LineTo(cx + w, baseY)
            .Close();
        Mask m = Fill(crown);
        c.Fill(m, s.gold);
        c.Fill(Stroke(crown, 1.2f), Shade(s.gold, 0.6f));
        // The balls sit on the crown's three peaks, so these factors must match the path above:
        // 1.25 for the middle one and 1.05 for the sides.
        for (float x : {-1.05f, 0.0f, 1.05f})
            c.Fill(Circle(cx + x * w, baseY - w * (x == 0 ? 1.25f : 1.05f), w * 0.13f), s.gold);
        c.Fill(Circle(cx, baseY - w * 0.3f, w * 0.14f), ink);
    } else if (rank0 == 11) {
        Path tiara;
        // Two curves share their end points and leave a crescent between them. A quadratic curve
        // rises to half its control point's height, so in the middle the band runs from 0.275w to
        // 0.55w above the base.
        tiara.MoveTo(cx - w, baseY)
            .QuadTo(cx, baseY - w * 1.1f, cx + w, baseY)
            .QuadTo(cx, baseY - w * 0.55f, cx - w, baseY)
            .Close();
        c.Fill(Fill(tiara), s.gold);
        for (float x : {-0.55f, 0.0f, 0.55f})
            c.Fill(Circle(cx + x * w, baseY - w * (x == 0 ? 0.72f : 0.52f), w * 0.14f),
                   x == 0 ? ink : Shade(s.gold, 1.35f));
    } else {
        // Any rank other than Queen or King gets the cap.
        Path cap;
        cap.MoveTo(cx - w, baseY)
            .CubicTo(cx - w, baseY - w * 0.9f, cx + w * 0.9f, baseY - w * 1.0f, cx + w * 1.1f,
                     baseY - w * 0.1f)
            .LineTo(cx + w, baseY)
            .Close();
        c.Fill(Fill(cap), s.accent);
        c.Fill(Capsule({cx - w, baseY - 1}, {cx + w, baseY - 1}, w * 0.2f), s.gold);
        Path feather;
        // The feather reaches 1.9w to the right and 1.6w up, beyond the given width. For a width
        // of 30 that is 28.5 px right of cx and 24 px above the base.
        feather.MoveTo(cx + w * 0.3f, baseY - w * 0.55f)
            .CubicTo(cx + w * 0.9f, baseY - w * 1.5f, cx + w * 1.6f, baseY - w * 1.3f,
                     cx + w * 1.9f, baseY - w * 1.6f);
        c.Fill(Stroke(feather, w * 0.18f), ink);
    }
}

// The upper half of a double-ended court figure, drawn into a canvas of the frame's width and
// half its height (design units fw × fh, the canvas in pixels); the lower half is the same
// turned half a turn.
Canvas CourtHalf(const FrontStyle& s, CardSuit suit, int rank0, int fw, int fh) {
    Canvas c(ToPixels(static_cast<float>(fw)), ToPixels(static_cast<float>(fh)));
    const float cx = fw / 2.0f;
    const float k = ArtScale();
    const Color ink = SuitColor(s, suit);
    const Color robe = rank0 == 12 ? ink : (rank0 == 11 ? s.accent : Lerp(ink, s.accent, 0.35f));
    const Color trim = rank0 == 12 ? s.accent : ink;

    // A faint diagonal hatch behind the figure.
    Mask hatch(0, 0, c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float v = std::fmod(static_cast<float>(x + y) / k + 1000, 9.0f);
            hatch.Cell(x, y) = std::clamp(1.2f - std::fabs(v - 4.5f), 0.0f, 1.0f);
        }
    c.Fill(hatch, WithAlpha(s.gold, 0.16f));

    // The robe: straight shoulders widening to the frame's middle line, so the two halves meet
    // as one garment.
    Path body;
    body.MoveTo(4, fh + 1.0f)
        .LineTo(10, fh - 38.0f)
        .QuadTo(14, fh - 50.0f, 32, fh - 52.0f)
        .LineTo(fw - 32.0f, fh - 52.0f)
        .QuadTo(fw - 14.0f, fh - 50.0f, fw - 10.0f, fh - 38.0f)
        .LineTo(fw - 4.0f, fh + 1.0f)
        .Close();
    const Mask bodyMask = Fill(body);
    c.Fill(bodyMask, Paint::Linear({0, fh - 52.0f}, {0, static_cast<float>(fh)},
                                   {{0, Shade(robe, 1.1f)}, {1, Shade(robe, 0.88f)}}));
    // Brocade: small lozenges over the robe.
    Mask brocade;
    for (int row = 0; row < 6; ++row)
        for (int col = -1; col < 14; ++col) {
            const float x = col * 10.0f + (row % 2) * 5.0f, y = fh - 48.0f + row * 9.0f;
            Path l;
            l.Polygon({{x, y - 3}, {x + 2.5f, y}, {x, y + 3}, {x - 2.5f, y}});
            brocade = Union(brocade, Fill(l));
        }
    c.Fill(Intersect(brocade, bodyMask), WithAlpha(Shade(robe, 1.45f), 0.55f));
    // Front panel down the middle with buttons.
    const Mask panel = Intersect(RoundedRect(cx - 11, fh - 50.0f, 22, 60, 2), bodyMask);
    c.Fill(panel, trim);
    c.Fill(Intersect(RoundedRectOutline(cx - 11, fh - 50.0f, 22, 60, 2, 2), bodyMask), s.gold);
    for (int i = 0; i < 3; ++i) c.Fill(Circle(cx, fh - 34 + i * 12.0f, 2.4f), s.gold);
    if (rank0 == 12) {
        // The King's sash, shoulder to hip.
        Path sash;
        sash.Polygon(
            {{12, fh - 44.0f}, {26, fh - 50.0f}, {fw - 8.0f, fh - 4.0f}, {fw - 22.0f, fh + 2.0f}});
        const Mask m = Intersect(Fill(sash), bodyMask);
        c.Fill(m, s.gold);
        c.Fill(Intersect(Stroke(sash, 1.2f), bodyMask), Shade(s.gold, 0.6f));
        for (int i = 0; i < 4; ++i) {
            const float t = (i + 0.5f) / 4;
            c.Fill(SuitMask(suit, 19 + t * (fw - 34.0f), fh - 47 + t * 46.0f, 7), ink);
        }
    } else if (rank0 == 11) {
        // The Queen's necklace.
        for (int i = 0; i < 9; ++i) {
            const float a = 3.14159f * (0.15f + 0.7f * i / 8.0f);
            c.Fill(Circle(cx + std::cos(a) * 26, fh - 52 + std::sin(a) * 16, 2.3f),
                   Shade(s.gold, 1.4f));
        }
    } else {
        // The Jack's belt across the middle line.
        c.Fill(Intersect(RoundedRect(0, fh - 10.0f, static_cast<float>(fw), 8, 1), bodyMask),
               s.gold);
    }
    // Collar: ermine for the King, a scalloped lace for the Queen, a plain V for the Jack.
    if (rank0 == 12) {
        const Mask collar = RoundedRect(20, fh - 56.0f, fw - 40.0f, 10, 5);
        c.Fill(collar, Hex(0xF8F5EE));
        for (int i = 0; i < 7; ++i)
            c.Fill(Circle(26 + i * (fw - 52.0f) / 6, fh - 51.0f, 1.4f), Hex(0x222222));
    } else if (rank0 == 11) {
        Mask lace;
        for (int i = 0; i < 7; ++i)
            lace = Union(lace, Circle(cx - 27 + i * 9.0f, fh - 50.0f, 5.5f));
        c.Fill(lace, Hex(0xF8F5EE));
        Path hem;
        hem.MoveTo(cx - 33, fh - 50.0f).LineTo(cx + 33, fh - 50.0f);
        c.Fill(Stroke(hem, 0.8f), WithAlpha(s.gold, 0.5f));
    } else {
        Path collar;
        collar.MoveTo(cx - 22, fh - 52.0f)
            .LineTo(cx, fh - 32.0f)
            .LineTo(cx + 22, fh - 52.0f)
            .Close();
        c.Fill(Fill(collar), Shade(s.gold, 1.3f));
        c.Fill(Stroke(collar, 1.0f), Shade(s.gold, 0.6f));
    }
    c.Fill(Stroke(body, 1.2f), Shade(robe, 0.5f));

    // Hair behind the head for the Queen.
    const float headY = fh - 74.0f, headR = 15;
    if (rank0 == 11) c.Fill(Ellipse(cx, headY + 8, headR + 6, headR + 14), s.hair);
    // Neck, head, face.
    c.Fill(RoundedRect(cx - 6, headY + 8, 12, 18, 3), Shade(s.skin, 0.9f));
    c.Fill(Circle(cx, headY, headR), s.skin);
    c.Fill(Ring(cx, headY, headR, 1.0f), Shade(s.skin, 0.6f));
    if (rank0 == 12) {
        Path beard;
        beard.MoveTo(cx - headR + 1, headY)
            .CubicTo(cx - headR, headY + 22, cx + headR, headY + 22, cx + headR - 1, headY)
            .QuadTo(cx, headY + 10, cx - headR + 1, headY)
            .Close();
        c.Fill(Fill(beard), s.hair);
    } else if (rank0 == 10) {
        Path fringe;
        fringe.MoveTo(cx - headR, headY - 2)
            .CubicTo(cx - headR, headY - 20, cx + headR, headY - 20, cx + headR, headY - 2)
            .QuadTo(cx, headY - 9, cx - headR, headY - 2)
            .Close();
        c.Fill(Fill(fringe), s.hair);
    }
    c.Fill(Union(Circle(cx - 5.5f, headY - 1, 1.6f), Circle(cx + 5.5f, headY - 1, 1.6f)),
           Hex(0x222222));
    c.Fill(Capsule({cx - 3, headY + 7}, {cx + 3, headY + 7}, 1.4f), Shade(s.skin, 0.55f));
    DrawHeadwear(c, s, suit, rank0, cx, headY - headR + 4, 30);

    // What the figure holds: a sceptre (King), a flower (Queen), the suit's emblem (Jack).
    const float hx = fw - 22.0f;
    if (rank0 == 12) {
        c.Fill(Capsule({hx, fh - 6.0f}, {hx, 22}, 3.5f), s.gold);
        c.Fill(SuitMask(suit, hx, 16, 16), ink);
    } else if (rank0 == 11) {
        c.Fill(Capsule({hx, fh - 10.0f}, {hx - 4, 30}, 2.0f), Shade(s.accent, 0.7f));
        for (int i = 0; i < 5; ++i) {
            const float a = static_cast<float>(i) * 6.2832f / 5;
            c.Fill(Circle(hx - 4 + std::cos(a) * 5.5f, 26 + std::sin(a) * 5.5f, 4.2f), ink);
        }
        c.Fill(Circle(hx - 4, 26, 3.2f), s.gold);
    } else {
        c.Fill(Circle(hx, fh - 40.0f, 13), Shade(s.gold, 1.2f));
        c.Fill(Ring(hx, fh - 40.0f, 13, 1.5f), Shade(s.gold, 0.6f));
        c.Fill(SuitMask(suit, hx, fh - 40.0f, 15), ink);
    }
    // Suit and rank in the frame's free corner.
    c.Fill(SuitMask(suit, 16, 18, 18), ink);
    return c;
}

void DrawCourtFigures(Canvas& c, const FrontStyle& s, CardSuit suit, int rank0) {
    const float fx = 60, fy = 60, fw = W - 2 * fx, fh = H - 2 * fy;
    c.Fill(RoundedRect(fx, fy, fw, fh, 6), s.frameFill);
    const int halfH = static_cast<int>(fh / 2);
    Canvas half = CourtHalf(s, suit, rank0, static_cast<int>(fw), halfH);
    const float k = ArtScale();
    c.Draw(half, Affine::Translate(fx * k, fy * k));
    // The same half, turned: rotate half a turn about the frame's centre.
    c.Draw(half, Affine::Translate(fx * k + half.Width(), fy * k + 2.0f * half.Height()) *
                     Affine::Scale(-1, -1));
    c.Fill(Capsule({fx + 4, fy + halfH}, {fx + fw - 4, fy + halfH}, 1.2f),
           WithAlpha(SuitColor(s, suit), 0.5f));
    c.Fill(RoundedRectOutline(fx, fy, fw, fh, 6, 2), s.gold);
    c.Fill(RoundedRectOutline(fx + 4, fy + 4, fw - 8, fh - 8, 4, 1),
           WithAlpha(SuitColor(s, suit), 0.6f));
}

// A badge: the rank's letter in a ring, the suit below it and the court's headwear set on top.
void DrawCourtMonogram(Canvas& c, const FrontStyle& s, CardSuit suit, int rank0, float cy,
                       float r) {
    const Color ink = SuitColor(s, suit);
    c.Fill(Circle(W / 2, cy, r), s.frameFill);
    c.Fill(Ring(W / 2, cy, r, 3), ink);
    c.Fill(Ring(W / 2, cy, r - 7, 1.2f), WithAlpha(s.gold, 0.9f));
    // Letter, suit and headwear scale with r. At r = 70 the letter is 50.4 high and centred 7 px
    // above the badge's middle, and the suit's centre is 39.2 px below it.
    c.Fill(TextCentred(RankLabel(rank0), s.indexFace, r * 0.72f, W / 2, cy - r * 0.1f), ink);
    c.Fill(SuitMask(suit, W / 2, cy + r * 0.56f, r * 0.3f), ink);
    // Drawn last, with its base 4 px inside the top of the ring, so it appears to sit on the
    // badge.
    DrawHeadwear(c, s, suit, rank0, W / 2, cy - r + 4, r * 0.62f);
}

// A leaf from `base` to `tip`, `width` across at its fullest.
Path Leaf(Vec2 base, Vec2 tip, float width) {
    const float dx = tip.x - base.x, dy = tip.y - base.y;
    const float len = std::hypot(dx, dy);
    // A vector at right angles to the leaf's axis, as long as width. The two curves use it with
    // opposite signs, which makes the sides mirror each other. base and tip must differ, since len
    // is a divisor; the calls here keep them 22 or 19 px apart.
    const float nx = -dy / len * width, ny = dx / len * width;
    Path p;
    p.MoveTo(base.x, base.y)
        .CubicTo(base.x + dx * 0.3f + nx, base.y + dy * 0.3f + ny, base.x + dx * 0.75f + nx * 0.6f,
                 base.y + dy * 0.75f + ny * 0.6f, tip.x, tip.y)
        .CubicTo(base.x + dx * 0.75f - nx * 0.6f, base.y + dy * 0.75f - ny * 0.6f,
                 base.x + dx * 0.3f - nx, base.y + dy * 0.3f - ny, base.x, base.y)
        .Close();
    return p;
}

// A double line inside the border and a flourish in the two corners the indices leave free: two
// arcs round the corner, a fan of three leaves spreading from it and a dot.
void DrawOrnaments(Canvas& c, const FrontStyle& s) {
    c.Fill(RoundedRectOutline(7, 7, W - 14, H - 14, 11, 1.2f), s.ornament);
    const Vec2 corner{W - 12, 12};
    const float k = 0.70710678f;
    auto along = [&](float t) {
        return Vec2{corner.x - t * k, corner.y + t * k};
    };
    auto arc = [&](float radius) {
        Path p;
        for (int i = 0; i <= 24; ++i) {
            const float t = 1.5707963f * i / 24;
            const float x = corner.x - radius * std::cos(t), y = corner.y + radius * std::sin(t);
            if (i == 0)
                p.MoveTo(x, y);
            else
                p.LineTo(x, y);
        }
        return p;
    };
    Mask m = Union(Stroke(arc(36), 1.6f), Stroke(arc(29), 0.9f));
    m = Union(m, Fill(Leaf(along(5), along(27), 4.2f)));
    auto side = [&](float degrees) {
        const float a = (135 + degrees) * 3.14159265f / 180;
        const Vec2 base = along(5);
        return Leaf(base, {base.x + std::cos(a) * 19, base.y + std::sin(a) * 19}, 3.4f);
    };
    m = Union(m, Fill(side(-34)));
    m = Union(m, Fill(side(34)));
    const Vec2 dot = along(44);
    m = Union(m, Circle(dot.x, dot.y, 2.4f));
    c.Fill(m, s.ornament);
    c.Fill(m.Rotated180(c.Width(), c.Height()), s.ornament);
}

}  // namespace

std::string RankLabel(int rank0) {
    static const char* labels[] = {"A", "2", "3",  "4", "5", "6", "7",
                                   "8", "9", "10", "J", "Q", "K"};
    return rank0 >= 0 && rank0 < BoardDimensions::NumCardPerSuit ? labels[rank0] : "?";
}

Mask CardShape(int width, int height, float radius) {
    return RoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), radius);
}

// Sets a complete red and black palette first, then lets a known id override parts of it; an
// unknown id keeps the base look. Fields not assigned before the branches, such as layout, courts,
// panel, ornaments and borderWidth, start as FrontStyle itself sets them.
FrontStyle FrontStyleFor(const std::string& id) {
    FrontStyle s;
    s.faceTop = Hex(0xFFFFFF);
    s.faceBottom = Hex(0xF4F2EC);
    s.border = Hex(0xA9A9A9);
    const Color red = Hex(0xC8102E), black = Hex(0x15161A);
    s.suitColor = {red, red, black, black};
    s.indexFace = Face::SerifBold;
    s.gold = Hex(0xD8A53A);
    s.skin = Hex(0xF3D3B4);
    s.hair = Hex(0x4A3222);
    s.accent = Hex(0x2D5AA6);
    s.frameFill = Hex(0xFBF6EA);
    s.ornament = Hex(0x9A7A48);
    if (id == "ft_1") {  // four colours
        // All four suits differ here, so the position in the list matters; in the base palette the
        // first two entries are equal, as are the last two.
        s.suitColor = {Hex(0x1F5FC4), Hex(0xD0202E), Hex(0x15161A), Hex(0x1C8A3E)};
        s.indexFace = Face::SansBold;
        s.accent = Hex(0x7A3E9D);
    } else if (id == "ft_5") {  // large index
        s.layout = FrontStyle::Layout::LargeIndex;
        s.courts = FrontStyle::Courts::Monogram;
        s.indexFace = Face::SansBold;
        s.suitColor = {Hex(0xD3122F), Hex(0xD3122F), Hex(0x101014), Hex(0x101014)};
        s.frameFill = Hex(0xF7F4EC);
    } else if (id == "ft_2") {  // minimal modern
        s.courts = FrontStyle::Courts::Monogram;
        s.panel = true;
        s.indexFace = Face::SansBold;
        s.faceTop = Hex(0xFCFCFA);
        s.faceBottom = Hex(0xF3F4F6);
        s.border = Hex(0xD4D7DD);
        s.suitColor = {Hex(0xE5484D), Hex(0xE5484D), Hex(0x27283A), Hex(0x27283A)};
        s.gold = Hex(0xE0B04C);
        s.accent = Hex(0x3A7CA5);
        s.frameFill = Hex(0xF1F3F7);
    } else if (id == "ft_3") {  // vintage ivory
        s.faceTop = Hex(0xFCF4E1);
        s.faceBottom = Hex(0xEFDDBA);
        s.border = Hex(0x8A6A3E);
        s.borderWidth = 2.5f;
        s.suitColor = {Hex(0x9B1C31), Hex(0x9B1C31), Hex(0x2E2219), Hex(0x2E2219)};
        s.ornaments = true;
        s.ornament = Hex(0xA07C45);
        s.gold = Hex(0xB98B33);
        s.accent = Hex(0x2F5B4F);
        s.hair = Hex(0x5A3A22);
        s.frameFill = Hex(0xF6EAD0);
    } else if (id == "ft_4") {  // dark face, light ink
        s.faceTop = Hex(0x232C3B);
        s.faceBottom = Hex(0x151B26);
        s.border = Hex(0xC9A45C);
        s.borderWidth = 2.5f;
        // Inks must be light to show on the dark face, and frameFill is dark as well because the
        // suit ink is also drawn on court frames and badges.
        s.suitColor = {Hex(0xFF8A7A), Hex(0xFF6B81), Hex(0xF1EBDD), Hex(0xB9E3D0)};
        s.ornaments = true;
        s.ornament = Hex(0xC9A45C, 0.7f);
        s.gold = Hex(0xD9B45E);
        s.accent = Hex(0x4B6FB0);
        s.skin = Hex(0xE9C9A8);
        s.hair = Hex(0x2A1C14);
        s.frameFill = Hex(0x1B2230);
    }
    return s;
}

Canvas DrawIndexInk(const FrontStyle& s, CardSuit suit, int rank0) {
    const ScopedArtScale scale(kCardArtScale);
    Canvas c(kCardWidth, kCardHeight);
    if (s.layout == FrontStyle::Layout::LargeIndex)
        DrawLargeIndex(c, s, suit, rank0);
    else
        DrawCornerIndex(c, s, suit, rank0);
    return c;
}

Canvas DrawFace(const FrontStyle& s, CardSuit suit, int rank0) {
    const ScopedArtScale scale(kCardArtScale);
    Canvas c(kCardWidth, kCardHeight);
    const Mask shape = CardShape();
    c.Fill(shape, Paint::Linear({0, 0}, {0, H}, {{0, s.faceTop}, {1, s.faceBottom}}));
    if (s.ornaments) DrawOrnaments(c, s);
    if (s.panel) {
        // A soft panel tinted by the suit holds the pips; the index stays on the plain face.
        const Color ink = SuitColor(s, suit);
        c.Fill(RoundedRect(56, 56, W - 112, H - 112, 14),
               Paint::Linear({0, 56}, {0, H - 56},
                             {{0, WithAlpha(ink, 0.05f)}, {1, WithAlpha(ink, 0.11f)}}));
        c.Fill(RoundedRectOutline(56, 56, W - 112, H - 112, 14, 1.5f), WithAlpha(ink, 0.3f));
    }
    const bool court = rank0 >= 10;
    if (s.layout == FrontStyle::Layout::LargeIndex) {
        DrawLargeIndex(c, s, suit, rank0);
        if (court)
            DrawCourtMonogram(c, s, suit, rank0, 246, 66);
        else
            c.Fill(SuitMask(suit, W / 2, 246, rank0 == 0 ? 170 : 140), SuitColor(s, suit));
    } else {
        DrawCornerIndex(c, s, suit, rank0);
        if (rank0 == 0)
            DrawAce(c, s, suit);
        else if (!court)
            DrawPips(c, s, suit, rank0 + 1);
        else if (s.courts == FrontStyle::Courts::Figures)
            DrawCourtFigures(c, s, suit, rank0);
        else
            DrawCourtMonogram(c, s, suit, rank0, H / 2, 70);
    }
    c.Fill(RoundedRectOutline(0, 0, W, H, kCardRadius, s.borderWidth), s.border);
    c.ClipTo(shape);
    return c;
}

}  // namespace quillory::lindrel::themegen
