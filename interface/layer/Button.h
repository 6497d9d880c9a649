#pragma once

#include <functional>
#include <string>

#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"

namespace quillory::lindrel::ui {

// How a button looks in each of its states: a rounded vector face by default, or a texture per
// state when `sprites` are set (a state without its own texture uses the normal one, tinted).
struct ButtonLook {
    engine::Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color pressed{0.85f, 0.85f, 0.85f, 1.0f};
    engine::Color disabled{0.6f, 0.6f, 0.6f, 0.5f};
    engine::Color label{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color disabledLabel{0.0f, 0.0f, 0.0f, 0.4f};
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;
    engine::Color outline{};
    Shadow shadow{};
    // The face shrinks to this fraction while pressed, about its centre.
    float pressedScale = 0.97f;
    struct Sprites {
        engine::TextureId normal{}, pressed{}, disabled{};
    } sprites{};
};

// A control that is tapped. A tap calls `onClick`, then presses its operation
// ("UISettingsScreen.MusicClick") through the canvas; a button that is disabled, or under a
// group that is not interactable, ignores taps but still shields what is under it.
//
// The pressed look shows for `PressedSeconds` after a tap (a tap is only known when the finger
// lifts), or while SetHeld(true) holds it.
class Button : public Element {
public:
    static constexpr float PressedSeconds = 0.12f;

    explicit Button(std::string name = {}, std::string operation = {});

    void SetOperation(std::string operation) { m_Operation = std::move(operation); }
    const std::string& Operation() const { return m_Operation; }
    std::function<void()> onClick;

    bool Enabled() const { return Interactable(); }
    void SetEnabled(bool enabled) { SetInteractable(enabled); }
    // Whether a tap would be taken now.
    bool CanPress() const { return ActiveInHierarchy() && InteractableInHierarchy(); }
    bool ShowsPressed() const { return m_Held || m_PressedTime > 0.0f; }
    void SetHeld(bool held) { m_Held = held; }

    const ButtonLook& Look() const { return m_Look; }
    void SetLook(const ButtonLook& look);
    // The button's caption, stretched over it.
    Label& Caption() { return *m_Caption; }

    // A tap as the pointer gives it; also what tests and scripts call.
    void Click();

    bool TakesPointer() const override { return true; }
    void OnTap(const engine::PointerEvent& event) override;
    void Update(float dt) override;
    double UpdateDueIn() const override;
    void Draw(DrawContext& context) const override;

private:
    std::string m_Operation;
    ButtonLook m_Look{};
    Label* m_Caption;
    bool m_Held = false;
    float m_PressedTime = 0.0f;
};

// An on/off switch: a rounded track with a round knob that slides to the side of its state
// (on at the right, or at the left when the switch is placed mirrored).
// A tap flips it, calls `onChanged` and presses its operation; disabled, it ignores taps.
class Toggle : public Element {
public:
    explicit Toggle(std::string name = {}, bool on = false);

    bool IsOn() const { return m_On; }
    // Sets the state without calling `onChanged` (a screen showing stored settings); `instant`
    // also moves the knob at once.
    void SetIsOn(bool on, bool instant = true);
    std::function<void(bool on)> onChanged;
    void SetOperation(std::string operation) { m_Operation = std::move(operation); }

    void SetColors(engine::Color off, engine::Color on, engine::Color knob) {
        m_OffColor = off;
        m_OnColor = on;
        m_KnobColor = knob;
    }
    // The knob's position: 0 at the off side, 1 at the on side (whichever side that is).
    float KnobPosition() const { return m_Knob; }

    bool TakesPointer() const override { return true; }
    void OnTap(const engine::PointerEvent& event) override;
    void Update(float dt) override;
    double UpdateDueIn() const override;
    void Draw(DrawContext& context) const override;

private:
    bool m_On;
    float m_Knob;
    std::string m_Operation;
    engine::Color m_OffColor{0.7f, 0.7f, 0.7f, 1.0f};
    engine::Color m_OnColor{0.2f, 0.6f, 0.4f, 1.0f};
    engine::Color m_KnobColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace quillory::lindrel::ui
