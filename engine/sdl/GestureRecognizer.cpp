/*
 * Follows one pointer from press to release and appends the resulting gestures to the caller's
 * vector. Feed is a small state machine over m_Pressed and m_Dragging: Down records the press,
 * Move may turn it into a drag, and Up or Cancel ends it. Reports that do not belong to the
 * recorded press leave the state alone.
 */
#include "engine/sdl/GestureRecognizer.h"

namespace quillory::engine {

// Source and id are compared together, since a finger may carry the same number as a mouse button.
bool GestureRecognizer::Follows(const PointerSample& sample) const {
    return m_Pressed && sample.source == m_Source && sample.pointerId == m_PointerId;
}

void GestureRecognizer::Feed(const PointerSample& sample, std::vector<Gesture>& out) {
    switch (sample.phase) {
        case PointerPhase::Down:
            if (m_Pressed) return;
            if (sample.source == PointerSource::Mouse && sample.pointerId != LeftMouseButton)
                return;
            m_Pressed = true;
            m_Dragging = false;
            m_Source = sample.source;
            m_PointerId = sample.pointerId;
            m_PressPosition = m_LastPosition = sample.position;
            return;

        case PointerPhase::Move: {
            if (!Follows(sample)) return;
            if (!m_Dragging) {
                const Vec2 moved = sample.position - m_PressPosition;
                // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 7)
                // gives 85 < 100 and waits, while (6, 8) gives exactly 100 and starts the drag.
                if (moved.x * moved.x + moved.y * moved.y < m_DragThreshold * m_DragThreshold)
                    return;
                m_Dragging = true;
                out.push_back({GestureType::DragStart,
                               m_Source,
                               m_PressPosition,
                               m_PressPosition,
                               {},
                               false});
                m_LastPosition = m_PressPosition;
            }
            // The first Drag's delta runs from the press position, so the distance covered below
            // the threshold is not lost.
            out.push_back({GestureType::Drag, m_Source, sample.position, m_PressPosition,
                           sample.position - m_LastPosition, false});
            m_LastPosition = sample.position;
            return;
        }

        case PointerPhase::Up:
            if (!Follows(sample)) return;
            out.push_back({m_Dragging ? GestureType::DragEnd : GestureType::Tap, m_Source,
                           sample.position, m_PressPosition,
                           m_Dragging ? sample.position - m_LastPosition : Vec2{}, false});
            m_Pressed = m_Dragging = false;
            return;

        case PointerPhase::Cancel:
            if (Follows(sample)) Cancel(out);
            return;
    }
}

// A press that had not become a drag ends silently, without a Tap. The DragEnd reuses the last
// reported position.
void GestureRecognizer::Cancel(std::vector<Gesture>& out) {
    if (m_Pressed && m_Dragging)
        out.push_back({GestureType::DragEnd, m_Source, m_LastPosition, m_PressPosition, {}, true});
    m_Pressed = m_Dragging = false;
}

}  // namespace quillory::engine
