#pragma once

#include "essentials/flux/IStore.h"

namespace brackenkit::essentials::flux {

class IDispatcher {
public:
    virtual ~IDispatcher() = default;

    // The store registered under id, or null.
    virtual IStore* operator[](int id) const = 0;
    // Null is ignored; a second store under an id already in use throws
    // std::logic_error "Tried to register a store with an ID that is already registered".
    virtual void RegisterStore(IStore* store) = 0;
    // Removes whatever is registered under the store's id; null or an
    // unregistered id does nothing.
    virtual void UnregisterStore(IStore* store) = 0;
    virtual void Clear() = 0;
    // The store registered under id, or null.
    virtual IStore* GetStore(int id) const = 0;
};

}  // namespace brackenkit::essentials::flux
