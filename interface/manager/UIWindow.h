#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "interface/manager/AUIWindowContent.h"
#include "interface/manager/ScreenDevice.h"

namespace quillory::engine {
class SceneObject;
}

namespace quillory::lindrel {

class ScreenData;

// One window of a screen, built from the window template: a root that is shown and hidden, a
// container that holds the content, a close control and the backdrop button. The window's
// animation is stood in for by its two parameters, Hidden and Instant.
class UIWindow : public engine::Component {
public:
    // The template every window is built from (see RegisterWindowTemplate).
    static constexpr const char* TemplateName = "UIWindow";

    // Keeps the close action, builds the content from `contentTemplate` under the container and
    // hides the root.
    void OnSetup(AUIWindowContent::CloseAction onClose, const std::string& contentTemplate);
    // Shows the root when `active`, applies HIDE_CLOSE and ACTIVATE_TIME, pushes the content.
    void OnPush(const std::shared_ptr<ScreenData>& data, bool active);
    // Pops the content, starts hiding, and deactivates the root after HideDelay seconds.
    void OnPop();
    void OnFocus();
    void OnFocusLost();
    void OnRefresh();
    void SetActive(bool state);
    void OnOrientationChanged(DeviceOrientation o, bool state);
    // The close control and the backdrop button call this.
    void OnClose();

    // The controls, as a script presses them: false when the control cannot be pressed now
    // (root hidden, close control hidden, backdrop button disabled).
    bool PressClose();
    bool PressBackdrop();

    engine::SceneObject* Root() const { return m_Root; }
    engine::SceneObject* CloseControl() const { return m_CloseGO; }
    bool BgButtonEnabled() const { return m_BgButtonEnabled; }
    AUIWindowContent* Content() const { return m_Content; }
    bool Hidden() const { return m_Hidden; }
    bool Instant() const { return m_Instant; }
    // Seconds from the start of the hide animation to deactivating the root.
    float HideDelay() const { return m_HideDelay; }
    void SetHideDelay(float seconds) { m_HideDelay = seconds; }

    // Called by the window template.
    void Bind(engine::SceneObject& root, engine::SceneObject& container,
              engine::SceneObject& closeControl);

private:
    engine::Task EnableBackdropAfter(float seconds);

    engine::SceneObject* m_Root = nullptr;
    engine::SceneObject* m_Container = nullptr;
    engine::SceneObject* m_CloseGO = nullptr;
    bool m_BgButtonEnabled = true;
    bool m_Hidden = false;
    bool m_Instant = false;
    float m_HideDelay = 0.25f;
    engine::TaskHandle m_ActivateBgButtonInTime;
    engine::TaskId m_HideCall;
    AUIWindowContent::CloseAction m_OnClose;
    AUIWindowContent* m_Content = nullptr;
};

}  // namespace quillory::lindrel
