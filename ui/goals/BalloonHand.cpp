#include "ui/goals/BalloonHand.h"

#include <cmath>

#include "interface/layer/Canvas.h"
#include "interface/layer/UiStyle.h"
#include "ui/goals/HudGoalsButton.h"

namespace quillory::lindrel {

namespace {

constexpr engine::Color Skin = ui::style::Hex(0xF7D7B5);
constexpr engine::Color SkinLine = ui::style::Hex(0x8A5A3C);
constexpr engine::Color Cuff = ui::style::Hex(0x3F7FBF);
// How far and how fast the hand bobs: reference pixels, cycles per second.
constexpr float BobPixels = 14.0f;
constexpr float BobRate = 1.4f;

}  // namespace

BalloonHand::BalloonHand(std::string name) : Element(std::move(name)) {
    SetBlocksPointer(false);
    Rect().SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // The fingertip is the pivot: the hand stands on the point it is placed at.
    Rect().SetPivot({0.5f, 0.0f});
    Rect().SetSizeDelta({Width, Height});
}

ui::Vec2 BalloonHand::Tip() const {
    const ui::Rect world = Rect().WorldRect();
    if (!m_Sideways) return {world.Center().x, world.Bottom()};
    return {Rect().Mirrored() ? world.Right() : world.Left(), world.Center().y};
}

void BalloonHand::Update(float dt) {
    m_Time += dt;
    Place();
}

void BalloonHand::Place() {
    const ui::Canvas* canvas = GetCanvas();
    if (canvas == nullptr || canvas->ScreenSize() == m_Screen) return;
    m_Screen = canvas->ScreenSize();
    if (m_Screen.x <= 0.0f || m_Screen.y <= 0.0f) return;
    m_Target = HudGoalsButtonRect(m_Screen);
    m_Sideways = m_Screen.x > m_Screen.y;
    // From the screen's bottom-left corner, in the canvas's reference pixels; the pivot is the
    // fingertip.
    const float scale = canvas->ScaleFactor();
    if (m_Sideways) {
        Rect().SetPivot({0.0f, 0.5f});
        Rect().SetSizeDelta({Height, Width});
        Rect().SetAnchoredPosition({m_Target.Right() / scale + Gap, m_Target.Center().y / scale});
    } else {
        Rect().SetPivot({0.5f, 0.0f});
        Rect().SetSizeDelta({Width, Height});
        Rect().SetAnchoredPosition({m_Target.Center().x / scale, m_Target.Top() / scale + Gap});
    }
}

void BalloonHand::Draw(ui::DrawContext& context) const {
    const ui::Rect world = Rect().WorldRect();
    if (world.width <= 0.0f) return;
    // The hand's own axes: `across` its width, `along` from the fingertip to the sleeve.
    const float across = m_Sideways ? world.height : world.width;
    const float along = m_Sideways ? world.width : world.height;
    // Away from the button and back: the tip never comes nearer than its gap.
    const float lift = BobPixels * 0.5f * (1.0f - std::cos(m_Time * BobRate * 2.0f * 3.14159265f)) *
                       (along / Height);
    const bool fromRight = m_Sideways && Rect().Mirrored();
    // A part of the hand in the hand's own square: x across from its left (from its top,
    // sideways), y along from the tip, both 0..1.
    auto part = [&](float x0, float y0, float x1, float y1, float radius, engine::Color color) {
        ui::Rect r;
        if (!m_Sideways) {
            r = {world.x + x0 * across, world.y + lift + y0 * along, (x1 - x0) * across,
                 (y1 - y0) * along};
        } else {
            const float left =
                fromRight ? world.Right() - lift - y1 * along : world.x + lift + y0 * along;
            r = {left, world.Top() - x1 * across, (y1 - y0) * along, (x1 - x0) * across};
        }
        context.Add(
            engine::RectDraw{r.ToCentered(), radius * across, ui::WithAlpha(color, context.alpha)});
    };
    const float line = 0.045f;
    // Each part is drawn as its outline and then its face, so the hand reads on any background.
    auto outlined = [&](float x0, float y0, float x1, float y1, float radius, engine::Color face) {
        part(x0 - line, y0 - line * 0.7f, x1 + line, y1 + line * 0.7f, radius + line, SkinLine);
        part(x0, y0, x1, y1, radius, face);
    };
    outlined(0.20f, 0.80f, 0.80f, 1.00f, 0.06f, Cuff);  // the sleeve
    outlined(0.14f, 0.36f, 0.86f, 0.82f, 0.16f, Skin);  // the back of the hand
    outlined(0.10f, 0.50f, 0.28f, 0.72f, 0.09f, Skin);  // the thumb
    outlined(0.52f, 0.28f, 0.68f, 0.44f, 0.08f, Skin);  // two folded fingers
    outlined(0.68f, 0.30f, 0.84f, 0.46f, 0.08f, Skin);
    outlined(0.34f, 0.02f, 0.52f, 0.50f, 0.09f, Skin);  // the pointing finger
    part(0.36f, 0.36f, 0.50f, 0.52f, 0.07f, Skin);      // where it joins the hand
}

}  // namespace quillory::lindrel
