/*
 * Turns open and close requests into one transition at a time. A request joins the queue and
 * starts only in state Ready; ExecutePush or ExecutePop then changes the stack, subscribes to the
 * screen's end notice and starts its animation. The matching Handle method sets Ready again, runs
 * the caller's callback and starts the next item. Until Initialize has run, requests are ignored.
 */
#include "interface/manager/UIManager.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace quillory::lindrel {

std::string UIManager::QueuedScreen::ToString() const {
    return IsPush ? "[QueuedScreenPush][Push] " + ID.ToString()
                  : "[QueuedScreenPop][Pop] " + ID.ToString();
}

void UIManager::Initialize() {
    m_Cache.clear();
    m_Queue.clear();
    m_Stack.clear();
    m_State = ScreenState::Ready;
    m_RootCanvas = &GetEngine().CreateChild("RootCanvas", Object());
    SetupCamera();
    m_Init = true;
}

void UIManager::SetupCamera() {
    m_ReferenceResolution =
        IsPortrait(m_Device->CurrentOrientation()) ? _VReferenceResolution : _HReferenceResolution;
}

void UIManager::SetDevice(IScreenDevice* device) {
    m_Device = device != nullptr ? device : &m_DefaultDevice;
    // Before Initialize the device is only stored; Initialize calls SetupCamera itself and reads
    // it then.
    if (m_Init) SetupCamera();
}

void UIManager::Raise(ScreenEvent event) const {
    if (m_ScreenEventSink) m_ScreenEventSink(event);
}

void UIManager::QueuePush(const ScreenID& id, std::shared_ptr<ScreenData> data,
                          std::string assetName, PushedDelegate callback) {
    if (!m_Init) return;
    if (assetName.empty()) assetName = id.DefaultAssetName();
    // Only the stack is searched. A screen that is still closing has already left it, so its id
    // can be requested again and the push waits for the close to end.
    if (GetScreen(id) != nullptr) return;
    QueuedScreen item;
    item.IsPush = true;
    item.ID = id;
    item.Data = std::move(data);
    item.OnScreenPushed = std::move(callback);
    item.AssetName = std::move(assetName);
    m_Queue.push_back(std::move(item));
    ExecuteNextIfReady();
}

void UIManager::QueuePop(PoppedDelegate callback) {
    if (!m_Init || m_Stack.empty()) return;
    QueuedScreen item;
    item.IsPush = false;
    // The id is fixed now, not when the pop runs. With B over A and B still opening, two calls
    // both name B: the first closes it, and the second finds A on top and is dropped without its
    // callback.
    item.ID = m_Stack.front()->ID();
    item.OnScreenPopped = std::move(callback);
    m_Queue.push_back(std::move(item));
    ExecuteNextIfReady();
}

void UIManager::QueuePopTo(const ScreenID& id, bool include, PoppedDelegate callback) {
    if (!m_Init) return;
    // Walk a copy: a callback called at once may queue further requests.
    const std::vector<AUIScreen*> stack = m_Stack;
    for (AUIScreen* screen : stack) {
        QueuedScreen item;
        item.IsPush = false;
        item.ID = screen->ID();
        if (screen->ID() != id) {
            m_Queue.push_back(std::move(item));
            continue;
        }
        if (include) {
            item.OnScreenPopped = std::move(callback);
            m_Queue.push_back(std::move(item));
        } else if (callback) {
            // With C over B over A and A as the target, pops for C and B are queued and the
            // callback is called here, before this method starts them.
            callback(screen->ID());
        }
        break;
    }
    ExecuteNextIfReady();
}

AUIScreen* UIManager::GetTopScreen() const {
    if (!m_Init || m_Stack.empty()) return nullptr;
    return m_Stack.front();
}

AUIScreen* UIManager::GetScreen(const ScreenID& id) const {
    for (AUIScreen* screen : m_Stack)
        if (screen->ID() == id) return screen;
    return nullptr;
}

AUIScreen* UIManager::CachedScreen(const std::string& assetName) const {
    auto it = m_Cache.find(assetName);
    return it == m_Cache.end() ? nullptr : it->second;
}

void UIManager::RefreshScreens() {
    const std::vector<AUIScreen*> stack = m_Stack;
    for (AUIScreen* screen : stack)
        if (screen->Object().ActiveInHierarchy()) screen->OnRefresh();
}

void UIManager::OnOrientationChanged(DeviceOrientation o) {
    const std::vector<AUIScreen*> stack = m_Stack;
    for (AUIScreen* screen : stack)
        if (screen->Object().ActiveInHierarchy()) screen->OnOrientationChanged(o);
    // Set after the screens are told, so inside their handlers ReferenceResolution still gives the
    // previous value.
    m_ReferenceResolution = IsPortrait(o) ? _VReferenceResolution : _HReferenceResolution;
}

void UIManager::ExecuteNextIfReady() {
    if (m_State == ScreenState::Ready && !m_Queue.empty()) ExecuteNextQueueItem();
}

void UIManager::ExecuteNextQueueItem() {
    // Taken off the queue before it runs, because running it can queue or execute further items.
    QueuedScreen item = std::move(m_Queue.front());
    m_Queue.pop_front();
    if (item.IsPush)
        ExecutePush(std::move(item));
    else
        ExecutePop(std::move(item));
}

void UIManager::ExecutePush(QueuedScreen item) {
    AUIScreen* screen = nullptr;
    if (auto cached = m_Cache.find(item.AssetName); cached != m_Cache.end()) {
        // A cached screen keeps the id and windows of its first set-up.
        screen = cached->second;
        // An open screen must not stay in the cache, or a second push of the same asset would take
        // the same object.
        m_Cache.erase(cached);
        screen->Object().SetParent(m_RootCanvas);
        screen->Object().SetActive(true);
    } else {
        engine::SceneObject* made = GetEngine().InstantiateChild(item.AssetName, *m_RootCanvas);
        screen = made != nullptr ? made->GetComponent<AUIScreen>() : nullptr;
        if (screen == nullptr)
            throw std::logic_error(
                "[UIManager] Screen asset '" + item.AssetName +
                "' is missing or has no AUIScreen: register its template before opening it");
        screen->Setup(item.ID, item.AssetName);
    }

    if (_InputOrderFixEnabled) UpdateSortOrderOverrides();
    if (!m_Stack.empty()) m_Stack.front()->OnFocusLost();

    // State, stack, callback and subscription must be in place before OnPush, since the screen may
    // report its end from inside that call and HandlePushFinished relies on them.
    m_State = ScreenState::Push;
    m_Stack.insert(m_Stack.begin(), screen);
    m_ActivePushCallback = std::move(item.OnScreenPushed);
    m_PushSubscription = screen->AddPushFinished([this](AUIScreen& s) { HandlePushFinished(s); });

    // A screen that reports the end of its push at once runs the next queued item from inside
    // this call, so the stack may have moved on when OnPush returns.
    screen->OnPush(item.Data);

    // Focus goes to the screen only when nothing else waits and it is still on top (another
    // screen may have been pushed over it from inside its OnPush).
    if (m_Queue.empty() && GetTopScreen() == screen) screen->OnFocus();
    m_Device->LockRotation(0.35f);
    Raise(ScreenEvent::Opened);
}

void UIManager::ExecutePop(QueuedScreen item) {
    if (m_Stack.empty() || m_Stack.front()->ID() != item.ID) {
        // The screen this pop was meant for is no longer on top: drop it, and go on with
        // whatever is queued behind it rather than leaving that waiting for a new request.
        ExecuteNextIfReady();
        return;
    }
    AUIScreen* screen = m_Stack.front();
    screen->OnFocusLost();
    m_State = ScreenState::Pop;
    // Removed before the closing animation starts, so GetTopScreen already answers with the screen
    // beneath. That screen gets focus only when no request is waiting, as the next one may cover
    // or close it.
    m_Stack.erase(m_Stack.begin());
    if (!m_Stack.empty() && m_Queue.empty()) m_Stack.front()->OnFocus();

    m_ActivePopCallback = std::move(item.OnScreenPopped);
    m_PopSubscription = screen->AddPopFinished([this](AUIScreen& s) { HandlePopFinished(s); });
    screen->OnPop();
    m_Device->LockRotation(0.3f);
    Raise(ScreenEvent::Closed);
}

void UIManager::HandlePushFinished(AUIScreen& screen) {
    screen.RemovePushFinished(m_PushSubscription);
    // Ready comes before the callback so that a request made in it can start at once.
    // std::exchange empties the member first, leaving room for such a push to store its own
    // callback.
    m_State = ScreenState::Ready;
    if (m_ActivePushCallback) std::exchange(m_ActivePushCallback, {})(screen);
    ExecuteNextIfReady();
}

void UIManager::HandlePopFinished(AUIScreen& screen) {
    screen.RemovePopFinished(m_PopSubscription);
    // Two message ids can be open from the one asset UIMessageScreen: the first to close is
    // cached, the second destroyed. This comes before Ready so that a waiting push of the same
    // asset finds the hidden screen.
    if (screen.KeepCached && !m_Cache.contains(screen.AssetName())) {
        screen.Object().SetActive(false);
        m_Cache.emplace(screen.AssetName(), &screen);
    } else {
        // One screen per asset name is cached; a second one closed meanwhile is not kept
        // hidden forever but destroyed.
        screen.Object().Destroy();
    }
    m_State = ScreenState::Ready;
    const ScreenID id = screen.ID();
    if (m_ActivePopCallback) std::exchange(m_ActivePopCallback, {})(id);
    ExecuteNextIfReady();
}

void UIManager::UpdateSortOrderOverrides() {
    std::int32_t counter = 0;
    for (engine::SceneObject* child : m_RootCanvas->Children()) {
        AUIScreen* screen = child->GetComponent<AUIScreen>();
        if (screen == nullptr) continue;
        if (screen->OverrideManagedSorting) {
            screen->SortOrder = screen->OverrideSortValue;
        } else {
            // Only screens without an override use up a number: three screens, the second
            // overridden with 50, get 0, 50 and 1.
            screen->SortOrder = counter++;
        }
    }
}

}  // namespace quillory::lindrel
