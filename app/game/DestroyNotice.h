#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"

namespace quillory::lindrel::app {

// Calls its callback when its object is destroyed, so that a holder of pointers into the object
// (the window drawing it) lets go of them in time instead of searching the scene every frame.
class DestroyNotice final : public engine::Component {
public:
    explicit DestroyNotice(std::function<void()> onDestroy) : m_OnDestroy(std::move(onDestroy)) {}

protected:
    void OnDestroy() override {
        if (m_OnDestroy) m_OnDestroy();
    }

private:
    std::function<void()> m_OnDestroy;
};

}  // namespace quillory::lindrel::app
