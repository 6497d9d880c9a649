#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "essentials/flux/FluxErrors.h"
#include "essentials/flux/IDispatcher.h"
#include "essentials/flux/TypeName.h"
#include "essentials/log/Log.h"

namespace brackenkit::essentials::flux {

// The process-wide dispatcher of type T (T derives from BaseDispatcher<T>).
// Instance() creates it on first use; the thread that does so becomes the main
// thread, the only one allowed to dispatch. Constructing a second T throws
// std::logic_error with the singleton message.
template <class T>
class BaseDispatcher : public IDispatcher {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

    IStore* operator[](int id) const override { return GetStore(id); }

    // An entry whose store has been destroyed without unregistering (a store
    // that survives scene changes stays registered to the end) no longer
    // holds its id: a new store may take it.
    void RegisterStore(IStore* store) override {
        if (store == nullptr) return;
        int id = store->StoreID();
        auto at = LowerBound(id);
        if (at != m_StoreList.end() && at->id == id) {
            if (!at->life.expired()) throw std::logic_error(std::string(kDuplicateStoreIdError));
            *at = Entry{id, store, store->LifeToken()};
            return;
        }
        m_StoreList.insert(at, Entry{id, store, store->LifeToken()});
    }

    void UnregisterStore(IStore* store) override {
        if (store == nullptr) return;
        auto at = LowerBound(store->StoreID());
        if (at != m_StoreList.end() && at->id == store->StoreID()) m_StoreList.erase(at);
    }

    void Clear() override { m_StoreList.clear(); }

    IStore* GetStore(int id) const override {
        auto at = std::lower_bound(m_StoreList.begin(), m_StoreList.end(), id,
                                   [](const Entry& e, int key) { return e.id < key; });
        if (at == m_StoreList.end() || at->id != id || at->life.expired()) return nullptr;
        return at->store;
    }

    bool IsStoreRegistered(int id) const { return GetStore(id) != nullptr; }

    // Hands action to every registered store in ascending store id and returns
    // when all of them (and the observer refreshes they emitted) are done.
    // There is no queue: a dispatch from inside a store or an observer runs
    // to completion before this one continues. The walk is over a copy taken
    // at the start, so stores registered or removed meanwhile do not change
    // this dispatch; a store destroyed meanwhile is passed over with a warning.
    // An exception from a store stops the walk and propagates.
    void Dispatch(const IFluxEvent& action) {
        if (std::this_thread::get_id() != m_MainThread) {
            LogException(kBackgroundDispatchError);
            return;
        }
        std::vector<Entry> stores = m_StoreList;
        for (const Entry& entry : stores) {
            if (entry.life.expired()) {
                LogWarning(TypeName<T>() + std::string(kMissingStoreWarning));
                continue;
            }
            entry.store->OnDispatch(action);
        }
    }

    BaseDispatcher(const BaseDispatcher&) = delete;
    BaseDispatcher& operator=(const BaseDispatcher&) = delete;

protected:
    BaseDispatcher() {
        if (s_Instance != nullptr) throw std::logic_error(SingletonExistsError(TypeName<T>()));
        s_Instance = this;
        m_MainThread = std::this_thread::get_id();
    }
    ~BaseDispatcher() override {
        if (s_Instance == this) s_Instance = nullptr;
    }

private:
    struct Entry {
        int id;
        IStore* store;
        std::weak_ptr<const void> life;
    };

    typename std::vector<Entry>::iterator LowerBound(int id) {
        return std::lower_bound(m_StoreList.begin(), m_StoreList.end(), id,
                                [](const Entry& e, int key) { return e.id < key; });
    }

    inline static BaseDispatcher* s_Instance = nullptr;
    std::thread::id m_MainThread;
    // Sorted by ascending id.
    std::vector<Entry> m_StoreList;
};

}  // namespace brackenkit::essentials::flux
