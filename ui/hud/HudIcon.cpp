/*
 * Draws the HUD's pictures and the wand's burst from simple shapes. Each Draw makes a Pen, which
 * maps glyph units onto the element's rectangle and adds fans and boxes to the draw context. The
 * order of the calls matters: cut-outs are shapes in the hole colour laid over the ink, so they
 * must come after it. For the burst, Play resets the clock, Update advances it and Draw derives
 * sizes and fading from Progress.
 */
#include "ui/hud/HudIcon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "interface/layer/UiStyle.h"

namespace quillory::lindrel::ui {

namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;

// Draws in glyph units: the square of the element's rectangle spans -1..1 on both axes, y up.
class Pen {
public:
    // Half the shorter side becomes one glyph unit, so an 80 by 40 rectangle gives m_Half 20 and a
    // centred glyph square 40 wide. The context and rectangle are held by reference, so a Pen must
    // not outlive them.
    Pen(DrawContext& context, const RectTransform& rect) : m_Context(context), m_Rect(rect) {
        const ui::Rect own = rect.OwnRect();
        m_Centre = own.Center();
        m_Half = std::min(own.width, own.height) * 0.5f;
    }

    Vec2 Map(Vec2 unit) const {
        return m_Rect.LocalToWorld().Apply(
            {m_Centre.x + unit.x * m_Half, m_Centre.y + unit.y * m_Half});
    }

    // A convex polygon, or one that every point sees from the first (a star from its centre).
    void Fan(const std::vector<Vec2>& unitPoints, engine::Color color) {
        engine::FanDraw fan;
        fan.points.reserve(unitPoints.size());
        for (Vec2 p : unitPoints) fan.points.push_back(Map(p));
        fan.color = WithAlpha(color, m_Context.alpha);
        m_Context.Add(std::move(fan));
    }

    void Circle(Vec2 centre, float radius, engine::Color color, int segments = 28) {
        std::vector<Vec2> points{centre};
        // The last step repeats the first rim point to close the circle, so 28 segments give 30
        // points with the centre.
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
            points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
        }
        Fan(points, color);
    }

    // A thick straight stroke with square ends.
    void Segment(Vec2 a, Vec2 b, float thickness, engine::Color color) {
        // Takes half the thickness at right angles to the stroke. From (0, 0) to (1, 0) with
        // thickness 0.2, n is (0, 0.1) and the quad spans y -0.1 to 0.1. A zero length returns
        // early, as it has no direction and would divide by zero.
        const Vec2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length <= 0.0f) return;
        const Vec2 n{-d.y / length * thickness * 0.5f, d.x / length * thickness * 0.5f};
        Fan({a + n, b + n, b - n, a - n}, color);
    }

    // A thick arc from `fromDeg` to `toDeg` (counter-clockwise when toDeg > fromDeg).
    void Arc(Vec2 centre, float radius, float thickness, float fromDeg, float toDeg,
             engine::Color color) {
        // About one slice per 12 degrees, at least 4: a half turn gets 15, while 70 degrees gets 5
        // slices of 14. The slices are separate quads because a bent band is in general neither
        // convex nor visible from its first point, which Fan needs. The sign of the sweep is kept,
        // so 90 to -90 runs clockwise.
        const int steps = std::max(4, static_cast<int>(std::abs(toDeg - fromDeg) / 12.0f));
        const float inner = radius - thickness * 0.5f, outer = radius + thickness * 0.5f;
        for (int i = 0; i < steps; ++i) {
            const float a0 = (fromDeg + (toDeg - fromDeg) * i / steps) * DegToRad;
            const float a1 = (fromDeg + (toDeg - fromDeg) * (i + 1) / steps) * DegToRad;
            const Vec2 u0{std::cos(a0), std::sin(a0)}, u1{std::cos(a1), std::sin(a1)};
            Fan({centre + u0 * inner, centre + u0 * outer, centre + u1 * outer,
                 centre + u1 * inner},
                color);
        }
    }

    void Box(Vec2 min, Vec2 max, float radius, engine::Color color) {
        // Mapping may swap the corners, as under a negative scale, so minimum and maximum are
        // sorted again. The result is upright in world space; TurnedRect is the one for tilted
        // shapes.
        const Vec2 a = Map(min), b = Map(max);
        const ui::Rect world = ui::Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                                                    {std::max(a.x, b.x), std::max(a.y, b.y)});
        // The radius comes in glyph units and is brought to world size here: 0.11 with m_Half 20
        // and a scale of 2 is 4.4.
        m_Context.Add(engine::RectDraw{world.ToCentered(), radius * m_Half * m_Rect.WorldScale().y,
                                       WithAlpha(color, m_Context.alpha)});
    }

    void Star(Vec2 centre, float outer, float inner, engine::Color color, float turnDeg = 90.0f) {
        std::vector<Vec2> points{centre};
        // Eleven rim points 36 degrees apart alternate outer and inner radius; the last falls on
        // the first and closes the star. The default turn of 90 puts a tip at the top.
        for (int i = 0; i <= 10; ++i) {
            const float r = i % 2 == 0 ? outer : inner;
            const float a = (turnDeg + 36.0f * static_cast<float>(i)) * DegToRad;
            points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
        }
        Fan(points, color);
    }

    // A card-like rectangle turned by `deg` about `centre`.
    void TurnedRect(Vec2 centre, Vec2 size, float deg, engine::Color color) {
        const float c = std::cos(deg * DegToRad), s = std::sin(deg * DegToRad);
        auto at = [&](float x, float y) {
            return Vec2{centre.x + x * c - y * s, centre.y + x * s + y * c};
        };
        const float hx = size.x * 0.5f, hy = size.y * 0.5f;
        Fan({at(-hx, -hy), at(hx, -hy), at(hx, hy), at(-hx, hy)}, color);
    }

private:
    DrawContext& m_Context;
    const RectTransform& m_Rect;
    Vec2 m_Centre{};
    float m_Half = 0.0f;
};

}  // namespace

HudIcon::HudIcon(std::string name, HudGlyph glyph, engine::Color color, engine::Color holeColor)
    : Element(std::move(name)),
      m_Glyph(glyph),
      m_Color(color),
      m_HoleColor(holeColor),
      m_DisabledColor(style::DisabledInk) {}

void HudIcon::Draw(DrawContext& context) const {
    Pen pen(context, Rect());
    // The disabled colour replaces the ink alone; cut-outs keep the hole colour, and Coin uses
    // neither.
    const engine::Color ink = InteractableInHierarchy() ? m_Color : m_DisabledColor;
    const engine::Color hole = m_HoleColor;
    switch (m_Glyph) {
        case HudGlyph::Undo:
            // A U-turn: the arrow leaves to the left along the top and the stroke comes round
            // from the bottom on the right.
            pen.Fan({{-0.86f, 0.36f}, {-0.34f, 0.80f}, {-0.34f, -0.08f}}, ink);
            pen.Segment({-0.36f, 0.36f}, {0.12f, 0.36f}, 0.24f, ink);
            // Centre y -0.10 with radius 0.46 puts the ends at 0.36 and -0.56, the heights of the
            // two straight strokes, so the turn joins them without a step.
            pen.Arc({0.12f, -0.10f}, 0.46f, 0.24f, 90.0f, -90.0f, ink);
            pen.Segment({0.13f, -0.56f}, {-0.46f, -0.56f}, 0.24f, ink);
            break;
        case HudGlyph::Hint:
            pen.Circle({0.0f, 0.22f}, 0.56f, ink);
            pen.Box({-0.30f, -0.52f}, {0.30f, -0.12f}, 0.08f, ink);
            pen.Box({-0.24f, -0.80f}, {0.24f, -0.60f}, 0.08f, ink);
            // The filament's glint, cut out of the glass.
            pen.Arc({0.0f, 0.22f}, 0.34f, 0.10f, 100.0f, 170.0f, hole);
            break;
        case HudGlyph::Wand:
            pen.Segment({-0.74f, -0.74f}, {0.18f, 0.18f}, 0.22f, ink);
            pen.Segment({-0.74f, -0.74f}, {-0.48f, -0.48f}, 0.22f, WithAlpha(ink, 0.55f));
            pen.Star({0.40f, 0.40f}, 0.50f, 0.21f, ink);
            pen.Circle({-0.36f, 0.62f}, 0.09f, ink);
            pen.Circle({0.70f, -0.30f}, 0.07f, ink);
            break;
        case HudGlyph::Menu:
            for (float y : {0.52f, 0.0f, -0.52f})
                pen.Box({-0.74f, y - 0.11f}, {0.74f, y + 0.11f}, 0.11f, ink);
            break;
        case HudGlyph::Shop:
            pen.Arc({0.0f, 0.26f}, 0.34f, 0.14f, 0.0f, 180.0f, ink);
            pen.Box({-0.70f, -0.78f}, {0.70f, 0.26f}, 0.14f, ink);
            pen.Circle({-0.34f, 0.02f}, 0.08f, hole);
            pen.Circle({0.34f, 0.02f}, 0.08f, hole);
            break;
        case HudGlyph::Settings: {
            // Teeth reach from 0.40 to 0.86, and the disc of 0.62 drawn next covers their roots,
            // leaving 0.24 showing.
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * 45.0f * DegToRad;
                const Vec2 u{std::cos(a), std::sin(a)};
                pen.Segment(u * 0.40f, u * 0.86f, 0.30f, ink);
            }
            pen.Circle({0.0f, 0.0f}, 0.62f, ink, 32);
            pen.Circle({0.0f, 0.0f}, 0.26f, hole);
            break;
        }
        case HudGlyph::Goals:
            pen.Arc({0.0f, 0.0f}, 0.70f, 0.20f, 0.0f, 360.0f, ink);
            pen.Arc({0.0f, 0.0f}, 0.38f, 0.18f, 0.0f, 360.0f, ink);
            pen.Circle({0.0f, 0.0f}, 0.12f, ink);
            break;
        case HudGlyph::Daily:
            pen.Box({-0.78f, -0.74f}, {0.78f, 0.58f}, 0.16f, ink);
            pen.Box({-0.62f, -0.60f}, {0.62f, 0.22f}, 0.06f, hole);
            for (float x : {-0.38f, 0.38f})
                pen.Box({x - 0.09f, 0.42f}, {x + 0.09f, 0.86f}, 0.09f, ink);
            for (int row = 0; row < 2; ++row) {
                for (int col = 0; col < 3; ++col) {
                    const Vec2 c{-0.36f + 0.36f * col, 0.0f - 0.36f * row};
                    pen.Box({c.x - 0.11f, c.y - 0.11f}, {c.x + 0.11f, c.y + 0.11f}, 0.03f, ink);
                }
            }
            break;
        case HudGlyph::Score:
            pen.Star({0.0f, 0.04f}, 0.92f, 0.40f, ink);
            break;
        case HudGlyph::Moves:
            pen.TurnedRect({-0.20f, 0.02f}, {0.86f, 1.24f}, 14.0f, WithAlpha(ink, 0.55f));
            pen.TurnedRect({0.20f, -0.02f}, {0.86f, 1.24f}, -10.0f, ink);
            // Same centre and turn as the card beneath it but 0.24 smaller each way, so an ink
            // border of 0.12 remains.
            pen.TurnedRect({0.20f, -0.02f}, {0.62f, 1.00f}, -10.0f, hole);
            pen.Star({0.21f, -0.02f}, 0.24f, 0.10f, ink);
            break;
        case HudGlyph::Time:
            pen.Arc({0.0f, 0.0f}, 0.72f, 0.18f, 0.0f, 360.0f, ink);
            pen.Segment({0.0f, -0.06f}, {0.0f, 0.48f}, 0.16f, ink);
            pen.Segment({-0.06f, 0.0f}, {0.36f, 0.0f}, 0.16f, ink);
            pen.Circle({0.0f, 0.0f}, 0.12f, ink);
            break;
        case HudGlyph::Coin:
            // The darker disc sits lower and reaches y -0.95 against -0.84 for the one over it, so
            // a rim shows along the bottom but not at the top.
            pen.Circle({0.0f, -0.05f}, 0.90f, style::GoldDeep, 32);
            pen.Circle({0.0f, 0.04f}, 0.88f, style::Gold, 32);
            pen.Arc({0.0f, 0.04f}, 0.62f, 0.10f, 0.0f, 360.0f, style::Hex(0xF6D27A));
            pen.Star({0.0f, 0.04f}, 0.40f, 0.17f, style::Hex(0xB9822A));
            break;
    }
}

// Restarts a burst already in progress. The floor of 0.01 gives a short play even for 0 or a
// negative value.
void HudSparkle::Play(float seconds) {
    m_Length = std::max(seconds, 0.01f);
    m_Time = 0.0f;
}

void HudSparkle::Update(float dt) {
    if (m_Time < m_Length) m_Time += dt;
}

void HudSparkle::Draw(DrawContext& context) const {
    if (!Playing()) return;
    Pen pen(context, Rect());
    const float t = Progress();
    // Eases out: fast at first, settling as it fades.
    const float spread = 1.0f - (1.0f - t) * (1.0f - t);
    // Halfway through, t 0.5 gives spread 0.75 and fade 0.5; the ring's radius is then 0.25 + 0.65
    // * 0.75, about 0.74.
    const float fade = 1.0f - t;
    pen.Arc({0.0f, 0.0f}, 0.25f + 0.65f * spread, 0.10f * fade + 0.02f, 0.0f, 360.0f,
            style::Hex(0xFFE8A3, 0.85f * fade));
    // Eight stars start 22.5 degrees off the axes, alternating large gold with small white. Their
    // centres travel from 0.2 to 0.95.
    for (int i = 0; i < 8; ++i) {
        const float a = (22.5f + 45.0f * static_cast<float>(i)) * DegToRad;
        const float r = 0.2f + 0.75f * spread;
        const float size = (i % 2 == 0 ? 0.22f : 0.15f) * (0.6f + 0.4f * fade);
        pen.Star({r * std::cos(a), r * std::sin(a)}, size, size * 0.42f,
                 WithAlpha(i % 2 == 0 ? style::Gold : style::Hex(0xFFFFFF), fade));
    }
    pen.Circle({0.0f, 0.0f}, 0.22f * fade, style::Hex(0xFFF6D8, fade));
}

}  // namespace quillory::lindrel::ui
