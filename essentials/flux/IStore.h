#pragma once

#include <memory>

#include "essentials/flux/IFluxEvent.h"
#include "essentials/flux/IObserver.h"

namespace brackenkit::essentials::flux {

class IDispatcher;

class IStore {
public:
    virtual ~IStore() = default;

    // The store's place in the dispatch order: stores see every event in
    // ascending id. Unique per dispatcher.
    virtual int StoreID() const = 0;
    // The dispatcher this store registers with.
    virtual IDispatcher& Dispatcher() const = 0;
    // Handles one event synchronously; an exception ends the dispatch and
    // reaches the code that dispatched.
    virtual void OnDispatch(const IFluxEvent& action) = 0;
    virtual void RegisterObserver(IObserver* observer) = 0;
    virtual void UnregisterObserver(IObserver* observer) = 0;

    // Expires when the store is destroyed. A dispatch walks a copy of the
    // store list; a store destroyed while that walk is under way must be
    // passed over, not called.
    std::weak_ptr<const void> LifeToken() const { return m_Life; }

private:
    std::shared_ptr<const void> m_Life = std::make_shared<char>();
};

}  // namespace brackenkit::essentials::flux
