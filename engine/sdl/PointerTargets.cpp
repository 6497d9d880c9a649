/*
 * Keeps a list of rectangular touch areas and passes a gesture to at most one handler. Route
 * converts the gesture to world units, picks a target id by HitTest for a tap or drag start and
 * from the remembered drag target otherwise, then looks the id up and calls the handler. Targets
 * are remembered by id between gestures, because adding or removing one can move the others in
 * memory.
 */
#include "engine/sdl/PointerTargets.h"

#include <algorithm>

namespace quillory::engine {

PointerTargetId PointerTargets::Add(CenteredRect worldArea, int order, PointerHandlers handlers) {
    const PointerTargetId id = m_NextId++;
    m_Targets.push_back({id, worldArea, order, true, std::move(handlers)});
    return id;
}

PointerTargets::Target* PointerTargets::Find(PointerTargetId id) {
    // Binary search works because Add appends growing ids and Remove keeps their order. The
    // pointer holds only until the list next changes.
    auto it = std::lower_bound(m_Targets.begin(), m_Targets.end(), id,
                               [](const Target& t, PointerTargetId key) { return t.id < key; });
    return it != m_Targets.end() && it->id == id ? &*it : nullptr;
}

void PointerTargets::Remove(PointerTargetId id) {
    if (Target* t = Find(id)) m_Targets.erase(m_Targets.begin() + (t - m_Targets.data()));
}

void PointerTargets::SetArea(PointerTargetId id, CenteredRect worldArea) {
    if (Target* t = Find(id)) t->area = worldArea;
}

void PointerTargets::SetOrder(PointerTargetId id, int order) {
    if (Target* t = Find(id)) t->order = order;
}

void PointerTargets::SetEnabled(PointerTargetId id, bool enabled) {
    if (Target* t = Find(id)) t->enabled = enabled;
}

void PointerTargets::Update(PointerTargetId id, CenteredRect worldArea, int order, bool enabled) {
    if (Target* t = Find(id)) {
        t->area = worldArea;
        t->order = order;
        t->enabled = enabled;
    }
}

std::optional<PointerTargetId> PointerTargets::HitTest(Vec2 world) const {
    const Target* best = nullptr;
    for (const Target& t : m_Targets) {
        // `>=` lets a later target of equal order win, matching the stable drawing order.
        if (t.enabled && t.area.Contains(world) && (!best || t.order >= best->order)) best = &t;
    }
    return best ? std::optional(best->id) : std::nullopt;
}

void PointerTargets::Route(const Gesture& gesture, const OrthoCamera& camera) {
    const Vec2 world = camera.ScreenToWorld(gesture.position);
    const Vec2 worldPress = camera.ScreenToWorld(gesture.pressPosition);
    // Screen y grows downwards and world y upwards, so the delta's y changes sign: 10 pixels down
    // at 5 pixels per unit gives -2.
    const PointerEvent event{
        gesture,
        world,
        worldPress,
        {camera.PixelsToWorld(gesture.delta.x), -camera.PixelsToWorld(gesture.delta.y)}};

    std::optional<PointerTargetId> targetId;
    switch (gesture.type) {
        case GestureType::Tap:
        case GestureType::DragStart:
            targetId = HitTest(worldPress);
            // A drag that starts over nothing stores an empty target, so its later steps reach
            // nobody.
            if (gesture.type == GestureType::DragStart) m_DragTarget = targetId;
            break;
        case GestureType::Drag:
            targetId = m_DragTarget;
            break;
        case GestureType::DragEnd:
            targetId = m_DragTarget;
            // Cleared before the handler runs, and even when the target is gone, so that no later
            // drag step can reach it.
            m_DragTarget.reset();
            break;
    }
    if (!targetId) return;
    Target* target = Find(*targetId);
    if (!target || !target->enabled) return;

    // Copy the handler: it may remove its own target, which would destroy the function object
    // while it runs.
    std::function<void(const PointerEvent&)> handler;
    switch (gesture.type) {
        case GestureType::Tap:
            handler = target->handlers.onTap;
            break;
        case GestureType::DragStart:
            handler = target->handlers.onDragStart;
            break;
        case GestureType::Drag:
            handler = target->handlers.onDrag;
            break;
        case GestureType::DragEnd:
            handler = target->handlers.onDragEnd;
            break;
    }
    if (handler) handler(event);
}

}  // namespace quillory::engine
