#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace quillory::engine {

enum class PointerSource : std::uint8_t { Mouse, Touch };
enum class PointerPhase : std::uint8_t { Down, Move, Up, Cancel };

// One raw pointer report, in screen pixels. `pointerId` is the finger for touch and the button
// for the mouse (1 = left; mouse moves carry the left button's id while it is held).
struct PointerSample {
    PointerSource source = PointerSource::Mouse;
    PointerPhase phase = PointerPhase::Down;
    std::int64_t pointerId = 1;
    Vec2 position{};
};

enum class GestureType : std::uint8_t { Tap, DragStart, Drag, DragEnd };

struct Gesture {
    GestureType type = GestureType::Tap;
    PointerSource source = PointerSource::Mouse;
    // Where the pointer is now and where it went down, in screen pixels.
    Vec2 position{};
    Vec2 pressPosition{};
    // Movement since the previous gesture of this press (zero for Tap and DragStart).
    Vec2 delta{};
    // Set on a DragEnd that was not a release (the pointer was cancelled or lost).
    bool cancelled = false;
};

// Turns raw mouse and touch reports into taps and drags. One press is followed at a time: the
// left mouse button or the first finger down; other buttons, further fingers and the other
// source are ignored until that press ends.
//
// A press turns into a drag once the pointer has moved `dragThreshold` pixels or more away from
// where it went down: that move gives DragStart (at the press position) then Drag (to the
// pointer), every later move gives Drag, and the release gives DragEnd. A release that never
// started a drag is a Tap, wherever between press and release the pointer wandered within the
// threshold.
class GestureRecognizer {
public:
    static constexpr float DefaultDragThreshold = 10.0f;
    static constexpr std::int64_t LeftMouseButton = 1;

    explicit GestureRecognizer(float dragThreshold = DefaultDragThreshold)
        : m_DragThreshold(dragThreshold) {}

    float DragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float pixels) { m_DragThreshold = pixels; }

    // Appends the gestures this report completes to `out` (none, one or two).
    void Feed(const PointerSample& sample, std::vector<Gesture>& out);
    // Ends the press being followed as if cancelled (a DragEnd when a drag runs).
    void Cancel(std::vector<Gesture>& out);

    bool IsPressed() const { return m_Pressed; }
    bool IsDragging() const { return m_Dragging; }

private:
    bool Follows(const PointerSample& sample) const;

    float m_DragThreshold;
    bool m_Pressed = false;
    bool m_Dragging = false;
    PointerSource m_Source = PointerSource::Mouse;
    std::int64_t m_PointerId = 0;
    Vec2 m_PressPosition{};
    Vec2 m_LastPosition{};
};

}  // namespace quillory::engine
