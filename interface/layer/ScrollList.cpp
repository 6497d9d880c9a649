/*
 * Scrolls a column of rows by moving one content element that hangs from the top edge. The offset
 * is the distance scrolled down from the top, kept between 0 and MaxOffset. Dragging changes it
 * directly while Update measures the speed; on release Update lets the list coast until it slows
 * down or meets an end. SetOffset cancels any coasting.
 */
#include "interface/layer/ScrollList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillory::lindrel::ui {

ScrollList::ScrollList(std::string name) : Element(std::move(name)) {
    m_Content = &Add<Element>("Content");
    RectTransform& rt = m_Content->Rect();
    rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot on the top edge, a change of height grows the content downwards and the rows
    // keep their places.
    rt.SetPivot({0.5f, 1.0f});
    rt.SetSizeDelta({0.0f, 0.0f});
    rt.SetAnchoredPosition({0.0f, 0.0f});
}

void ScrollList::SetContentHeight(float height) {
    m_Content->Rect().SetSizeDelta({0.0f, std::max(height, 0.0f)});
    // Clamps the offset again, since shorter content may no longer reach it; this also ends a
    // coast.
    SetOffset(m_Offset);
}

void ScrollList::LayoutRows(float rowHeight, float spacing, float padding) {
    float y = padding;
    bool first = true;
    for (const auto& row : m_Content->Children()) {
        // Inactive rows take neither height nor spacing. Three active rows of 40 with spacing 10
        // and padding 5 start at 5, 55 and 105, and the content is 145 + 5 = 150 high.
        if (!row->ActiveSelf()) continue;
        if (!first) y += spacing;
        first = false;
        RectTransform& rt = row->Rect();
        rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rt.SetPivot({0.5f, 1.0f});
        rt.SetSizeDelta({0.0f, rowHeight});
        rt.SetAnchoredPosition({0.0f, -y});
        y += rowHeight;
    }
    SetContentHeight(y + padding);
}

float ScrollList::MaxOffset() const {
    // Content shorter than the viewport gives 0, which also keeps the bounds of the clamps in
    // order.
    return std::max(0.0f, ContentHeight() - Viewport());
}

void ScrollList::SetOffset(float offset) {
    m_Offset = std::clamp(offset, 0.0f, MaxOffset());
    m_Velocity = 0.0f;
    m_Released = false;
    Apply();
}

void ScrollList::ScrollIntoView(const Element& row) {
    const ui::Rect r = row.Rect().LocalRect();  // in the content's own space, top at 0
    // The row has to be a direct child of the content, as its rectangle is relative to its parent.
    // A row from 55 to 95 in a viewport of 60 at offset 0 scrolls to 95 - 60 = 35.
    const float top = -r.Top();
    const float bottom = -r.Bottom();
    if (top < m_Offset) {
        SetOffset(top);
    } else if (bottom > m_Offset + Viewport()) {
        SetOffset(bottom - Viewport());
    }
}

void ScrollList::Apply() {
    m_Content->Rect().SetAnchoredPosition({0.0f, m_Offset});
}

bool ScrollList::OnDragStart(const engine::PointerEvent&) {
    if (!InteractableInHierarchy()) return false;
    m_Dragging = true;
    m_Released = false;
    m_Velocity = 0.0f;
    m_PendingDrag = 0.0f;
    return true;
}

void ScrollList::OnDrag(const engine::PointerEvent& event) {
    if (!m_Dragging) return;
    // The content follows the finger one to one; world y grows upwards, as the offset does.
    const float scale = Rect().WorldScale().y;
    const float delta = scale > 0.0f ? event.worldDelta.y / scale : 0.0f;
    const float before = m_Offset;
    m_Offset = std::clamp(m_Offset + delta, 0.0f, MaxOffset());
    // Only movement that survived the clamp counts, so pulling against an end builds up no speed.
    m_PendingDrag += m_Offset - before;
    Apply();
}

void ScrollList::OnDragEnd(const engine::PointerEvent& event) {
    if (!m_Dragging) return;
    m_Dragging = false;
    // A cancelled drag (the finger was lost) does not flick.
    m_Released = !event.gesture.cancelled;
    if (!m_Released) m_Velocity = 0.0f;
}

double ScrollList::UpdateDueIn() const {
    return m_Dragging || m_Released ? 0.0 : std::numeric_limits<double>::infinity();
}

void ScrollList::Update(float dt) {
    if (dt <= 0.0f) return;
    if (m_Dragging) {
        // The flick speed is a running average of the last frames' movement, so one uneven frame
        // does not decide it.
        const float instant = m_PendingDrag / dt;
        // A 0.016 s frame moves the average 16% of the way, and frames of 0.1 s or more replace
        // it. A finger held still feeds in zeros, so the flick fades before release.
        m_Velocity += (instant - m_Velocity) * std::min(1.0f, dt * 10.0f);
        m_PendingDrag = 0.0f;
        return;
    }
    if (!m_Released) return;
    if (std::fabs(m_Velocity) < MinSpeed) {
        m_Velocity = 0.0f;
        m_Released = false;
        return;
    }
    const float next = m_Offset + m_Velocity * dt;
    m_Offset = std::clamp(next, 0.0f, MaxOffset());
    if (m_Offset != next) {
        m_Velocity = 0.0f;  // an end stops the coasting at once
        m_Released = false;
    } else {
        // Raising the factor to dt makes the speed lost per second independent of the frame rate.
        m_Velocity *= std::pow(m_Deceleration, dt);
    }
    Apply();
}

}  // namespace quillory::lindrel::ui
