#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace quillory::engine {

// Builds a template's object: adds its components, children and settings. The object comes in
// named after the template; its components are awoken and enabled after the builder returns.
using TemplateBuilder = std::function<void(SceneObject&)>;
// Fills a scene that is being loaded with its objects (CreateObject / Instantiate into it).
using SceneBuilder = std::function<void(Scene&)>;

// The engine: frame clock, frame function, scene model, frame tasks and tweens. Everything runs
// on the thread that runs the frames. An application has one; tests make one per case.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine made last and not yet destroyed (class-wide accessors such as a scene
    // singleton's Instance use it), or nullptr.
    static Engine* Current();

    // The frame function; see Engine.cpp for the order of its phases and why.
    void RunFrame(double deltaSeconds);
    void SetInput(IFrameInput* input) { m_Input = input; }
    void SetPresenter(IFramePresenter* presenter) { m_Presenter = presenter; }

    // Seconds of unscaled time that may pass before the next frame without changing what the
    // game does, for a driver that sleeps while nothing moves: 0 when the last frame changed
    // something the next one's updates must see (a start, a task run, a tween, a destroy, a
    // scene change) or when a tween runs, a task waits for a frame, a condition or the frame's
    // end, a component awaits its Start or a component's update is due; otherwise the time to
    // the earliest timed wait or update deadline, or infinity when nothing is scheduled. The
    // frame after the pause is to be given the whole time that passed.
    double SecondsUntilFrameDue() const;

    const Time& FrameTime() const { return m_Time; }
    Time& FrameTime() { return m_Time; }
    // Frames per second the window driver aims for (60 by default); headless runs ignore it.
    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { m_TargetFrameRate = framesPerSecond; }

    TaskScheduler& Tasks() { return m_Tasks; }
    TweenManager& Tweens() { return m_Tweens; }

    // Creates an active, empty root object in `scene` (nullptr: the active scene).
    SceneObject& CreateObject(std::string name, Scene* scene = nullptr);
    // Creates an active, empty object as the last child of `parent`.
    SceneObject& CreateChild(std::string name, SceneObject& parent);

    // Registers (or replaces) the template `name`.
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const;
    // Builds an object from the template `name`, as a root of `scene` (nullptr: the active
    // scene). Returns nullptr, with a log line, when no such template is registered.
    SceneObject* Instantiate(std::string_view name, Scene* scene = nullptr);
    // The same, as the last child of `parent`.
    SceneObject* InstantiateChild(std::string_view name, SceneObject& parent);

    // Destroys `object` at the frame's end point (see SceneObject::Destroy).
    void Destroy(SceneObject& object);
    // Moves the root of `object` into the scene of objects that survive scene changes.
    void DontDestroyOnLoad(SceneObject& object);

    // Components of type T on objects active in the hierarchy and not being destroyed (with
    // `includeInactive`, on every object not being destroyed), in object creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : m_Objects) {
            if (object->IsDestroyed()) continue;
            if (!includeInactive && !object->ActiveInHierarchy()) continue;
            for (T* c : object->GetComponents<T>()) found.push_back(c);
        }
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : m_Objects) {
            if (object->IsDestroyed()) continue;
            if (!includeInactive && !object->ActiveInHierarchy()) continue;
            if (T* c = object->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    // The first active object named `name` that is not being destroyed.
    SceneObject* FindObject(std::string_view name) const;
    std::size_t ObjectCount() const { return m_Objects.size(); }

    // Registers (or replaces) the builder of the scene `name`.
    void RegisterScene(std::string name, SceneBuilder builder);
    // Creates an empty loaded scene at once (start-up and tests). A name already loaded gets
    // a second scene of that name.
    Scene& CreateScene(std::string name);
    // Loads the registered scene `name` beside the loaded ones at the frame's end point, then
    // calls `onLoaded`. An unregistered name raises std::invalid_argument at the call.
    SceneOperation LoadSceneAdditive(std::string name, std::function<void(Scene&)> onLoaded = {});
    // Unloads the first loaded scene named `name` at the frame's end point, destroying its
    // objects (not those that survive scene changes), then calls `onUnloaded`. When no such
    // scene is loaded by then, the operation ends unsucceeded (logged) and the callback runs.
    SceneOperation UnloadScene(std::string name, std::function<void()> onUnloaded = {});
    // The first loaded scene named `name`, or nullptr.
    Scene* GetScene(std::string_view name) const;
    // Where new root objects go: the scene set last, else the first loaded one. Created
    // (as "Untitled") when no scene is loaded.
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene);
    // The scene (named "Persistent") of the objects that survive scene changes.
    Scene& PersistentScene() { return *m_Persistent; }
    std::vector<Scene*> LoadedScenes() const;

private:
    friend class SceneObject;
    friend class Component;

    // Lifecycle bookkeeping used by SceneObject and Component.
    void ComponentBecameActive(Component& component);
    void ComponentBecameInactive(Component& component);
    void AwakeAndEnable(SceneObject& object);
    void AwakeAndEnable(Component& component);
    void RequestDestroy(SceneObject& object);

    bool RunStarts();
    void RunUpdates();
    void EndOfFrame();
    void DestroyPending();
    void DestroyNow(SceneObject& object);
    void ApplySceneChanges();
    void UnloadNow(Scene& scene);
    SceneObject& NewObject(std::string name, Scene& scene, SceneObject* parent);
    SceneObject* Build(std::string_view templateName, Scene& scene, SceneObject* parent);

    struct SceneRequest {
        bool load = true;
        std::string name;
        std::function<void(Scene&)> onLoaded;
        std::function<void()> onUnloaded;
        std::shared_ptr<SceneOperation::State> state;
    };

    Time m_Time;
    TaskScheduler m_Tasks;
    TweenManager m_Tweens;
    IFrameInput* m_Input = nullptr;
    IFramePresenter* m_Presenter = nullptr;
    int m_TargetFrameRate = 60;

    std::vector<std::unique_ptr<SceneObject>> m_Objects;  // creation order
    std::vector<std::unique_ptr<Scene>> m_Scenes;         // loaded scenes, load order
    std::unique_ptr<Scene> m_Persistent;
    Scene* m_Active = nullptr;
    std::unordered_map<std::string, TemplateBuilder> m_Templates;
    std::unordered_map<std::string, SceneBuilder> m_SceneBuilders;

    std::vector<Component*> m_Updating;  // components with UpdateMode::EveryFrame, started
    std::vector<Component*> m_AwaitingStart;
    std::vector<SceneObject*> m_PendingDestroy;
    std::vector<SceneRequest> m_SceneRequests;
    bool m_WalkingUpdates = false;
    bool m_UpdatesHaveGaps = false;
    bool m_InEndOfFrame = false;
    // The last frame ran game code or changed the scene: its effects reach the updates only in
    // the next frame.
    bool m_LastFrameChanged = true;
    std::uint64_t m_TaskRunsAtFrameEnd = 0;
    bool m_UpdateMoved = false;  // an update due every frame ran in this frame

    Engine* m_Previous = nullptr;
};

}  // namespace quillory::engine
