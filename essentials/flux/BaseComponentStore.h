#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "essentials/flux/FluxExtensions.h"
#include "essentials/flux/IDispatcher.h"
#include "essentials/log/Log.h"

namespace brackenkit::essentials::flux {

// A store that is a scene component (T derives from BaseComponentStore<T>).
//
// Life, in the scene's order of steps:
// - Awake: the first T to come alive becomes the instance (a later one
//   destroys its own scene object and does nothing else); a store that should
//   not be destroyed on load moves to the scene that survives scene changes;
//   then Initialize(), whose default refreshes every observer.
// - OnEnable: registers with Dispatcher() (unless still registered).
// - OnDisable: unregisters, unless the store survives scene changes or the
//   application is quitting: a surviving store stays registered while disabled.
// - OnDestroy: logs "store destroyed" and clears the instance if it is this.
//
// Observers are refreshed through a list walked removal-safely, so a refresh
// may unregister its own observer, or another, while the walk goes on.
template <class T>
class BaseComponentStore : public quillory::engine::Component, public IStore {
public:
    using Component::Component;

    static T* Instance() { return s_Instance; }
    static bool InstanceExists() { return s_Instantiated; }

    // Does nothing for null or an observer already registered; otherwise adds
    // it and refreshes it at once with null, so it starts from current state.
    void RegisterObserver(IObserver* observer) override {
        if (observer == nullptr || Contains(m_ObserverList, observer)) return;
        m_ObserverList.push_back(observer);
        m_OnRefresh.push_back(RefreshCallback::BoundTo(observer));
        observer->Refresh(nullptr);
    }

    void UnregisterObserver(IObserver* observer) override {
        if (observer == nullptr || !Contains(m_ObserverList, observer)) return;
        auto callback =
            std::find(m_OnRefresh.begin(), m_OnRefresh.end(), RefreshCallback::BoundTo(observer));
        if (callback != m_OnRefresh.end()) m_OnRefresh.erase(callback);
        std::erase(m_ObserverList, observer);
    }

    void EmitChanges() { Emit(nullptr); }
    void EmitChanges(const IFluxEvent& refreshEvent) { Emit(&refreshEvent); }

    // Logs, at error level, "Store number of renderers: " and the number of
    // refresh callbacks.
    void DebugCount() const {
        LogError("Store number of renderers: " + std::to_string(m_OnRefresh.size()));
    }

    // Unregisters, forgets the instance and destroys the store's scene object.
    virtual void Dispose() {
        Dispatcher().UnregisterStore(this);
        if (s_Instance == this) {
            s_Instance = nullptr;
            s_Instantiated = false;
        }
        Object().Destroy();
    }

    // The application calls this as it starts quitting: stores then stay
    // registered while the scene tears down.
    static void OnApplicationQuit() { s_QuittingApp = true; }
    static bool QuittingApp() { return s_QuittingApp; }

protected:
    virtual bool ShouldDestroyOnLoad() const { return true; }
    virtual void Initialize() { EmitChanges(); }

    void Awake() override {
        if (s_Instantiated) {
            Object().Destroy();
            return;
        }
        s_Instance = static_cast<T*>(this);
        s_Instantiated = true;
        if (!ShouldDestroyOnLoad()) GetEngine().DontDestroyOnLoad(Object());
        Initialize();
    }

    void OnEnable() override {
        // A second store of this class is on its way out: it must not take the
        // first one's id.
        if (s_Instance != this) return;
        // A store that survives scene changes stayed registered while disabled;
        // registering it again would be refused as a second store.
        if (Dispatcher().GetStore(StoreID()) != this) Dispatcher().RegisterStore(this);
        m_Registered = true;
    }

    void OnDisable() override {
        if (ShouldDestroyOnLoad() && !s_QuittingApp && m_Registered)
            Dispatcher().UnregisterStore(this);
    }

    void OnDestroy() override {
        LogWarning("store destroyed");
        if (s_Instance == this) {
            s_Instance = nullptr;
            s_Instantiated = false;
        }
    }

private:
    static bool Contains(const std::vector<IObserver*>& list, IObserver* observer) {
        return std::find(list.begin(), list.end(), observer) != list.end();
    }

    void Emit(const IFluxEvent* event) {
        ForEachRemovalSafe(m_OnRefresh,
                           [event](const RefreshCallback& callback) { callback(event); });
    }

    std::vector<IObserver*> m_ObserverList;
    std::vector<RefreshCallback> m_OnRefresh;
    inline static bool s_QuittingApp = false;
    bool m_Registered = false;
    inline static T* s_Instance = nullptr;
    inline static bool s_Instantiated = false;
};

}  // namespace brackenkit::essentials::flux
