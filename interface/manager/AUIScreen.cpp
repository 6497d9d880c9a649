/*
 * Builds a screen's windows from its properties and passes the manager's calls on to them. Setup
 * comes first: it picks the properties for the device's ratio and creates either a window for each
 * orientation or a single one, leaving the other pointer null. Pushes, pops, focus and refreshes
 * then go to whichever windows exist. A turn of the device swaps the two windows through a pair of
 * delayed tasks, while the window in use changes at once. The ends of opening and closing go out
 * to listeners, which is how the manager learns of them.
 */
#include "interface/manager/AUIScreen.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIManager.h"
#include "interface/manager/UIWindow.h"

namespace quillory::lindrel {

// One counter serves both lists of every screen, so an id is not reused between them. It is raised
// before use, which makes the first id 1.
AUIScreen::ListenerId AUIScreen::Add(std::vector<Listener>& list, ScreenDelegate handler) {
    static ListenerId lastId = 0;
    list.push_back({++lastId, std::move(handler)});
    return lastId;
}

void AUIScreen::Remove(std::vector<Listener>& list, ListenerId id) {
    // An id that is not in the list removes nothing.
    std::erase_if(list, [id](const Listener& l) { return l.id == id; });
}

void AUIScreen::Raise(std::vector<Listener>& list) {
    // Handlers unsubscribe themselves while being called, so walk a copy.
    const std::vector<Listener> handlers = list;
    // Changes to the list count from the next round: a handler removed during this one is still
    // called if its turn has not come, and one added now is not.
    for (const Listener& l : handlers) l.handler(*this);
}

void AUIScreen::PushFinished() {
    Raise(m_OnPushFinished);
}
void AUIScreen::PopFinished() {
    Raise(m_OnPopFinished);
}

UIManager* AUIScreen::Manager() const {
    return UIManager::HasInstance() ? UIManager::Instance() : nullptr;
}

bool AUIScreen::IsTopScreen() const {
    UIManager* manager = Manager();
    return manager != nullptr && manager->GetTopScreen() == this;
}

void AUIScreen::PopToSelf() {
    // Passing true takes this screen down too, along with everything above it.
    if (UIManager* manager = Manager()) manager->QueuePopTo(m_ID, true);
}

void AUIScreen::PopTop() {
    if (UIManager* manager = Manager()) manager->QueuePop();
}

const IScreenDevice& AUIScreen::Device() const {
    // Static because the method returns a reference, which must stay valid after the call when
    // there is no manager.
    static const ManualScreenDevice fallback;
    UIManager* manager = Manager();
    return manager != nullptr ? manager->Device() : fallback;
}

const WindowProperties& AUIScreen::ChooseWindowProperties() const {
    // The ratio matters only to screens that support several; an unknown ratio also ends at the
    // default set.
    if (!Properties.SupportMultiRatio) return Properties.Default;
    switch (Device().DeviceRatio()) {
        case IScreenDevice::Ratio::Traditional:
            return Properties.Traditional;
        case IScreenDevice::Ratio::Wide:
            return Properties.Wide;
        case IScreenDevice::Ratio::UltraWide:
            return Properties.UltraWide;
        case IScreenDevice::Ratio::None:
            break;
    }
    return Properties.Default;
}

void AUIScreen::Setup(const ScreenID& id, const std::string& assetName) {
    // The id and name are stored before the windows are built, because CreateWindow names the
    // asset in its error.
    m_ID = id;
    m_AssetName = assetName;
    CreateWindows(ChooseWindowProperties());
}

void AUIScreen::CreateWindows(const WindowProperties& properties) {
    const bool portrait = IsPortrait(Device().CurrentOrientation());
    // Both windows are built up front, so a later turn only has to switch between them.
    if (properties.SupportMultiOrientation) {
        m_HWindow = CreateWindow(properties.HWindow, properties.HContent);
        m_VWindow = CreateWindow(properties.VWindow, properties.VContent);
        m_Window = portrait ? m_VWindow : m_HWindow;
    } else {
        // The single window also fills the slot of the orientation it was built in. The other slot
        // stays null, which is why the methods below test each pointer.
        m_Window = CreateWindow(properties.DefaultWindow, properties.DefaultContent);
        (portrait ? m_VWindow : m_HWindow) = m_Window;
    }
}

UIWindow* AUIScreen::CreateWindow(const std::string& windowTemplate,
                                  const std::string& contentTemplate) {
    engine::SceneObject* made = GetEngine().InstantiateChild(windowTemplate, Object());
    // A template that could not be instantiated and one without a UIWindow both end as null here
    // and throw below.
    UIWindow* window = made != nullptr ? made->GetComponent<UIWindow>() : nullptr;
    if (window == nullptr)
        throw std::logic_error("[AUIScreen] Window template '" + windowTemplate + "' of screen '" +
                               m_AssetName +
                               "' has no UIWindow: call RegisterWindowTemplate first");
    // The callback reaches the derived screen's OnClose through the virtual call. It holds a bare
    // `this`, so the window must not call it once the screen is gone.
    window->OnSetup([this] { OnClose(); }, contentTemplate);
    return window;
}

void AUIScreen::PushWindows(const std::shared_ptr<ScreenData>& data) {
    const bool portrait = IsPortrait(Device().CurrentOrientation());
    // A cached screen may open again after the device turned while it was closed (turns reach
    // only open screens): the window in use is the one of the orientation it opens in.
    if (m_VWindow != nullptr && m_HWindow != nullptr) m_Window = portrait ? m_VWindow : m_HWindow;
    // Both windows receive the data, since a later turn brings none with it. The flag marks the
    // one that fits the orientation: in portrait the V window gets true and the H window false.
    if (m_VWindow != nullptr) m_VWindow->OnPush(data, portrait);
    if (m_HWindow != nullptr) m_HWindow->OnPush(data, !portrait);
    m_Showing = true;
}

void AUIScreen::PopWindows() {
    if (m_VWindow != nullptr) m_VWindow->OnPop();
    if (m_HWindow != nullptr) m_HWindow->OnPop();
    m_Showing = false;
}

void AUIScreen::OnPush(std::shared_ptr<ScreenData> data) {
    PushWindows(data);
    // Listeners are called before OnPush returns, so they must be added before the push.
    PushFinished();
}

void AUIScreen::OnPop() {
    PopWindows();
    // The windows are popped and Showing is already false during this wait; only the report is
    // late, leaving time for the close animation.
    DelayedCall(PopDelay, [this] { PopFinished(); });
}

void AUIScreen::OnFocus() {
    // The window that is not in use is told as well.
    if (m_VWindow != nullptr) m_VWindow->OnFocus();
    if (m_HWindow != nullptr) m_HWindow->OnFocus();
}

void AUIScreen::OnFocusLost() {
    if (m_VWindow != nullptr) m_VWindow->OnFocusLost();
    if (m_HWindow != nullptr) m_HWindow->OnFocusLost();
}

void AUIScreen::OnRefresh() {
    if (m_VWindow != nullptr) m_VWindow->OnRefresh();
    if (m_HWindow != nullptr) m_HWindow->OnRefresh();
}

bool AUIScreen::SwapsWindows() const {
    if (!Properties.SupportMultiRatio) return Properties.Default.SupportMultiOrientation;
    if (Device().DeviceRatio() == IScreenDevice::Ratio::None) return true;
    return Properties.Traditional.SupportMultiOrientation;
}

// A coroutine keeps its parameters in its own frame, so they are passed by value and survive the
// wait. The active state is set before the window hears of the turn.
engine::Task AUIScreen::SwapWindowAfter(float seconds, UIWindow* window, DeviceOrientation o,
                                        bool state) {
    co_await engine::WaitSeconds(seconds);
    if (window == nullptr) co_return;
    window->SetActive(state);
    window->OnOrientationChanged(o, state);
}

void AUIScreen::OnOrientationChanged(DeviceOrientation o) {
    // A closed screen ignores turns; PushWindows picks the right window when it opens again.
    if (!m_Showing || !SwapsWindows()) return;
    // A screen built with one window keeps it in every orientation: swapping would take it
    // down and bring up nothing.
    if (m_HWindow == nullptr || m_VWindow == nullptr) return;
    UIWindow* outgoing = IsPortrait(o) ? m_HWindow : m_VWindow;
    UIWindow* incoming = IsPortrait(o) ? m_VWindow : m_HWindow;
    // The outgoing window goes after 0.24 seconds and the incoming one comes after 0.25, so the
    // old one is due to leave just before the new one appears.
    m_DisableHandle.Start(*this, SwapWindowAfter(_DisableDelay, outgoing, o, false));
    m_EnableHandle.Start(*this, SwapWindowAfter(_EnableDelay, incoming, o, true));
    // Set without waiting for the tasks, so Window() already returns the incoming window while it
    // is still to be activated.
    m_Window = incoming;
}

void AUIScreen::OnDestroy() {
    // Stops a swap that is still waiting, which would otherwise touch the windows after the screen
    // is destroyed.
    m_EnableHandle.Stop();
    m_DisableHandle.Stop();
}

}  // namespace quillory::lindrel
