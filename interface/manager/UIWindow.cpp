/*
 * Runs one window around its content. Bind supplies the scene objects, OnSetup builds the content
 * and hides the root, and OnPush and OnPop then show and retire both. That order matters, because
 * the later methods use the stored pointers without checking them. A button press only calls the
 * stored close action; the hiding itself is done by OnPop.
 */
#include "interface/manager/UIWindow.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"

namespace quillory::lindrel {

void UIWindow::Bind(engine::SceneObject& root, engine::SceneObject& container,
                    engine::SceneObject& closeControl) {
    m_Root = &root;
    m_Container = &container;
    m_CloseGO = &closeControl;
}

void UIWindow::OnSetup(AUIWindowContent::CloseAction onClose, const std::string& contentTemplate) {
    m_OnClose = std::move(onClose);
    m_Hidden = true;
    engine::SceneObject* made = GetEngine().InstantiateChild(contentTemplate, *m_Container);
    // A template that could not be instantiated and one without a content component both end as
    // null here, and so in the same exception.
    m_Content = made != nullptr ? made->GetComponentInChildren<AUIWindowContent>() : nullptr;
    if (m_Content == nullptr)
        throw std::logic_error(
            "[UIWindow] Content template '" + contentTemplate +
            "' has no AUIWindowContent: register it with the screen's templates");
    m_Content->OnSetup(m_OnClose);
    m_Root->SetActive(false);
}

void UIWindow::OnPush(const std::shared_ptr<ScreenData>& data, bool active) {
    // A hide still pending from an earlier close must not take the window down again.
    Tasks().Stop(m_HideCall);
    m_Root->SetActive(active);
    m_Hidden = false;
    if (data != nullptr) {
        bool hideClose = false;
        if (data->TryGet(ScreenDataConstants::HideClose, hideClose) && hideClose)
            m_CloseGO->SetActive(false);
        float activateTime = 0.0f;
        if (data->TryGet(ScreenDataConstants::ActivateBGTime, activateTime) && activateTime > 0.0f)
            m_ActivateBgButtonInTime.Start(*this, EnableBackdropAfter(activateTime));
    }
    m_Content->OnPush(data);
}

engine::Task UIWindow::EnableBackdropAfter(float seconds) {
    // While this is false PressBackdrop refuses, so the backdrop cannot close the window until
    // `seconds` have passed.
    m_BgButtonEnabled = false;
    co_await engine::WaitSeconds(seconds);
    m_BgButtonEnabled = true;
}

void UIWindow::OnPop() {
    m_Content->OnPop();
    m_Hidden = true;
    m_ActivateBgButtonInTime.Stop();
    // The root stays active for the delay (0.25 seconds by default) so that the hide can play; a
    // new OnPush within that time stops this call.
    m_HideCall = DelayedCall(m_HideDelay, [this] { m_Root->SetActive(false); });
}

void UIWindow::OnFocus() {
    m_Content->OnFocus();
}
void UIWindow::OnFocusLost() {
    m_Content->OnFocusLost();
}
void UIWindow::OnRefresh() {
    m_Content->OnRefresh();
}
void UIWindow::SetActive(bool state) {
    m_Root->SetActive(state);
}

void UIWindow::OnOrientationChanged(DeviceOrientation o, bool state) {
    // The window appears or disappears at once, without its animation.
    const bool animatorActive = m_Root->ActiveInHierarchy();
    // Only a request that matches the root's present state sets the flags. With `state` true and
    // an inactive root, for example, both keep their values.
    if (state && animatorActive) {
        m_Instant = true;
        m_Hidden = false;
    } else if (!state && !animatorActive) {
        m_Instant = true;
        m_Hidden = true;
    }
    m_Content->OnOrientationChanged(o, state);
}

void UIWindow::OnClose() {
    if (m_OnClose) m_OnClose();
}

bool UIWindow::PressClose() {
    if (!m_Root->ActiveInHierarchy() || !m_CloseGO->ActiveInHierarchy()) return false;
    OnClose();
    return true;
}

bool UIWindow::PressBackdrop() {
    if (!m_Root->ActiveInHierarchy() || !m_BgButtonEnabled) return false;
    OnClose();
    return true;
}

}  // namespace quillory::lindrel
