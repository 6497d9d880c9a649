#pragma once

#include "engine/core/Component.h"

namespace quillory::lindrel {

// A part of the interface that is not a screen and exists twice in the scene, once laid out for
// portrait and once for landscape. A UIOrientationHandler tells each of the pair when its
// orientation becomes current and when it stops being current.
class AOrientationObserver : public engine::Component {
public:
    using Component::Component;

    virtual void OnOrientationEnabled() = 0;
    virtual void OnOrientationDisabled() = 0;
};

}  // namespace quillory::lindrel
