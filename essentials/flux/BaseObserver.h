#pragma once

#include "engine/core/Component.h"
#include "essentials/flux/IObserver.h"

namespace brackenkit::essentials::flux {

// Scene components that observe a store; they add nothing to IObserver.
class BaseObserver : public quillory::engine::Component, public IObserver {
public:
    using Component::Component;
};

class BaseComponentObserver : public quillory::engine::Component, public IObserver {
public:
    using Component::Component;
};

}  // namespace brackenkit::essentials::flux
