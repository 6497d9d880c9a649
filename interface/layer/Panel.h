#pragma once

#include <functional>
#include <string>

#include "interface/layer/Element.h"

namespace quillory::lindrel::ui {

// A soft drop shadow under a panel: the panel's shape moved by `offset` and grown by `spread`
// on every side, in reference pixels, drawn in `color` in a few fading rings.
struct Shadow {
    Vec2 offset{0.0f, -6.0f};
    float spread = 10.0f;
    engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
};

// A vector panel with rounded corners, an optional outline and shadow; no texture.
class Panel : public Element {
public:
    explicit Panel(std::string name = {}, engine::Color color = {}, float cornerRadius = 0.0f)
        : Element(std::move(name)), m_Color(color), m_CornerRadius(cornerRadius) {}

    engine::Color Color() const { return m_Color; }
    void SetColor(engine::Color color) { m_Color = color; }
    float CornerRadius() const { return m_CornerRadius; }
    void SetCornerRadius(float radius) { m_CornerRadius = radius; }
    // `width` in reference pixels; 0 draws none.
    void SetOutline(float width, engine::Color color) {
        m_OutlineWidth = width;
        m_OutlineColor = color;
    }
    void SetShadow(Shadow shadow) { m_Shadow = shadow; }

    void Draw(DrawContext& context) const override;

private:
    engine::Color m_Color;
    float m_CornerRadius;
    float m_OutlineWidth = 0.0f;
    engine::Color m_OutlineColor{};
    Shadow m_Shadow{};
};

// Draws a rounded rectangle of an element's own-space rectangle, with the shadow and outline of
// the panel style, under the canvas alpha; shared by panels, buttons and bars.
void DrawRoundedBox(DrawContext& context, const RectTransform& rect, const ui::Rect& own,
                    float cornerRadius, engine::Color fill, float outlineWidth = 0.0f,
                    engine::Color outline = {}, const Shadow* shadow = nullptr);

// A horizontal bar showing `Value` (0..1) as a rounded fill over a rounded track, growing from
// the left, or from the right when the bar is placed mirrored.
class ProgressBar : public Element {
public:
    explicit ProgressBar(std::string name = {}) : Element(std::move(name)) {}

    float Value() const { return m_Value; }
    // Clamped to 0..1.
    void SetValue(float value);
    void SetColors(engine::Color track, engine::Color fill) {
        m_Track = track;
        m_Fill = fill;
    }
    // Insets the fill inside the track, reference pixels.
    void SetFillInset(float inset) { m_Inset = inset; }

    void Draw(DrawContext& context) const override;

private:
    float m_Value = 0.0f;
    float m_Inset = 0.0f;
    engine::Color m_Track{0.0f, 0.0f, 0.0f, 0.25f};
    engine::Color m_Fill{1.0f, 1.0f, 1.0f, 1.0f};
};

// The dimmed full-screen layer behind a modal window. It takes every tap so that nothing under
// it is reached; a tap calls `onTap` and presses the operation (the window's "Backdrop"
// control), unless it is not interactable (a backdrop held off for a while after opening).
class Backdrop : public Element {
public:
    explicit Backdrop(std::string name = "Backdrop", engine::Color color = {0, 0, 0, 0.5f});

    void SetColor(engine::Color color) { m_Color = color; }
    engine::Color Color() const { return m_Color; }
    void SetOperation(std::string operation) { m_Operation = std::move(operation); }
    std::function<void()> onTap;

    bool TakesPointer() const override { return true; }
    void OnTap(const engine::PointerEvent& event) override;
    void Draw(DrawContext& context) const override;

private:
    engine::Color m_Color;
    std::string m_Operation;
};

}  // namespace quillory::lindrel::ui
