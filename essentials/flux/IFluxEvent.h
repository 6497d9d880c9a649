#pragma once

#include <typeinfo>

namespace brackenkit::essentials::flux {

// Marker base of every event record. Events are small value records built
// fresh for each dispatch; receivers tell them apart by their exact type
// (see As), never by a field.
struct IFluxEvent {
    virtual ~IFluxEvent() = default;
};

// The event as E when its exact type is E (a type derived from E does not
// match), otherwise null. Accepts null, which is a full refresh for observers.
template <class E>
const E* As(const IFluxEvent* event) {
    if (event == nullptr || typeid(*event) != typeid(E)) return nullptr;
    return static_cast<const E*>(event);
}

template <class E>
const E* As(const IFluxEvent& event) {
    return As<E>(&event);
}

}  // namespace brackenkit::essentials::flux
