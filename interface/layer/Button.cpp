/*
 * Handles and draws two controls that are tapped: a button and an on/off toggle. A tap that passes
 * the checks changes the control's own state first, then runs its callback, then hands its
 * operation, if it has one, to the canvas. The button keeps a countdown for its pressed look, the
 * toggle a knob position from 0 to 1 that trails its on state. Update moves these, UpdateDueIn
 * tells how soon that is needed, and Draw only reads them.
 */
#include "interface/layer/Button.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "interface/layer/Canvas.h"

namespace quillory::lindrel::ui {

Button::Button(std::string name, std::string operation)
    : Element(std::move(name)), m_Operation(std::move(operation)) {
    m_Caption = &Add<Label>("Label");
    m_Caption->Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, 16.0f, 4.0f, 16.0f, 4.0f);
    m_Caption->SetBestFit(true);
    m_Caption->SetWrap(false);
    // The caption lies over the face, so if it blocked the pointer it would take the taps meant
    // for the button.
    m_Caption->SetBlocksPointer(false);
}

void Button::SetLook(const ButtonLook& look) {
    m_Look = look;
    m_Caption->SetColor(look.label);
}

void Button::Click() {
    if (!CanPress()) return;
    m_PressedTime = PressedSeconds;
    // m_Operation is read after this call, so the button must outlive its own onClick.
    if (onClick) onClick();
    if (!m_Operation.empty()) {
        if (Canvas* canvas = GetCanvas()) canvas->PressOperation(m_Operation);
    }
}

void Button::OnTap(const engine::PointerEvent&) {
    Click();
}

// The pressed look ends on its own; the caption follows a state that others change.
double Button::UpdateDueIn() const {
    // Returns the whole time left rather than 0: the pressed look stays the same until it ends, so
    // one update at that moment is enough.
    return m_PressedTime > 0.0f ? static_cast<double>(m_PressedTime)
                                : std::numeric_limits<double>::infinity();
}

void Button::Update(float dt) {
    m_PressedTime = std::max(0.0f, m_PressedTime - dt);
    // The caption follows the state without the screen having to set it.
    m_Caption->SetColor(InteractableInHierarchy() ? m_Look.label : m_Look.disabledLabel);
}

void Button::Draw(DrawContext& context) const {
    const bool enabled = InteractableInHierarchy();
    // A button disabled during a press shows its disabled look at once.
    const bool pressed = enabled && ShowsPressed();
    ui::Rect face = Rect().OwnRect();
    if (pressed && m_Look.pressedScale != 1.0f) {
        const Vec2 c = face.Center();
        // Shrinks about the centre: a face from 0 to 100 at a scale of 0.9 runs from 5 to 95.
        face = {c.x - face.width * 0.5f * m_Look.pressedScale,
                c.y - face.height * 0.5f * m_Look.pressedScale, face.width * m_Look.pressedScale,
                face.height * m_Look.pressedScale};
    }
    const engine::Color tint = !enabled  ? m_Look.disabled
                               : pressed ? m_Look.pressed
                                         : m_Look.normal;

    const auto& sprites = m_Look.sprites;
    engine::TextureId texture = sprites.normal;
    engine::Color spriteTint = tint;
    // A sprite made for the state keeps its own colours under a white tint; without one, the
    // normal sprite is tinted with the state's colour.
    if (!enabled && sprites.disabled) {
        texture = sprites.disabled;
        spriteTint = {1, 1, 1, 1};
    } else if (pressed && sprites.pressed) {
        texture = sprites.pressed;
        spriteTint = {1, 1, 1, 1};
    }
    if (texture) {
        const Vec2 scale = Rect().WorldScale();
        engine::SpriteDraw sprite;
        sprite.texture = texture;
        sprite.position = Rect().LocalToWorld().Apply(face.Center());
        // Size takes only the world scale, because the rotation is passed separately.
        sprite.size = {face.width * scale.x, face.height * scale.y};
        sprite.rotation = Rect().WorldRotation();
        sprite.tint = WithAlpha(spriteTint, context.alpha);
        context.Add(sprite);
        return;
    }
    // A pressed face sits on a shorter shadow, as if pushed towards the page.
    Shadow shadow = m_Look.shadow;
    // This changes a local copy, so the look's shadow does not shrink further with each draw.
    if (pressed) {
        shadow.offset = shadow.offset * 0.4f;
        shadow.spread *= 0.6f;
    }
    if (!enabled) shadow.color.a *= 0.4f;
    DrawRoundedBox(context, Rect(), face, m_Look.cornerRadius, tint, m_Look.outlineWidth,
                   m_Look.outline, &shadow);
}

Toggle::Toggle(std::string name, bool on)
    : Element(std::move(name)), m_On(on), m_Knob(on ? 1.0f : 0.0f) {}

void Toggle::SetIsOn(bool on, bool instant) {
    // Does not call onChanged; only a tap does. Unless instant, the knob is left for Update to
    // move.
    m_On = on;
    if (instant) m_Knob = on ? 1.0f : 0.0f;
}

void Toggle::OnTap(const engine::PointerEvent&) {
    if (!ActiveInHierarchy() || !InteractableInHierarchy()) return;
    m_On = !m_On;
    if (onChanged) onChanged(m_On);
    if (!m_Operation.empty()) {
        if (Canvas* canvas = GetCanvas()) canvas->PressOperation(m_Operation);
    }
}

double Toggle::UpdateDueIn() const {
    // The exact comparison works because Update clamps the knob to the target itself, not merely
    // near it.
    return m_Knob != (m_On ? 1.0f : 0.0f) ? 0.0 : std::numeric_limits<double>::infinity();
}

void Toggle::Update(float dt) {
    // The knob eases over about a fifth of a second, independent of the frame rate.
    const float target = m_On ? 1.0f : 0.0f;
    const float step = dt / 0.18f;
    // With dt at 0.09 the step is 0.5, so a knob at 0.7 heading for 1 would reach 1.2 and is held
    // at 1.
    m_Knob = m_Knob < target ? std::min(target, m_Knob + step) : std::max(target, m_Knob - step);
}

void Toggle::Draw(DrawContext& context) const {
    const ui::Rect own = Rect().OwnRect();
    const bool enabled = InteractableInHierarchy();
    // Blended by the knob's position, not m_On, so the colour changes along with the slide.
    engine::Color track = Lerp(m_OffColor, m_OnColor, m_Knob);
    if (!enabled) track.a *= 0.45f;
    const float radius = own.height * 0.5f;
    DrawRoundedBox(context, Rect(), own, radius, track);
    const float inset = own.height * 0.1f;
    const float knob = own.height - 2.0f * inset;
    // On a 100 by 50 track the inset is 5, the knob 40 and the travel 50, so the knob's left edge
    // runs from 5 to 55 and leaves 5 free at either end.
    const float travel = own.width - 2.0f * inset - knob;
    // The "on" side is the row's end: the right, or the left when mirrored.
    const float along = Rect().Mirrored() ? 1.0f - m_Knob : m_Knob;
    const ui::Rect k{own.x + inset + travel * along, own.y + inset, knob, knob};
    Shadow shadow{{0.0f, -1.5f}, 3.0f, {0.0f, 0.0f, 0.0f, enabled ? 0.25f : 0.1f}};
    DrawRoundedBox(context, Rect(), k, knob * 0.5f, m_KnobColor, 0.0f, {}, &shadow);
}

}  // namespace quillory::lindrel::ui
