#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace quillory::engine {
namespace {

Engine* g_Current = nullptr;

}  // namespace

Engine::Engine()
    : m_Tasks(m_Time),
      m_Tweens(m_Time),
      m_Persistent(new Scene("Persistent")),
      m_Previous(g_Current) {
    g_Current = this;
}

Engine::~Engine() {
    // Tear down as a quitting application does: every live component is disabled and
    // destroyed, then whatever those hooks started is stopped.
    m_Tasks.StopAll();
    m_Tweens.KillAll();
    for (std::size_t i = 0; i < m_Objects.size(); ++i) {
        SceneObject& object = *m_Objects[i];
        if (!object.m_Parent && !object.m_Dead) DestroyNow(object);
    }
    m_Tasks.StopAll();
    m_Tweens.KillAll();
    m_Objects.clear();
    if (g_Current == this) g_Current = m_Previous;
}

Engine* Engine::Current() {
    return g_Current;
}

// The frame function. Its phases run in this order, and the order is the contract that the
// rest of the program is written against:
//
// 1. Input. Events that arrived since the last frame are handed out first, so everything the
//    frame does afterwards sees this frame's taps and drags, and a tap's effect is drawn in the
//    same frame.
// 2. Component updates (first the Start of components enabled since the last frame, then
//    Update of the components that asked for it). Per-frame logic reacts to input and to the
//    state the previous frame left.
// 3. Frame tasks. A task resumes after the updates, so a task that waited one frame sees what
//    the components did in this one; tasks started by input or updates run their first part at
//    once and resume from the next frame.
// 4. Tweens. They are the last writers of animated values before drawing, so a tween started
//    by an update or a task this frame moves from the next frame, and nothing in this frame
//    overwrites the value a tween just set before it is drawn.
// 5. Layout and drawing. Reads a scene that no longer changes in this frame; drawing never
//    changes state.
// 6. The end point: tasks waiting for the end of the frame, then deferred destroys, then scene
//    unloads and loads (with their callbacks). Lists of objects, components, tasks and tweens
//    are walked in the phases above; nothing is removed from them until here, when no walk is
//    under way. Objects destroyed during the frame were still drawn in it.
void Engine::RunFrame(double deltaSeconds) {
    m_Time.BeginFrame(deltaSeconds);
    const std::uint64_t runs = m_Tasks.RunCount();
    if (m_Input) m_Input->PumpInput(*this);
    m_UpdateMoved = false;
    bool changed = RunStarts();
    RunUpdates();
    changed = changed || m_UpdateMoved;
    m_Tasks.Update();
    changed = changed || m_Tweens.ActiveCount() > 0;
    m_Tweens.Update();
    if (m_Presenter) m_Presenter->Present(*this);
    changed = changed || !m_PendingDestroy.empty() || !m_SceneRequests.empty();
    EndOfFrame();
    m_TaskRunsAtFrameEnd = m_Tasks.RunCount();
    m_LastFrameChanged = changed || m_TaskRunsAtFrameEnd != runs;
}

double Engine::SecondsUntilFrameDue() const {
    // Tasks run between frames (a script's command, a window event's handler) count as well.
    if (m_LastFrameChanged || m_Tasks.RunCount() != m_TaskRunsAtFrameEnd ||
        !m_AwaitingStart.empty() || !m_PendingDestroy.empty() || !m_SceneRequests.empty() ||
        m_Tweens.ActiveCount() > 0)
        return 0.0;
    double due = Component::NoUpdateDue;
    for (const Component* c : m_Updating) {
        if (!c || c->m_Object->m_Destroyed) continue;
        due = std::min(due, c->UpdateDueIn());
        if (due <= 0.0) return 0.0;
    }
    const std::int64_t taskNs = m_Tasks.NanosecondsUntilDue();
    if (taskNs <= 0) return 0.0;
    if (taskNs != INT64_MAX) due = std::min(due, static_cast<double>(taskNs) * 1e-9);
    // Waits count scaled time: at a time scale of 0 none ends.
    const double scale = m_Time.TimeScale();
    if (scale <= 0.0) return Component::NoUpdateDue;
    return due / scale;
}

bool Engine::RunStarts() {
    // Components enabled during this pass (by a Start) wait for the next frame's pass.
    std::vector<Component*> batch;
    batch.swap(m_AwaitingStart);
    if (batch.empty()) return false;
    for (Component* c : batch) {
        if (!c) continue;
        c->m_StartQueued = false;
        // A component disabled before its Start is queued again when it is enabled again.
        if (!c->IsActiveAndEnabled() || c->m_Started) continue;
        c->m_Started = true;
        c->Start();
        if (c->m_Live && c->m_UpdateMode == Component::UpdateMode::EveryFrame &&
            c->m_UpdateIndex == SIZE_MAX) {
            c->m_UpdateIndex = m_Updating.size();
            m_Updating.push_back(c);
        }
    }
    return true;
}

void Engine::RunUpdates() {
    // Components that join during the walk get their first Update next frame; those that
    // leave are set to null here and compacted away after the walk.
    m_WalkingUpdates = true;
    const std::size_t count = m_Updating.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_Updating[i];
        if (!c || c->m_Object->m_Destroyed) continue;
        // An update that moved something may have moved what an earlier one follows.
        if (!m_UpdateMoved && c->UpdateDueIn() <= 0.0) m_UpdateMoved = true;
        c->Update();
    }
    m_WalkingUpdates = false;
    if (m_UpdatesHaveGaps) {
        std::erase(m_Updating, nullptr);
        for (std::size_t i = 0; i < m_Updating.size(); ++i) m_Updating[i]->m_UpdateIndex = i;
        m_UpdatesHaveGaps = false;
    }
}

void Engine::ComponentBecameActive(Component& c) {
    c.m_Live = true;
    c.OnEnable();
    // OnEnable may have disabled the component again.
    if (!c.m_Live) return;
    if (!c.m_Started) {
        if (!c.m_StartQueued) {
            c.m_StartQueued = true;
            m_AwaitingStart.push_back(&c);
        }
    } else if (c.m_UpdateMode == Component::UpdateMode::EveryFrame && c.m_UpdateIndex == SIZE_MAX) {
        c.m_UpdateIndex = m_Updating.size();
        m_Updating.push_back(&c);
    }
}

void Engine::ComponentBecameInactive(Component& c) {
    c.m_Live = false;
    if (c.m_UpdateIndex != SIZE_MAX) {
        m_Updating[c.m_UpdateIndex] = nullptr;
        c.m_UpdateIndex = SIZE_MAX;
        m_UpdatesHaveGaps = true;
    }
    c.OnDisable();
    m_Tasks.StopOwner(&c);
}

void Engine::AwakeAndEnable(Component& c) {
    SceneObject& object = *c.m_Object;
    if (!c.m_Awoken) {
        c.m_Awoken = true;
        c.Awake();
    }
    if (c.m_Enabled && !c.m_Live && object.m_ActiveInHierarchy && !object.m_Dead)
        ComponentBecameActive(c);
}

void Engine::AwakeAndEnable(SceneObject& object) {
    // Indexed: Awake may add components, which Attach handles itself.
    for (std::size_t i = 0; i < object.m_Components.size(); ++i) {
        if (!object.m_ActiveInHierarchy) return;  // a hook deactivated the object
        AwakeAndEnable(*object.m_Components[i]);
    }
}

SceneObject& Engine::NewObject(std::string name, Scene& scene, SceneObject* parent) {
    m_Objects.push_back(
        std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), scene)));
    SceneObject& object = *m_Objects.back();
    if (parent) {
        object.m_Parent = parent;
        parent->m_Children.push_back(&object);
        object.m_ActiveInHierarchy = parent->m_ActiveInHierarchy;
    } else {
        scene.m_Roots.push_back(&object);
        object.m_ActiveInHierarchy = true;
    }
    return object;
}

SceneObject& Engine::CreateObject(std::string name, Scene* scene) {
    return NewObject(std::move(name), scene ? *scene : ActiveScene(), nullptr);
}

SceneObject& Engine::CreateChild(std::string name, SceneObject& parent) {
    return NewObject(std::move(name), parent.GetScene(), &parent);
}

void Engine::RegisterTemplate(std::string name, TemplateBuilder builder) {
    m_Templates[std::move(name)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view name) const {
    return m_Templates.find(std::string(name)) != m_Templates.end();
}

SceneObject* Engine::Build(std::string_view templateName, Scene& scene, SceneObject* parent) {
    const auto it = m_Templates.find(std::string(templateName));
    if (it == m_Templates.end()) {
        Log(LogLevel::Error, "[Engine] no template named \"" + std::string(templateName) +
                                 "\": register it with Engine::RegisterTemplate before use");
        return nullptr;
    }
    // A copy: the builder may register templates, which can rehash the table.
    const TemplateBuilder builder = it->second;
    SceneObject& object = NewObject(std::string(templateName), scene, parent);
    // Lifecycle waits until the whole object is built, so every Awake can find every component
    // and child of the template.
    object.m_Building = true;
    builder(object);
    object.m_Building = false;
    if (object.IsBuilding() || !object.m_ActiveInHierarchy) return &object;
    std::vector<SceneObject*> subtree;
    object.CollectSubtree(subtree);
    for (SceneObject* o : subtree)
        if (o->m_ActiveInHierarchy && !o->m_Dead) AwakeAndEnable(*o);
    return &object;
}

SceneObject* Engine::Instantiate(std::string_view name, Scene* scene) {
    return Build(name, scene ? *scene : ActiveScene(), nullptr);
}

SceneObject* Engine::InstantiateChild(std::string_view name, SceneObject& parent) {
    return Build(name, parent.GetScene(), &parent);
}

void Engine::Destroy(SceneObject& object) {
    RequestDestroy(object);
}

void Engine::RequestDestroy(SceneObject& object) {
    if (object.m_Destroyed) return;
    std::vector<SceneObject*> subtree;
    object.CollectSubtree(subtree);
    // Nothing of a dying object runs any more: its tasks and tweens end now (a task that is
    // destroying its own object runs on to its next co_await), its components get no Start or
    // Update. The hooks and the deletion follow at the end point.
    for (SceneObject* o : subtree) {
        o->m_Destroyed = true;
        for (const auto& c : o->m_Components) {
            m_Tasks.StopOwner(c.get());
            m_Tweens.KillOwner(c.get());
        }
        m_Tasks.StopOwner(o);
        m_Tweens.KillOwner(o);
    }
    m_PendingDestroy.push_back(&object);
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->m_Parent) root = root->m_Parent;
    if (root->m_Scene == m_Persistent.get()) return;
    std::erase(root->m_Scene->m_Roots, root);
    root->m_Scene = m_Persistent.get();
    m_Persistent->m_Roots.push_back(root);
}

SceneObject* Engine::FindObject(std::string_view name) const {
    for (const auto& object : m_Objects)
        if (!object->m_Destroyed && object->m_ActiveInHierarchy && object->m_Name == name)
            return object.get();
    return nullptr;
}

void Engine::EndOfFrame() {
    m_InEndOfFrame = true;
    m_Tasks.RunEndOfFrame();
    DestroyPending();
    ApplySceneChanges();
    // Objects destroyed by OnDestroy hooks or scene callbacks go in the same end point.
    DestroyPending();
    if (m_UpdatesHaveGaps) {
        std::erase(m_Updating, nullptr);
        for (std::size_t i = 0; i < m_Updating.size(); ++i) m_Updating[i]->m_UpdateIndex = i;
        m_UpdatesHaveGaps = false;
    }
    std::erase_if(m_Objects, [](const std::unique_ptr<SceneObject>& o) { return o->m_Dead; });
    m_InEndOfFrame = false;
}

void Engine::DestroyPending() {
    while (!m_PendingDestroy.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(m_PendingDestroy);
        for (SceneObject* object : batch) DestroyNow(*object);
    }
}

void Engine::DestroyNow(SceneObject& object) {
    if (object.m_Dead) return;
    std::vector<SceneObject*> subtree;
    object.CollectSubtree(subtree);
    for (SceneObject* o : subtree) o->m_Destroyed = true;

    if (SceneObject* parent = object.m_Parent) {
        if (!parent->m_Dead) std::erase(parent->m_Children, &object);
        object.m_Parent = nullptr;
    } else {
        std::erase(object.m_Scene->m_Roots, &object);
    }

    // First every component leaves the running state, then every awoken one is destroyed, so
    // an OnDestroy never meets a sibling that still runs.
    for (SceneObject* o : subtree) {
        o->m_ActiveInHierarchy = false;
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
            Component& c = *o->m_Components[i];
            if (c.m_Live) ComponentBecameInactive(c);
        }
    }
    for (SceneObject* o : subtree) {
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
            Component& c = *o->m_Components[i];
            if (c.m_Awoken) c.OnDestroy();
            m_Tasks.StopOwner(&c);
            m_Tweens.KillOwner(&c);
            if (c.m_StartQueued) {
                std::replace(m_AwaitingStart.begin(), m_AwaitingStart.end(), &c,
                             static_cast<Component*>(nullptr));
                c.m_StartQueued = false;
            }
        }
        m_Tasks.StopOwner(o);
        m_Tweens.KillOwner(o);
        o->m_Dead = true;
    }
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    m_SceneBuilders[std::move(name)] = std::move(builder);
}

Scene& Engine::CreateScene(std::string name) {
    m_Scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name))));
    m_Scenes.back()->m_Loaded = true;
    return *m_Scenes.back();
}

SceneOperation Engine::LoadSceneAdditive(std::string name, std::function<void(Scene&)> onLoaded) {
    if (m_SceneBuilders.find(name) == m_SceneBuilders.end())
        throw std::invalid_argument("Scene \"" + name +
                                    "\" is not registered: register its builder with "
                                    "Engine::RegisterScene before loading it");
    auto state = std::make_shared<SceneOperation::State>();
    m_SceneRequests.push_back({true, std::move(name), std::move(onLoaded), {}, state});
    return SceneOperation(state);
}

SceneOperation Engine::UnloadScene(std::string name, std::function<void()> onUnloaded) {
    auto state = std::make_shared<SceneOperation::State>();
    m_SceneRequests.push_back({false, std::move(name), {}, std::move(onUnloaded), state});
    return SceneOperation(state);
}

Scene* Engine::GetScene(std::string_view name) const {
    for (const auto& scene : m_Scenes)
        if (scene->m_Name == name) return scene.get();
    return nullptr;
}

Scene& Engine::ActiveScene() {
    if (m_Active) return *m_Active;
    if (!m_Scenes.empty()) return *m_Scenes.front();
    return CreateScene("Untitled");
}

void Engine::SetActiveScene(Scene& scene) {
    if (scene.m_Loaded) m_Active = &scene;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : m_Scenes) scenes.push_back(scene.get());
    return scenes;
}

void Engine::ApplySceneChanges() {
    // Requests made by the callbacks below are served at the next frame's end point.
    std::vector<SceneRequest> requests;
    requests.swap(m_SceneRequests);
    for (SceneRequest& request : requests) {
        if (request.load) {
            const auto it = m_SceneBuilders.find(request.name);
            Scene& scene = CreateScene(request.name);
            if (it != m_SceneBuilders.end()) {
                const SceneBuilder builder = it->second;
                builder(scene);
            }
            request.state->done = true;
            request.state->succeeded = true;
            if (request.onLoaded) request.onLoaded(scene);
        } else {
            Scene* scene = GetScene(request.name);
            if (scene) {
                UnloadNow(*scene);
            } else {
                Log(LogLevel::Warning,
                    "[Engine] cannot unload scene \"" + request.name + "\": it is not loaded");
            }
            request.state->done = true;
            request.state->succeeded = scene != nullptr;
            if (request.onUnloaded) request.onUnloaded();
        }
    }
}

void Engine::UnloadNow(Scene& scene) {
    const std::vector<SceneObject*> roots = scene.m_Roots;
    for (SceneObject* root : roots) RequestDestroy(*root);
    DestroyPending();
    if (m_Active == &scene) m_Active = nullptr;
    std::erase_if(m_Scenes,
                  [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (SceneObject* root : m_Roots)
        if (!root->IsDestroyed()) roots.push_back(root);
    return roots;
}

}  // namespace quillory::engine
