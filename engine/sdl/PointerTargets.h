#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/sdl/CenteredRect.h"
#include "engine/sdl/GestureRecognizer.h"
#include "engine/sdl/OrthoCamera.h"

namespace quillory::engine {

using PointerTargetId = std::uint32_t;

// What a pointer target receives: the gesture, with its positions also in world units.
struct PointerEvent {
    Gesture gesture{};
    Vec2 worldPosition{};
    Vec2 worldPressPosition{};
    Vec2 worldDelta{};
};

struct PointerHandlers {
    std::function<void(const PointerEvent&)> onTap;
    std::function<void(const PointerEvent&)> onDragStart;
    std::function<void(const PointerEvent&)> onDrag;
    std::function<void(const PointerEvent&)> onDragEnd;
};

// Registered touch areas in world units and the routing of gestures to them.
//
// A gesture goes to the topmost enabled target under the point where its press went down: the
// highest `order` wins, and of equal orders the one added last (it is drawn last, on top). A
// drag stays with the target that got its DragStart until DragEnd, even when the pointer leaves
// it; when that target is removed or disabled meanwhile, the rest of the drag is dropped.
class PointerTargets {
public:
    PointerTargetId Add(CenteredRect worldArea, int order, PointerHandlers handlers);
    // Unknown ids are ignored.
    void Remove(PointerTargetId id);
    void SetArea(PointerTargetId id, CenteredRect worldArea);
    void SetOrder(PointerTargetId id, int order);
    void SetEnabled(PointerTargetId id, bool enabled);
    // All three at once, with one look-up: for owners that sync many targets every frame.
    void Update(PointerTargetId id, CenteredRect worldArea, int order, bool enabled);
    std::size_t Size() const { return m_Targets.size(); }

    // The topmost enabled target containing the world point.
    std::optional<PointerTargetId> HitTest(Vec2 world) const;

    // Hands one gesture to its target. Handlers may add, remove or change targets.
    void Route(const Gesture& gesture, const OrthoCamera& camera);

private:
    struct Target {
        PointerTargetId id;
        CenteredRect area;
        int order;
        bool enabled;
        PointerHandlers handlers;
    };
    Target* Find(PointerTargetId id);

    // In the order added; ids only grow.
    std::vector<Target> m_Targets;
    PointerTargetId m_NextId = 1;
    std::optional<PointerTargetId> m_DragTarget;
};

}  // namespace quillory::engine
