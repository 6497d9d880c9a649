#pragma once

#include <functional>
#include <limits>

#include "engine/core/Task.h"

namespace quillory::engine {

class Engine;
class SceneObject;
class TweenManager;

// The base of every scene component. A component lives on one SceneObject, which owns it.
//
// Lifecycle, in this order:
// - Awake: once, when the component first becomes part of an active object (for an object made
//   from a template: after the template has added all its components).
// - OnEnable: each time it becomes active and enabled (its object active in the hierarchy and
//   its own enabled flag set).
// - Start: once, in the update phase of the first frame in which it is active and enabled,
//   before any Update of that frame.
// - Update: every frame while active and enabled, only for components built with
//   UpdateMode::EveryFrame.
// - OnDisable: each time it stops being active and enabled, and before OnDestroy when it was.
// - OnDestroy: once, at the frame's end point after its object was destroyed, when Awake had run.
//
// Tasks the component starts (StartTask, TaskHandle::Start, DelayedCall) are stopped whenever it
// stops being active and enabled; tweens it owns are killed when it is destroyed.
class Component {
public:
    enum class UpdateMode { None, EveryFrame };
    // UpdateDueIn's answer when only something else (input, a task, a tween, an event) can
    // give the component's Update work again.
    static constexpr double NoUpdateDue = std::numeric_limits<double>::infinity();

    explicit Component(UpdateMode mode = UpdateMode::None) : m_UpdateMode(mode) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *m_Object; }
    Engine& GetEngine() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Awoken, its flag set, its object active in the hierarchy and not being destroyed (true
    // from Awake on, false from OnDisable on).
    bool IsActiveAndEnabled() const;

    // Starts a task owned by this component. Refused (ended id, logged) while not active and
    // enabled; allowed from Awake on.
    TaskId StartTask(Task task);
    // Starts a task under `handle` (see StartPolicy); false when dropped or refused.
    bool StartTask(TaskHandle& handle, Task task, StartPolicy policy = StartPolicy::Replace);
    // Calls `action` after `seconds` of frame time (<= 0: at the end of this frame), unless
    // the component has been disabled or destroyed by then.
    TaskId DelayedCall(float seconds, std::function<void()> action);
    void StopAllTasks();

    TaskScheduler& Tasks() const;
    TweenManager& Tweens() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    // For a component updated every frame: how many seconds of scaled frame time may pass
    // without its Update being called, as long as nothing else happens meanwhile (no input,
    // task, tween or scene change, each of which brings frames of its own): 0 while every
    // frame's Update matters (an animation advancing), the time to a deadline of its own, or
    // NoUpdateDue. The window sleeps no longer than the smallest answer, and the frame that
    // ends the sleep gives every Update the whole time since the last one.
    virtual double UpdateDueIn() const { return 0.0; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* m_Object = nullptr;
    UpdateMode m_UpdateMode;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Live = false;                   // OnEnable has run and OnDisable has not
    bool m_StartQueued = false;            // in the engine's list of components awaiting Start
    std::size_t m_UpdateIndex = SIZE_MAX;  // position in the engine's update list
};

}  // namespace quillory::engine
