/*
 * Paints a card's back from its id. The id picks a design, a pattern plus three colours, and the
 * layers then go on from the bottom up: tinted margin, shaded panel, pattern, frame lines, centre
 * emblem, card outline. Most patterns are computed point by point as a distance turned into
 * coverage, while the suit field is assembled from ready shapes. Nothing depends on a clock or
 * random source, so an id gives the same picture on each call.
 */
#include "tools/themegen/CardBacks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "game/Enums.h"
#include "tools/themegen/CardFaces.h"
#include "tools/themegen/Suits.h"

namespace quillory::lindrel::themegen {
namespace {

constexpr float W = kCardDesignWidth, H = kCardDesignHeight;
constexpr float kPi = 3.14159265f;

// A new pattern needs its own case in PatternAt; without one it falls through to 0 and the panel
// stays bare.
enum class Pattern {
    Lattice,  // diagonal diamonds
    Rings,    // concentric rings from the centre
    Chevrons,
    Sunburst,
    Dots,
    Waves,
    Checks,
    Hexagons,  // a honeycomb of rings
    Scales,
    Stripes,
    Stars,
    Suits,  // a field of small suit symbols
};

// The deep colour also fills the emblem's disc, and the accent, mixed 60% towards white, tints the
// margin.
struct BackDesign {
    Pattern pattern;
    std::uint32_t deep, light, accent;  // base (dark), pattern (light), trim
};

// Colour families vary across the catalogue; the free backs come first, the bought ones last
// carry the richest trims.
const std::map<std::string, BackDesign>& Designs() {
    // The map sorts by key as text ("bc_1", "bc_12", "bc_13", ...), so the order written here has
    // no effect on iteration.
    static const std::map<std::string, BackDesign> designs = {
        {"bc_25", {Pattern::Lattice, 0x8E1B24, 0xC8434B, 0xF2D6A2}},
        {"bc_26", {Pattern::Lattice, 0x1C3A78, 0x3F66B5, 0xDCE6F7}},
        {"bc_27", {Pattern::Rings, 0x17583F, 0x2F8C67, 0xE6F2D9}},
        {"bc_28", {Pattern::Chevrons, 0x4B2A7B, 0x7A55B3, 0xEADCF7}},
        {"bc_14", {Pattern::Sunburst, 0xA94A12, 0xDA7A32, 0xFBE3C0}},
        {"bc_15", {Pattern::Dots, 0x0F5E6E, 0x2A95A6, 0xD5F1F4}},
        {"bc_16", {Pattern::Waves, 0x223042, 0x48617F, 0xC9D6E6}},
        {"bc_17", {Pattern::Checks, 0x6A1535, 0x9C3560, 0xF6D2DF}},
        {"bc_18", {Pattern::Hexagons, 0x2B4A1E, 0x5C8A3C, 0xE4EFC8}},
        {"bc_19", {Pattern::Scales, 0x123C5E, 0x2E6F9E, 0xCFE4F3}},
        {"bc_20", {Pattern::Stripes, 0x7A3B10, 0xB8692A, 0xF5DDB8}},
        {"bc_21", {Pattern::Stars, 0x141D45, 0x3A4C96, 0xF0D98A}},
        {"bc_22", {Pattern::Suits, 0x9E1C2C, 0xD0505C, 0xFFFFFF}},
        {"bc_23", {Pattern::Rings, 0x3D3D45, 0x6F6F7C, 0xE7E7EC}},
        {"bc_24", {Pattern::Chevrons, 0x0E4D4A, 0x2B8781, 0xF1E2B0}},
        {"bc_1", {Pattern::Dots, 0xB02A4A, 0xE2647F, 0xFFE8EE}},
        {"bc_2", {Pattern::Waves, 0x1F5C99, 0x4F90D0, 0xE3F0FB}},
        {"bc_3", {Pattern::Checks, 0x2F5D2A, 0x4F8A45, 0xF2E6B8}},
        {"bc_4", {Pattern::Sunburst, 0x5A1E6E, 0x9150A6, 0xF3D9F8}},
        {"bc_5", {Pattern::Hexagons, 0x8C5A12, 0xC48E34, 0xFFF0C8}},
        {"bc_6", {Pattern::Scales, 0x5B0F1A, 0x93303C, 0xE9C46A}},
        {"bc_7", {Pattern::Stars, 0x0B2D2A, 0x1F6B62, 0xE9C46A}},
        {"bc_12", {Pattern::Suits, 0x1A1A2E, 0x3C3C64, 0xE2C26E}},
        {"bc_13", {Pattern::Lattice, 0x101820, 0x2A3A4A, 0xD9B45E}},
    };
    return designs;
}

// An id outside the catalogue still gets a stable design: its FNV-1a hash, modulo the number of
// designs, counts forward in key order. Adding or removing a design can therefore change the back
// such an id receives. The cast to unsigned char keeps the hash equal whether char is signed or
// not.
BackDesign DesignFor(const std::string& id) {
    if (auto it = Designs().find(id); it != Designs().end()) return it->second;
    std::uint32_t h = 2166136261u;
    for (char ch : id) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    auto it = Designs().begin();
    std::advance(it, static_cast<long>(h % Designs().size()));
    return it->second;
}

// Pattern coverage at a point of the panel, 0..1, from a distance-like field: each pattern is
// written as a signed distance in pixels so its edges come out anti-aliased.
float Coverage(float d) {
    // Full at d = -0.5, half at 0, none from 0.5 on. Callers pass design units, so the soft edge
    // is one design unit wide.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float PatternAt(Pattern p, float x, float y, float cx, float cy) {
    const float dx = x - cx, dy = y - cy;
    switch (p) {
        case Pattern::Lattice: {
            // Gives the distance to the nearest multiple of 22: a sum of 0 or 22 yields 0, a sum
            // of 11 yields 11. Two lines thus cross exactly at the centre.
            const float u = std::fabs(std::fmod(std::fabs(dx + dy) + 11, 22.0f) - 11);
            const float v = std::fabs(std::fmod(std::fabs(dx - dy) + 11, 22.0f) - 11);
            return Coverage(std::min(u, v) - 1.6f);
        }
        case Pattern::Rings: {
            const float r = std::hypot(dx, dy);
            // Rings lie at radii 7, 21, 35 and so on, each 4.4 wide.
            return Coverage(std::fabs(std::fmod(r, 14.0f) - 7) - 2.2f);
        }
        case Pattern::Chevrons: {
            // fmod keeps the sign of its first argument, so the added 1000 keeps it positive; the
            // other patterns add offsets for the same reason. The absolute dx mirrors the bands
            // about the middle.
            const float v = std::fmod(y + std::fabs(dx) * 0.8f + 1000, 24.0f);
            return Coverage(std::fabs(v - 12) - 4);
        }
        case Pattern::Sunburst: {
            const float a = std::atan2(dy, dx);
            const float r = std::hypot(dx, dy);
            // Makes 36 rays, one every 10 degrees. The count must be whole, or a seam would show
            // where atan2 jumps from pi to -pi.
            const float ray = std::fabs(std::fmod(a / (2 * kPi) * 36 + 100.25f, 1.0f) - 0.5f);
            // Multiplying by the arc length of one period turns the angle into a distance, so ray
            // edges are equally soft at any radius.
            return Coverage((ray - 0.25f) * r * 2 * kPi / 36);
        }
        case Pattern::Dots: {
            const float gx = std::fmod(x + 1000, 18.0f) - 9, gy = std::fmod(y + 1000, 18.0f) - 9;
            // A second grid, shifted by half the pitch of 18 both ways, puts small dots between
            // the large ones.
            const float ox = std::fmod(x + 1009, 18.0f) - 9, oy = std::fmod(y + 1009, 18.0f) - 9;
            return std::max(Coverage(std::hypot(gx, gy) - 3.6f),
                            Coverage(std::hypot(ox, oy) - 1.8f));
        }
        case Pattern::Waves: {
            const float w = y + 5 * std::sin(x * 2 * kPi / 40);
            return Coverage(std::fabs(std::fmod(w + 1000, 16.0f) - 8) - 2.4f);
        }
        case Pattern::Checks: {
            const float u = std::fmod(dx + dy + 1000, 28.0f), v = std::fmod(dx - dy + 1000, 28.0f);
            const bool on = (u < 14) != (v < 14);
            // Dividing by the root of 2 turns a difference in u or v into the distance to the
            // slanted edge.
            const float edge =
                std::min({std::fabs(u - 14), u, 28 - u, std::fabs(v - 14), v, 28 - v}) / 1.414f;
            return on ? Coverage(0.5f - edge) * 0.55f + 0.45f * Coverage(-edge) : 0.0f;
        }
        case Pattern::Hexagons: {
            // Rings round the centres of a hexagonal grid, just touching: a honeycomb of circles.
            const float s = 14, dx = s * 1.732f, dy = s * 1.5f;
            const int row0 = static_cast<int>(std::floor(y / dy));
            float best = 1e9f;
            // The nearest centre can belong to a neighbouring row or column, so a 3 by 3 block of
            // cells is searched.
            for (int row = row0 - 1; row <= row0 + 1; ++row) {
                const float off = (row & 1) ? dx / 2 : 0.0f;
                const int col0 = static_cast<int>(std::floor((x - off) / dx));
                for (int col = col0 - 1; col <= col0 + 1; ++col)
                    best = std::min(
                        best, std::hypot(x - (col * dx + off + dx / 2), y - (row * dy + dy / 2)));
            }
            return Coverage(std::fabs(best - s * 0.92f) - 1.4f);
        }
        case Pattern::Scales: {
            const float sx = 22, sy = 12;
            const int row = static_cast<int>(std::floor(y / sy));
            const float off = (row & 1) ? sx / 2 : 0;
            // Circles of radius 11 are centred on each row's top edge, and odd rows shift by 11,
            // so the arcs interlock like scales.
            const float lx = std::fmod(x + off + 1000 * sx, sx) - sx / 2;
            const float ly = y - row * sy;
            const float r = std::hypot(lx, ly);
            return Coverage(std::fabs(r - sx / 2) - 1.4f);
        }
        case Pattern::Stripes: {
            const float v = std::fmod(dx * 0.7071f + dy * 0.7071f + 1000, 20.0f);
            const float thin = std::fmod(dx * 0.7071f + dy * 0.7071f + 1010, 20.0f);
            return std::max(Coverage(std::fabs(v - 10) - 4),
                            Coverage(std::fabs(thin - 10) - 0.8f) * 0.6f);
        }
        case Pattern::Stars: {
            const float gx = std::fmod(x + 1000, 30.0f) - 15, gy = std::fmod(y + 1000, 30.0f) - 15;
            const float a = std::atan2(gy, gx), r = std::hypot(gx, gy);
            // The cosine peaks every 72 degrees, giving five points that reach 6.5 from a core of
            // 3; the sixth power narrows them.
            const float spike = 3 + 3.5f * std::pow(std::fabs(std::cos(a * 2.5f)), 6.0f);
            const float ox = std::fmod(x + 1015, 30.0f) - 15, oy = std::fmod(y + 1015, 30.0f) - 15;
            return std::max(Coverage(r - spike), Coverage(std::hypot(ox, oy) - 1.3f));
        }
        case Pattern::Suits:
            return 0;  // drawn as shapes
    }
    return 0;
}

}  // namespace

Canvas DrawBack(const std::string& id) {
    const BackDesign d = DesignFor(id);
    const ScopedArtScale scale(kCardArtScale);
    // Turns mask pixels back into design units in the loop below, so it has to equal the scale set
    // above.
    const float k = kCardArtScale;
    const Color deep = Hex(d.deep), light = Hex(d.light), accent = Hex(d.accent);
    Canvas c(kCardWidth, kCardHeight);
    const Mask shape = CardShape();
    // A light margin round the panel, as on a printed card.
    c.Fill(shape, Lerp(accent, Hex(0xFFFFFF), 0.6f));
    const float m = 12, px = m, py = m, pw = W - 2 * m, ph = H - 2 * m;
    const Mask panel = RoundedRect(px, py, pw, ph, 9);
    // The gradient's radius is 217 on a card 350 high, and the panel's corners lie about 198 out,
    // so they come close to the darkest shade.
    c.Fill(panel, Paint::Radial({W / 2, H / 2}, H * 0.62f,
                                {{0, Shade(deep, 1.18f)}, {1, Shade(deep, 0.78f)}}));
    // The pattern, faded towards the panel's edge so the frame stays calm.
    Mask pattern(ToPixels(px), ToPixels(py), ToPixels(pw), ToPixels(ph));
    if (d.pattern == Pattern::Suits) {
        Mask all;
        int i = 0;
        for (float y = py + 16; y < py + ph; y += 28, ++i)
            for (float x = px + ((i & 1) ? 30.0f : 14.0f); x < px + pw; x += 32) {
                // Column plus row picks the suit: the first row starts with index 0, the second,
                // at x = 42, with 1 + 1 = 2.
                const auto suit = static_cast<CardSuit>((static_cast<int>(x / 32) + i) % 4);
                all = Union(all, SuitMask(suit, x, y, 14));
            }
        pattern = all;
    } else {
        for (int y = pattern.y0; y < pattern.y0 + pattern.height; ++y)
            for (int x = pattern.x0; x < pattern.x0 + pattern.width; ++x)
                pattern.Cell(x, y) =
                    PatternAt(d.pattern, (x + 0.5f) / k, (y + 0.5f) / k, W / 2, H / 2);
    }
    // The intersection trims symbols that cross the panel's edge, such as the row at y = 336 where
    // the panel ends at 338, and rounds the corners.
    c.Fill(Intersect(pattern, panel), WithAlpha(light, 0.75f));
    // Frame lines and an emblem in the middle.
    c.Fill(RoundedRectOutline(px + 7, py + 7, pw - 14, ph - 14, 6, 3), accent);
    c.Fill(RoundedRectOutline(px + 13, py + 13, pw - 26, ph - 26, 4, 1.2f),
           WithAlpha(accent, 0.7f));
    // Painted after the pattern, so the emblem gets a plain ground; it also covers the point where
    // the sunburst's rays converge.
    c.Fill(Circle(W / 2, H / 2, 40), Shade(deep, 0.9f));
    c.Fill(Ring(W / 2, H / 2, 40, 3), accent);
    c.Fill(Ring(W / 2, H / 2, 33, 1.2f), WithAlpha(accent, 0.7f));
    // The emblem: a four-pointed star for most, a spade on the bought ones.
    const bool premium = id == "bc_6" || id == "bc_7" || id == "bc_12" || id == "bc_13";
    if (premium) {
        c.Fill(SuitMask(CardSuit::Spades, W / 2, H / 2, 40), accent);
        // Four dots on the diagonals, 48 from the centre and so outside the disc of 40. This k is
        // a counter that hides the scale.
        for (int k = 0; k < 4; ++k) {
            const float a = k * kPi / 2 + kPi / 4;
            c.Fill(Circle(W / 2 + std::cos(a) * 48, H / 2 + std::sin(a) * 48, 3), accent);
        }
    } else {
        Path star;
        for (int k = 0; k < 8; ++k) {
            // Even corners reach 26 and odd ones 8; starting at minus a quarter turn puts the tips
            // on the axes.
            const float a = k * kPi / 4 - kPi / 2, r = (k % 2 == 0) ? 26.0f : 8.0f;
            const float x = W / 2 + std::cos(a) * r, y = H / 2 + std::sin(a) * r;
            if (k == 0)
                star.MoveTo(x, y);
            else
                star.LineTo(x, y);
        }
        star.Close();
        c.Fill(Fill(star), accent);
    }
    c.Fill(RoundedRectOutline(0, 0, W, H, kCardRadius, 1.5f), Shade(deep, 0.7f));
    // Comes last so that it trims every layer to the rounded card.
    c.ClipTo(shape);
    return c;
}

}  // namespace quillory::lindrel::themegen
