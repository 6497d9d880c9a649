/*
 * Builds a coin and a film badge from nested panels, derives a gold button look from the secondary
 * one, and paints the done mark straight into the draw context. The coin and the badge are added
 * to the parent passed in, and the returned reference lets the caller place them. The mark reads
 * its own rectangle at each draw instead, so it follows any later change of size.
 */
#include "ui/goals/GoalWidgets.h"

#include <algorithm>
#include <cmath>

#include "interface/layer/Panel.h"
#include "interface/layer/UiStyle.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel::goalwidgets {

using namespace ui::style;

ui::Element& AddCoin(ui::Element& parent, float size) {
    // A radius of half the size makes the square panel a disc. The face's radius is 3 smaller to
    // match its inset: for a 40 pixel coin, 20 outside and 17 inside.
    auto& coin = parent.Add<ui::Panel>("Coin", GoldDeep, size * 0.5f);
    auto& face = coin.Add<ui::Panel>("Face", Gold, size * 0.5f - 3.0f);
    face.Rect().Stretch({0, 0}, {1, 1}, 3, 4, 3, 2);
    auto& shine = face.Add<ui::Panel>("Shine", Hex(0xF6D27A), size * 0.18f);
    shine.Rect().Stretch({0.3f, 0.3f}, {0.7f, 0.7f});
    return coin;
}

ui::Element& AddFilmBadge(ui::Element& parent, float size) {
    auto& badge = parent.Add<ui::Panel>("WatchAdIcon", Ink, size * 0.5f);
    auto& play = screens::AddText(badge, "Play", size * 0.46f, Gold);
    play.Rect().Stretch({0, 0}, {1, 1}, size * 0.1f, 2, 0, 0);
    play.SetText("\xE2\x96\xB6");
    return badge;
}

ui::ButtonLook GoldButton() {
    // Starts from the secondary look, so whatever is not overwritten below follows a change of
    // that style.
    ui::ButtonLook look = SecondaryButton();
    look.normal = Gold;
    look.pressed = Hex(0xC99130);
    look.label = OnGold;
    look.outlineWidth = 0.0f;
    return look;
}

void DoneMark::Draw(ui::DrawContext& context) const {
    const ui::Rect world = Rect().WorldRect();
    const float side = std::min(world.width, world.height);
    // An empty rectangle stops here; with side 0 both ends of a stroke would coincide and its
    // length, a divisor below, would be 0.
    if (side <= 0.0f) return;
    const ui::Vec2 centre = world.Center();
    context.Add(engine::RectDraw{
        {centre, {side, side}}, side * 0.5f, ui::WithAlpha(Accent, context.alpha)});
    // The tick: two thick strokes meeting at its lowest point.
    const float thick = side * 0.055f;
    // Makes a stroke a four-cornered fan around the line from a to b. The normal n has length
    // thick and is applied to both sides, so a stroke is twice that wide: 11 for a side of 100.
    // Points are relative to the disc's centre.
    auto stroke = [&](ui::Vec2 a, ui::Vec2 b) {
        const ui::Vec2 d{b.x - a.x, b.y - a.y};
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const ui::Vec2 n{-d.y / length * thick, d.x / length * thick};
        engine::FanDraw fan;
        fan.position = centre;
        fan.points = {{a.x + n.x, a.y + n.y},
                      {b.x + n.x, b.y + n.y},
                      {b.x - n.x, b.y - n.y},
                      {a.x - n.x, a.y - n.y}};
        fan.color = ui::WithAlpha(OnAccent, context.alpha);
        context.Add(std::move(fan));
    };
    // For a side of 100 the tick runs from (-26, 0) down to (-7, -18) and up to (27, 22), within
    // the disc's radius of 50.
    const ui::Vec2 low{-side * 0.07f, -side * 0.18f};
    stroke({-side * 0.26f, 0.0f}, low);
    stroke(low, {side * 0.27f, side * 0.22f});
}

}  // namespace quillory::lindrel::goalwidgets
