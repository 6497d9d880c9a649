/*
 * Draws a cartoon king in separate parts, plus celebration sprites such as fan cards, a star,
 * confetti and a glow, all from shapes computed in code. Each drawer makes its own canvas, builds
 * masks in that canvas's pixel coordinates and fills them from back to front, so a later fill
 * covers an earlier one. The drawers share the palette and the outline and fur helpers but no
 * changing state, so they can run in any order. DrawPart finds a drawer by part name, and DrawAll
 * pairs each finished image with its asset name.
 */
#include "tools/mascotgen/MascotArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "effects/art/MascotRig.h"
#include "tools/themegen/Raster.h"

namespace quillory::lindrel::mascotgen {

namespace tg = themegen;
using tg::Canvas;
using tg::Color;
using tg::Hex;
using tg::Mask;
using tg::Paint;

namespace {

// One warm palette for the whole king, so the parts read as one figure.
const Color kInk = Hex(0x4a2418);
// Robe and gold come as a base, a dark and a light tone. Gradients run from light to dark, mostly
// from the left or the top, which keeps the light direction alike across the parts.
const Color kRobe = Hex(0xd23b2f);
const Color kRobeDark = Hex(0x9c2320);
const Color kRobeLight = Hex(0xea5b43);
const Color kErmine = Hex(0xfff7ea);
const Color kErmineShade = Hex(0xe8d9c4);
const Color kGold = Hex(0xf7c33c);
const Color kGoldDark = Hex(0xc98614);
const Color kGoldLight = Hex(0xffe58a);
const Color kSkin = Hex(0xf8cfa6);
const Color kSkinShade = Hex(0xe9ab82);
const Color kCheek = Hex(0xf5907c);
const Color kBeard = Hex(0xfdf8f0);
const Color kBeardShade = Hex(0xe6dccd);
const Color kRuby = Hex(0xe0314a);
const Color kSapphire = Hex(0x3a7be0);
const Color kBoot = Hex(0x5a3222);

// The width of the ink ring around a whole silhouette. Lines between shapes inside a part use
// smaller radii, mostly 2.5, so the outer contour stays the strongest.
constexpr float kOutline = 5.0f;  // image pixels

// The mask grown by `radius` pixels: the outline drawn under a part's silhouette.
Mask Grow(const Mask& m, float radius) {
    if (m.Empty()) return m;
    const int r = static_cast<int>(std::ceil(radius));
    // The result is larger by r on each side, so a cell shifted by up to r still lands inside it.
    Mask out(m.x0 - r, m.y0 - r, m.width + 2 * r, m.height + 2 * r);
    std::vector<std::pair<std::pair<int, int>, float>> disc;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // The weight falls from 1 to 0 over one pixel around the radius, which smooths the
            // edge. For radius 2.5, a distance of 2 gives 1, 2.24 gives 0.76 and 3 gives 0, so
            // that offset is left out.
            const float weight = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
            if (weight > 0) disc.push_back({{dx, dy}, weight});
        }
    for (int y = m.y0; y < m.y0 + m.height; ++y)
        for (int x = m.x0; x < m.x0 + m.width; ++x) {
            const float c = m.At(x, y);
            // Skipping uncovered pixels saves the inner loop, which for radius 5 has 97 offsets.
            if (c <= 0) continue;
            for (const auto& [d, w] : disc) {
                float& cell = out.Cell(x + d.first, y + d.second);
                // Taking the maximum and not the sum keeps overlapping discs from pushing coverage
                // above that of the source, and a half covered edge pixel spreads as half covered.
                cell = std::max(cell, c * w);
            }
        }
    return out;
}

// top and bottom are canvas coordinates, not fractions of a shape, so callers pass the extent of
// what they fill.
Paint Vertical(float top, float bottom, Color a, Color b) {
    return Paint::Linear({0, top}, {0, bottom}, {{0, a}, {1, b}});
}

// A soft highlight or shade inside a shape, kept within it.
void Tone(Canvas& c, const Mask& within, const Mask& tone, Color colour, float opacity) {
    // The intersection lets callers use loose ellipses and capsules without spilling over the
    // outline.
    c.Fill(tg::Intersect(within, tone), colour, opacity);
}

// Draws `silhouette` with an ink outline under it, then lets `paint` fill it.
void Outlined(Canvas& c, const Mask& silhouette, const Paint& paint) {
    // The grown shape is filled whole and the silhouette then covers its middle, leaving a ring of
    // ink. Shapes joined into one silhouette get one common contour with no line between them, so
    // callers unite them first and add inner lines themselves.
    c.Fill(Grow(silhouette, kOutline), kInk);
    c.Fill(silhouette, paint);
}

// Ermine: cream fur with small dark tails.
void Ermine(Canvas& c, const Mask& area, float spacing, float seedX) {
    c.Fill(area, Vertical(static_cast<float>(area.y0), static_cast<float>(area.y0 + area.height),
                          kErmine, kErmineShade));
    // Tails sit on a grid over the mask's bounding box. A step of one spacing in y moves the row's
    // shift by half a spacing, so the rows are staggered: with spacing 26 and seedX 3, y 53 shifts
    // by 3.5 and y 79 by 16.5. Different seedX values keep neighbouring pieces of fur from lining
    // up.
    for (float y = area.y0 + spacing * 0.5f; y < area.y0 + area.height; y += spacing)
        for (float x = area.x0 + spacing * 0.5f + std::fmod(y * 0.5f + seedX, spacing);
             x < area.x0 + area.width; x += spacing) {
            // Cut to the area, so a tail on the border shows in part and does not stick out.
            Mask tail = tg::Intersect(area, tg::Ellipse(x, y, 3.2f, 5.5f));
            c.Fill(tail, kInk, 0.85f);
        }
}

Canvas Shadow() {
    Canvas c(380, 72);
    // The gradient radius equals the ellipse's half width, so the shadow fades to nothing at its
    // left and right tips.
    c.Fill(tg::Ellipse(190, 36, 180, 30),
           Paint::Radial(
               {190, 36}, 180,
               {{0, Hex(0x000000, 0.38f)}, {0.7f, Hex(0x000000, 0.2f)}, {1, Hex(0x000000, 0.0f)}}));
    return c;
}

Canvas Body() {
    Canvas c(420, 368);
    // Boots peek out under the robe.
    const Mask boots = tg::Union(tg::Ellipse(132, 348, 46, 16), tg::Ellipse(288, 348, 46, 16));
    // Painted before the robe, whose hem then hides the upper part of the boots.
    Outlined(c, boots, Paint::Solid(kBoot));
    tg::Path robePath;
    robePath.MoveTo(112, 34)
        .CubicTo(62, 58, 24, 240, 20, 312)
        .QuadTo(18, 340, 48, 340)
        .LineTo(372, 340)
        .QuadTo(402, 340, 400, 312)
        .CubicTo(396, 240, 358, 58, 308, 34)
        .QuadTo(210, 6, 112, 34)
        .Close();
    const Mask robe = tg::Fill(robePath);
    const Mask hem = tg::RoundedRect(16, 296, 388, 50, 25);
    const Mask front = tg::RoundedRect(184, 40, 52, 270, 22);
    const Mask collar = tg::Ellipse(210, 44, 118, 34);
    // Robe, hem and collar share one contour. The front panel is missing from the union because it
    // lies within the robe.
    Outlined(c, tg::Union(tg::Union(robe, hem), collar),
             Paint::Linear({20, 0}, {400, 0}, {{0, kRobeLight}, {0.55f, kRobe}, {1, kRobeDark}}));
    // Folds: soft darker bands down the robe.
    for (float x : {110.0f, 310.0f})
        Tone(c, robe, tg::Capsule({x, 90}, {x + (x < 210 ? -30.0f : 30.0f), 300}, 18), kRobeDark,
             0.35f);
    Tone(c, robe, tg::Ellipse(120, 120, 40, 70), kRobeLight, 0.35f);
    Ermine(c, front, 26, 3);
    Ermine(c, hem, 28, 11);
    // The collar overlaps the robe inside the common contour, so it needs a thin line of its own.
    // It comes after the front panel and covers its top.
    c.Fill(Grow(collar, 2.5f), kInk, 0.6f);
    Ermine(c, collar, 30, 7);
    // Gold clasps down the front.
    for (float y : {150.0f, 210.0f, 270.0f}) {
        // The ink disc is 3 pixels larger in radius than the gold one, which leaves a thin ring
        // that sets the clasp off from the fur.
        c.Fill(tg::Circle(210, y, 13), kInk);
        c.Fill(tg::Circle(210, y, 10),
               Paint::Radial({206, y - 4}, 12, {{0, kGoldLight}, {1, kGoldDark}}));
    }
    return c;
}

// Serves as both ArmBack and ArmFront in the part table, so a change here alters both arms.
Canvas Arm() {
    Canvas c(124, 256);
    const Mask sleeve = tg::Capsule({62, 44}, {62, 176}, 92);
    const Mask cuff = tg::RoundedRect(14, 164, 96, 40, 18);
    const Mask hand = tg::Circle(62, 214, 32);
    Outlined(c, tg::Union(tg::Union(sleeve, cuff), hand), Paint::Solid(kRobe));
    // The gradient runs from 16 to 108, a span of 92 centred on the sleeve's axis at x 62.
    c.Fill(sleeve, Paint::Linear({16, 0}, {108, 0}, {{0, kRobeLight}, {1, kRobeDark}}));
    c.Fill(Grow(hand, 2.5f), kInk);
    c.Fill(hand, Paint::Radial({52, 204}, 40, {{0, kSkin}, {1, kSkinShade}}));
    c.Fill(tg::Capsule({44, 226}, {60, 232}, 4), kInk, 0.5f);
    // The cuff comes last because it must cover both the end of the sleeve and the top of the hand
    // with its ink ring.
    c.Fill(Grow(cuff, 2.5f), kInk, 0.7f);
    Ermine(c, cuff, 24, 5);
    return c;
}

// Draws the head without eyes, nose, mouth or beard: the eyes are a part of their own and the rest
// belongs to Beard.
Canvas Head() {
    Canvas c(320, 300);
    const Mask face = tg::Circle(160, 150, 134);
    const Mask ears = tg::Union(tg::Circle(30, 162, 28), tg::Circle(290, 162, 28));
    const Mask hair = tg::Union(tg::Union(tg::Circle(28, 118, 26), tg::Circle(292, 118, 26)),
                                tg::Union(tg::Circle(44, 92, 22), tg::Circle(276, 92, 22)));
    Outlined(c, tg::Union(tg::Union(face, ears), hair), Paint::Solid(kSkin));
    // The ears are coloured before the face, which then covers their inner halves. The hair tufts
    // follow and lie over the face's edge.
    c.Fill(ears, kSkinShade);
    c.Fill(face,
           Paint::Radial({130, 110}, 180, {{0, Hex(0xffe0c0)}, {0.6f, kSkin}, {1, kSkinShade}}));
    c.Fill(hair, Paint::Radial({40, 100}, 60, {{0, kBeard}, {1, kBeardShade}}));
    // Rosy cheeks and bushy brows.
    for (float x : {88.0f, 232.0f})
        c.Fill(tg::Ellipse(x, 168, 30, 18),
               Paint::Radial({x, 168}, 30,
                             {{0, WithAlpha(kCheek, 0.9f)}, {1, WithAlpha(kCheek, 0.0f)}}));
    // The side value mirrors each brow about the middle at x 160: the inner ends fall at 136 and
    // 184, the outer ends at 94 and 226.
    for (float side : {-1.0f, 1.0f}) {
        const tg::Vec2 a{160 + side * 24, 66}, b{160 + side * 66, 76};
        c.Fill(tg::Capsule(a, b, 22), kInk);
        c.Fill(tg::Capsule(a, b, 16), kBeard);
    }
    return c;
}

Canvas Eyes() {
    Canvas c(168, 72);
    for (float x : {44.0f, 124.0f}) {
        c.Fill(tg::Ellipse(x, 36, 15, 19), kInk);
        // The glints are shifted the same way in both eyes, not mirrored, as if one light shone on
        // them.
        c.Fill(tg::Circle(x + 5, 28, 5.5f), Hex(0xffffff));
        c.Fill(tg::Circle(x - 4, 44, 2.5f), Hex(0xffffff, 0.7f));
    }
    return c;
}

Canvas Beard() {
    Canvas c(300, 280);
    // The rectangle cuts the ellipse flat at y 64. The circles added below turn its smooth lower
    // edge into tufts, and they join the mask before outlining so that no ink shows between them.
    Mask beard =
        tg::Intersect(tg::Ellipse(150, 160, 136, 106), tg::RoundedRect(0, 64, 300, 216, 0));
    for (auto [x, y, r] : {std::array{58.f, 214.f, 50.f}, std::array{104.f, 240.f, 50.f},
                           std::array{150.f, 252.f, 46.f}, std::array{196.f, 240.f, 50.f},
                           std::array{242.f, 214.f, 50.f}})
        beard = tg::Union(beard, tg::Circle(x, y, r));
    Outlined(c, beard,
             Paint::Radial({150, 120}, 170, {{0, kBeard}, {0.7f, kBeard}, {1, kBeardShade}}));
    // Curl lines in the fluff.
    for (auto [x, y] :
         {std::array{92.f, 200.f}, std::array{208.f, 200.f}, std::array{150.f, 224.f}}) {
        tg::Path curl;
        curl.MoveTo(x - 16, y).QuadTo(x, y + 16, x + 16, y);
        c.Fill(tg::Stroke(curl, 5), kBeardShade);
    }
    // The smile under the moustache.
    const Mask mouth =
        tg::Intersect(tg::Ellipse(150, 96, 30, 22), tg::RoundedRect(100, 96, 100, 40, 0));
    c.Fill(Grow(mouth, 3), kInk);
    c.Fill(mouth, Hex(0x8a2230));
    // Intersected with the mouth, because the tongue's ellipse reaches down to y 125 while the
    // mouth ends at 118.
    c.Fill(tg::Intersect(mouth, tg::Ellipse(150, 116, 16, 9)), Hex(0xf07a84));
    // The moustache: two lobes curling up at the ends.
    Mask moustache = tg::Union(tg::Ellipse(112, 74, 46, 22), tg::Ellipse(188, 74, 46, 22));
    moustache = tg::Union(moustache, tg::Union(tg::Circle(64, 60, 17), tg::Circle(236, 60, 17)));
    // Comes after the mouth, so the moustache and its ink lie in front. The gradient from 52 to 96
    // spans the two large lobes, 74 plus and minus 22.
    Outlined(c, moustache, Vertical(52, 96, kBeard, kBeardShade));
    // A round nose over it all.
    const Mask nose = tg::Ellipse(150, 40, 28, 24);
    // Painted after the moustache, because the nose reaches down to y 64 and overlaps the lobes,
    // which begin at 52.
    Outlined(c, nose, Paint::Radial({142, 32}, 30, {{0, Hex(0xffd2b0)}, {1, Hex(0xe99a78)}}));
    c.Fill(tg::Circle(140, 32, 6), Hex(0xffffff, 0.7f));
    return c;
}

Canvas Crown() {
    Canvas c(248, 184);
    tg::Path points;
    points.MoveTo(26, 134)
        .LineTo(32, 44)
        .LineTo(78, 98)
        .LineTo(124, 26)
        .LineTo(170, 98)
        .LineTo(216, 44)
        .LineTo(222, 134)
        .Close();
    const Mask top = tg::Fill(points);
    const Mask band = tg::RoundedRect(20, 116, 208, 52, 14);
    const Mask balls = tg::Union(tg::Union(tg::Circle(32, 38, 14), tg::Circle(124, 20, 15)),
                                 tg::Circle(216, 38, 14));
    // Points, band and balls get one contour and one gradient. The points run down to y 134 while
    // the band starts at 116, so repainting the band hides their lower edge.
    Outlined(c, tg::Union(tg::Union(top, band), balls), Vertical(20, 168, kGoldLight, kGoldDark));
    Tone(c, top, tg::Ellipse(90, 80, 30, 60), kGoldLight, 0.5f);
    c.Fill(Grow(band, 2.5f), kInk, 0.8f);
    c.Fill(band, Vertical(116, 168, kGold, kGoldDark));
    c.Fill(tg::RoundedRect(28, 122, 192, 10, 5), kGoldLight, 0.7f);
    // Each gem is an ink disc, a shaded disc and a glint, all scaled from its radius r. For the
    // ruby, r 15 puts the bright centre 4.5 pixels left of the middle.
    for (const auto& [x, colour, r] :
         {std::tuple{124.f, kRuby, 15.f}, std::tuple{66.f, kSapphire, 11.f},
          std::tuple{182.f, kSapphire, 11.f}}) {
        c.Fill(tg::Circle(x, 143, r + 3), kInk);
        c.Fill(tg::Circle(x, 143, r),
               Paint::Radial({x - r * 0.3f, 138}, r * 1.3f,
                             {{0, tg::Shade(colour, 1.5f)}, {1, tg::Shade(colour, 0.7f)}}));
        c.Fill(tg::Circle(x - r * 0.35f, 138, r * 0.3f), Hex(0xffffff, 0.8f));
    }
    // These centres repeat those of the balls above and must move with them.
    for (const auto& [x, y] :
         {std::pair{32.f, 38.f}, std::pair{124.f, 20.f}, std::pair{216.f, 38.f}})
        c.Fill(tg::Circle(x - 4, y - 4, 4.5f), Hex(0xffffff, 0.85f));
    return c;
}

Canvas Sceptre() {
    Canvas c(88, 340);
    const Mask staff = tg::Capsule({44, 70}, {44, 326}, 16);
    const Mask orb = tg::Circle(44, 40, 30);
    const Mask ring = tg::Ellipse(44, 80, 22, 9);
    Outlined(c, tg::Union(tg::Union(staff, orb), ring), Vertical(0, 340, kGoldLight, kGoldDark));
    c.Fill(staff, Paint::Linear({36, 0}, {52, 0}, {{0, kGoldLight}, {1, kGoldDark}}));
    c.Fill(Grow(ring, 2), kInk, 0.8f);
    c.Fill(ring, kGold);
    // Painted after the staff and ring, so the orb hides the rounded top of the staff that reaches
    // into it.
    c.Fill(orb, Paint::Radial({36, 30}, 34, {{0, kGoldLight}, {1, kGoldDark}}));
    c.Fill(tg::Circle(44, 40, 16), kInk);
    c.Fill(tg::Circle(44, 40, 13),
           Paint::Radial({40, 35}, 16, {{0, tg::Shade(kRuby, 1.5f)}, {1, tg::Shade(kRuby, 0.7f)}}));
    c.Fill(tg::Circle(39, 35, 4), Hex(0xffffff, 0.85f));
    return c;
}

// A celebration card of our own for when no theme art can be read: a cream face with a gold
// crown, or a red back with a gold lattice.
Canvas FanCard(bool face) {
    Canvas c(200, 280);
    const Mask card = tg::RoundedRect(2, 2, 196, 276, 18);
    // The card starts 2 pixels inside the canvas, which leaves room for this rim of 1.5.
    c.Fill(Grow(card, 1.5f), Hex(0x2a1a10, 0.5f));
    if (face) {
        c.Fill(card, Vertical(0, 280, Hex(0xfffdf6), Hex(0xf3ead8)));
        c.Fill(tg::RoundedRectOutline(12, 12, 176, 256, 12, 4), kGold);
        tg::Path crown;
        crown.MoveTo(52, 170)
            .LineTo(48, 96)
            .LineTo(76, 128)
            .LineTo(100, 80)
            .LineTo(124, 128)
            .LineTo(152, 96)
            .LineTo(148, 170)
            .Close();
        Outlined(c, tg::Union(tg::Fill(crown), tg::RoundedRect(50, 160, 100, 26, 8)),
                 Vertical(80, 186, kGoldLight, kGoldDark));
        c.Fill(tg::Circle(100, 172, 8), kRuby);
    } else {
        c.Fill(card, Vertical(0, 280, kRobeLight, kRobeDark));
        // All strips are gathered in one mask and filled once. Filling them one by one at opacity
        // 0.55 would raise a crossing to about 0.8 and show a brighter dot there.
        Mask lattice;
        for (int i = -6; i <= 12; ++i) {
            lattice = tg::Union(lattice, tg::Capsule({i * 28.0f, 0}, {i * 28.0f + 280, 280}, 3));
            lattice = tg::Union(lattice, tg::Capsule({i * 28.0f + 280, 0}, {i * 28.0f, 280}, 3));
        }
        // The strips run far past the card, so they are cut to a rounded field inside the gold
        // frame, which is drawn afterwards over the field's edge.
        c.Fill(tg::Intersect(lattice, tg::RoundedRect(14, 14, 172, 252, 10)), kGold, 0.55f);
        c.Fill(tg::RoundedRectOutline(10, 10, 180, 260, 12, 5), kGold);
    }
    return c;
}

Canvas Star() {
    Canvas c(96, 96);
    // A soft halo that fades to fully transparent at its rim, so no circle edge shows behind the
    // star.
    c.Fill(tg::Circle(48, 48, 46),
           Paint::Radial({48, 48}, 46, {{0, Hex(0xfff3b0, 0.7f)}, {1, Hex(0xfff3b0, 0.0f)}}));
    tg::Path star;
    // The control points, such as (54, 42), lie close to the centre at 48, which pulls the sides
    // inward and leaves four thin rays.
    star.MoveTo(48, 4)
        .QuadTo(54, 42, 92, 48)
        .QuadTo(54, 54, 48, 92)
        .QuadTo(42, 54, 4, 48)
        .QuadTo(42, 42, 48, 4)
        .Close();
    c.Fill(tg::Fill(star),
           Paint::Radial({48, 48}, 44,
                         {{0, Hex(0xffffff)}, {0.5f, Hex(0xfff0a0)}, {1, Hex(0xffd040)}}));
    return c;
}

Canvas Confetti() {
    // White, so the drawer tints each piece its own colour.
    Canvas c(32, 18);
    c.Fill(tg::RoundedRect(1, 1, 30, 16, 4), Hex(0xffffff));
    c.Fill(tg::RoundedRect(3, 3, 26, 5, 2.5f), Hex(0xffffff, 0.6f));
    return c;
}

Canvas Glow() {
    Canvas c(256, 256);
    // The opacity halves by 0.35 of the radius and reaches zero at the rim, so the square canvas
    // does not show.
    c.Fill(tg::Circle(128, 128, 127), Paint::Radial({128, 128}, 127,
                                                    {{0, Hex(0xffffff, 0.9f)},
                                                     {0.35f, Hex(0xffffff, 0.45f)},
                                                     {1, Hex(0xffffff, 0.0f)}}));
    return c;
}

// The table is built on the first call and kept. Its keys must match the names in
// art::kMascotParts, since DrawAll looks the parts up by those names.
const std::map<std::string, std::function<Canvas()>>& PartDrawers() {
    static const std::map<std::string, std::function<Canvas()>> drawers{
        {"Shadow", Shadow}, {"Body", Body},   {"ArmBack", Arm}, {"ArmFront", Arm},   {"Head", Head},
        {"Eyes", Eyes},     {"Beard", Beard}, {"Crown", Crown}, {"Sceptre", Sceptre}};
    return drawers;
}

}  // namespace

// An unknown name is no error: it gives a default-constructed image, which the caller has to check
// for.
engine::RgbaImage DrawPart(const std::string& name) {
    const auto& drawers = PartDrawers();
    const auto found = drawers.find(name);
    if (found == drawers.end()) return {};
    return found->second().ToImage();
}

// The part list decides which parts are drawn and in what order. A name added there without a
// drawer still gets an entry here, holding the default image.
std::vector<std::pair<std::string, engine::RgbaImage>> DrawAll() {
    std::vector<std::pair<std::string, engine::RgbaImage>> images;
    for (const auto& part : art::kMascotParts)
        images.emplace_back(art::MascotPartAsset(part.name), DrawPart(std::string(part.name)));
    images.emplace_back(std::string(art::kFanCardFaceAsset), FanCard(true).ToImage());
    images.emplace_back(std::string(art::kFanCardBackAsset), FanCard(false).ToImage());
    images.emplace_back(std::string(art::kStarAsset), Star().ToImage());
    images.emplace_back(std::string(art::kConfettiAsset), Confetti().ToImage());
    images.emplace_back(std::string(art::kGlowAsset), Glow().ToImage());
    return images;
}

}  // namespace quillory::lindrel::mascotgen
