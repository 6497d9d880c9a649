/*
 * Turns device orientation changes into delayed enable and disable calls on a pair of observers.
 * Awake subscribes and enables the matching observer at once; later notifications go through Swap,
 * which starts one delayed task per handle. OnDestroy undoes the subscription and stops both
 * tasks.
 */
#include "ui/orientation/UIOrientationHandler.h"

#include "ui/orientation/AOrientationObserver.h"

namespace quillory::lindrel {

namespace {

bool IsLandscape(DeviceOrientation o) {
    return o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
}

}  // namespace

UIOrientationHandler::UIOrientationHandler(AOrientationObserver* portrait,
                                           AOrientationObserver* landscape, IScreenDevice* device)
    : m_VObserver(portrait), m_HObserver(landscape), m_Device(device) {}

void UIOrientationHandler::Awake() {
    if (m_Device == nullptr) return;
    m_Subscription = m_Device->SubscribeOrientationChanged(
        [this](DeviceOrientation o) { OnOrientationChanged(o); });
    const DeviceOrientation current = m_Device->CurrentOrientation();
    if (current == DeviceOrientation::Portrait) {
        if (m_VObserver) m_VObserver->OnOrientationEnabled();
    } else if (IsLandscape(current)) {
        if (m_HObserver) m_HObserver->OnOrientationEnabled();
    }
}

void UIOrientationHandler::OnOrientationChanged(DeviceOrientation orientation) {
    if (orientation == DeviceOrientation::Portrait) {
        Swap(m_HObserver, m_VObserver);
        return;
    }
    // The notified orientation alone does not decide a turn to landscape: upside-down portrait
    // and the flat positions leave whichever observer is showing where it is.
    if (m_Device != nullptr && IsLandscape(m_Device->CurrentOrientation()))
        Swap(m_VObserver, m_HObserver);
}

void UIOrientationHandler::Swap(AOrientationObserver* leaving, AOrientationObserver* arriving) {
    // Both calls restart on every swap. Turning to landscape at 0 s and back at 0.1 s disables
    // landscape at about 0.34 s and enables portrait at about 0.35 s, although portrait was never
    // disabled, so an observer can get the same call twice running.
    StartTask(m_DisableHandle, CallAfter(DisableDelay, leaving, false));
    StartTask(m_EnableHandle, CallAfter(EnableDelay, arriving, true));
}

engine::Task UIOrientationHandler::CallAfter(float seconds, AOrientationObserver* observer,
                                             bool enable) {
    co_await engine::WaitSeconds(seconds);
    // A null observer still goes through the wait, so its task replaces an older call pending
    // under the same handle.
    if (observer == nullptr) co_return;
    if (enable)
        observer->OnOrientationEnabled();
    else
        observer->OnOrientationDisabled();
}

void UIOrientationHandler::OnDestroy() {
    // Zero marks no subscription, and resetting to it below keeps a repeated call from
    // unsubscribing twice.
    if (m_Device != nullptr && m_Subscription != 0)
        m_Device->UnsubscribeOrientationChanged(m_Subscription);
    m_Subscription = 0;
    // A task left waiting would still call its observer after the handler is gone.
    m_EnableHandle.Stop();
    m_DisableHandle.Stop();
}

}  // namespace quillory::lindrel
