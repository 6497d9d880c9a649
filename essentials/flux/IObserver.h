#pragma once

#include "essentials/flux/IFluxEvent.h"

namespace brackenkit::essentials::flux {

class IObserver {
public:
    virtual ~IObserver() = default;
    // Called by the store after it changed; fluxEvent explains the change, or
    // is null for "refresh everything" (always the case right after the
    // observer registers).
    virtual void Refresh(const IFluxEvent* fluxEvent) = 0;
};

// A store's callback for one observer: bound to that observer and one of its
// operations. Two callbacks are equal when both parts are equal, so a store can
// find the one it made for an observer without keeping a separate handle.
struct RefreshCallback {
    using Operation = void (IObserver::*)(const IFluxEvent*);

    IObserver* target = nullptr;
    Operation operation = &IObserver::Refresh;

    static RefreshCallback BoundTo(IObserver* observer) { return {observer, &IObserver::Refresh}; }
    void operator()(const IFluxEvent* event) const { (target->*operation)(event); }
    bool operator==(const RefreshCallback&) const = default;
};

}  // namespace brackenkit::essentials::flux
