#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"

namespace brackenkit::essentials {

struct ComponentExt {
    // Calls action after delay seconds of frame time, or at the end of the
    // current frame when delay <= 0, on a frame task owned by component: it
    // dies with the component (and when the component stops being active and
    // enabled). An empty action waits and calls nothing.
    static quillory::engine::TaskId DelayedInvoke(quillory::engine::Component& component,
                                                  std::function<void()> action, float delay) {
        return component.DelayedCall(delay, [action = std::move(action)] {
            if (action) action();
        });
    }
};

}  // namespace brackenkit::essentials
