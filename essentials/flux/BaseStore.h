#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "essentials/flux/FluxErrors.h"
#include "essentials/flux/IDispatcher.h"
#include "essentials/flux/TypeName.h"

namespace brackenkit::essentials::flux {

// A store that is a plain object, created on first use of Instance(), which
// then registers it with its Dispatcher() and calls Initialize(). (Those two
// steps are virtual, so they run once the object is fully built, not from
// this constructor.) The instance lives until the process ends. Constructing
// a second T throws std::logic_error with the singleton message.
//
// Observer callbacks are kept as an immutable list swapped in with a
// compare-and-swap, so an emit calls exactly the callbacks present when it
// started, whatever registers or unregisters meanwhile.
template <class T>
class BaseStore : public IStore {
public:
    static T& Instance() {
        static T* const instance = Create();
        return *instance;
    }

    // Does nothing for null or an observer already registered; otherwise adds
    // it and refreshes it at once with null, so it starts from current state.
    void RegisterObserver(IObserver* observer) override {
        if (observer == nullptr) return;
        if (!m_ObserverList) m_ObserverList = std::make_unique<std::vector<IObserver*>>();
        auto& list = *m_ObserverList;
        if (std::find(list.begin(), list.end(), observer) != list.end()) return;
        list.push_back(observer);
        UpdateCallbacks(
            [&](Callbacks& callbacks) { callbacks.push_back(RefreshCallback::BoundTo(observer)); });
        observer->Refresh(nullptr);
    }

    void UnregisterObserver(IObserver* observer) override {
        if (observer == nullptr || !m_ObserverList) return;
        auto& list = *m_ObserverList;
        auto at = std::find(list.begin(), list.end(), observer);
        if (at == list.end()) return;
        UpdateCallbacks([&](Callbacks& callbacks) {
            auto cb =
                std::find(callbacks.begin(), callbacks.end(), RefreshCallback::BoundTo(observer));
            if (cb != callbacks.end()) callbacks.erase(cb);
        });
        list.erase(at);
    }

    // Default: throws std::logic_error "Not implemented".
    void OnDispatch(const IFluxEvent&) override {
        throw std::logic_error(std::string(kNotImplementedError));
    }

    void EmitChanges() { Emit(nullptr); }
    void EmitChanges(const IFluxEvent& refreshEvent) { Emit(&refreshEvent); }

    BaseStore(const BaseStore&) = delete;
    BaseStore& operator=(const BaseStore&) = delete;

protected:
    BaseStore() {
        if (s_Instance != nullptr) throw std::logic_error(SingletonExistsError(TypeName<T>()));
        s_Instance = this;
        m_MainThread = std::this_thread::get_id();
    }
    ~BaseStore() override {
        if (s_Instance == this) s_Instance = nullptr;
    }

    virtual void Initialize() {}

    std::thread::id MainThread() const { return m_MainThread; }

private:
    using Callbacks = std::vector<RefreshCallback>;

    static T* Create() {
        T* store = new T();
        store->Dispatcher().RegisterStore(store);
        store->Initialize();
        return store;
    }

    template <class Change>
    void UpdateCallbacks(Change&& change) {
        auto current = m_OnRefresh.load();
        std::shared_ptr<const Callbacks> next;
        do {
            auto copy =
                current ? std::make_shared<Callbacks>(*current) : std::make_shared<Callbacks>();
            change(*copy);
            next = copy->empty() ? nullptr : std::shared_ptr<const Callbacks>(std::move(copy));
        } while (!m_OnRefresh.compare_exchange_weak(current, next));
    }

    void Emit(const IFluxEvent* event) {
        auto callbacks = m_OnRefresh.load();
        if (!callbacks) return;
        for (const RefreshCallback& callback : *callbacks) callback(event);
    }

    inline static BaseStore* s_Instance = nullptr;
    std::unique_ptr<std::vector<IObserver*>> m_ObserverList;
    std::atomic<std::shared_ptr<const Callbacks>> m_OnRefresh;
    std::thread::id m_MainThread;
};

}  // namespace brackenkit::essentials::flux
