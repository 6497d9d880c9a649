/*
 * Ties a component to the engine of its object and guards the starting of tasks. Tasks are started
 * with the component as owner, which lets the engine stop them together when it goes inactive.
 * SetEnabled turns a flag change into the engine's activation or deactivation steps, which run the
 * hooks before it returns.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace quillory::engine {
namespace {

void LogRefusedStart(const Component& component) {
    Log(LogLevel::Warning, "[TaskScheduler] a frame task could not start because \"" +
                               component.Object().Name() +
                               "\" is not active and enabled: start it from OnEnable or later");
}

}  // namespace

Engine& Component::GetEngine() const {
    // m_Object is still null during construction, so constructors must not use the engine, tasks
    // or tweens.
    return m_Object->GetEngine();
}

TaskScheduler& Component::Tasks() const {
    return GetEngine().Tasks();
}

TweenManager& Component::Tweens() const {
    return GetEngine().Tweens();
}

bool Component::IsActiveAndEnabled() const {
    // Awake counts: a component may start its tasks there, as start-up code does.
    return m_Enabled && m_Awoken && m_Object->ActiveInHierarchy() && !m_Object->IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // Only the flag is stored here; the engine reads it when it later wakes the component.
    if (!m_Object->ActiveInHierarchy() || !m_Awoken) return;
    // Disabling and re-enabling inside Awake runs OnEnable at once; the engine then finds m_Live
    // set and does not run it again.
    if (enabled && !m_Live) {
        GetEngine().ComponentBecameActive(*this);
    } else if (!enabled) {
        if (m_Live) {
            GetEngine().ComponentBecameInactive(*this);
        } else {
            // Awake may already have started tasks, and the deactivation step that normally stops
            // them is skipped here.
            StopAllTasks();  // disabled in its own Awake, before OnEnable
        }
    }
}

TaskId Component::StartTask(Task task) {
    if (!IsActiveAndEnabled()) {
        LogRefusedStart(*this);
        return {};
    }
    return Tasks().Start(std::move(task), this);
}

bool Component::StartTask(TaskHandle& handle, Task task, StartPolicy policy) {
    return handle.Start(*this, std::move(task), policy);
}

TaskId Component::DelayedCall(float seconds, std::function<void()> action) {
    if (!IsActiveAndEnabled()) {
        LogRefusedStart(*this);
        return {};
    }
    return Tasks().DelayedCall(seconds, std::move(action), this);
}

void Component::StopAllTasks() {
    Tasks().StopOwner(this);
}

bool TaskHandle::Start(Component& owner, Task task, StartPolicy policy) {
    // Checked before the handle is touched, so a refused start leaves the handle's earlier task
    // alone, even under Replace.
    if (!owner.IsActiveAndEnabled()) {
        LogRefusedStart(owner);
        return false;
    }
    return Start(owner.Tasks(), &owner, std::move(task), policy);
}

}  // namespace quillory::engine
