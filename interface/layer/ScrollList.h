#pragma once

#include <string>

#include "interface/layer/Element.h"

namespace quillory::lindrel::ui {

// A vertical list that the finger drags: its content (a child as wide as the list, pinned to
// its top) moves up and down, clipped by the list's rectangle, and coasts on after a flick.
//
// `Offset` is how far the content has moved up, in reference pixels: 0 shows its top, MaxOffset
// its bottom; it never leaves that range. The coasting speed decays to `DecelerationRate` of
// itself per second and stops at an end or below `MinSpeed`. Rows are the content's children;
// LayoutRows stacks them.
class ScrollList : public Element {
public:
    static constexpr float DefaultDecelerationRate = 0.135f;
    static constexpr float MinSpeed = 5.0f;  // reference pixels per second

    explicit ScrollList(std::string name = {});

    Element& Content() { return *m_Content; }
    const Element& Content() const { return *m_Content; }

    float ContentHeight() const { return m_Content->Rect().SizeDelta().y; }
    void SetContentHeight(float height);
    // Stacks the content's active children from the top, each `rowHeight` tall and as wide as
    // the list, `spacing` apart, with `padding` above the first and below the last, and sets
    // the content's height to fit them.
    void LayoutRows(float rowHeight, float spacing = 0.0f, float padding = 0.0f);

    float Offset() const { return m_Offset; }
    float MaxOffset() const;
    // Clamped to 0..MaxOffset; stops any coasting.
    void SetOffset(float offset);
    // Scrolls so that a content child is fully in view.
    void ScrollIntoView(const Element& row);

    float Velocity() const { return m_Velocity; }
    bool Dragging() const { return m_Dragging; }
    void SetDecelerationRate(float rate) { m_Deceleration = rate; }

    bool TakesPointer() const override { return true; }
    bool OnDragStart(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnDragEnd(const engine::PointerEvent& event) override;
    void Update(float dt) override;
    double UpdateDueIn() const override;
    std::optional<ui::Rect> ChildClip() const override { return Rect().WorldRect(); }

private:
    void Apply();
    float Viewport() const { return Rect().OwnRect().height; }

    Element* m_Content;
    float m_Offset = 0.0f;
    float m_Velocity = 0.0f;
    float m_PendingDrag = 0.0f;
    bool m_Dragging = false;
    bool m_Released = false;
    float m_Deceleration = DefaultDecelerationRate;
};

}  // namespace quillory::lindrel::ui
