#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "interface/manager/ScreenDevice.h"

namespace quillory::lindrel {

class ScreenData;

// The logic of one window of a screen: the operations its controls call. A content closes its
// screen by calling CloseScreen().
class AUIWindowContent : public engine::Component {
public:
    using CloseAction = std::function<void()>;

    // Keeps the screen's close action.
    virtual void OnSetup(CloseAction onClose) { m_OnClose = std::move(onClose); }
    // `data` may be null.
    virtual void OnPush(const std::shared_ptr<ScreenData>& data) = 0;
    virtual void OnPop() = 0;
    virtual void OnFocus() = 0;
    virtual void OnFocusLost() = 0;
    virtual void OnRefresh() = 0;
    // `state`: true for the window that becomes visible.
    virtual void OnOrientationChanged(DeviceOrientation o, bool state) = 0;

protected:
    void CloseScreen() const {
        if (m_OnClose) m_OnClose();
    }

    CloseAction m_OnClose;
};

}  // namespace quillory::lindrel
