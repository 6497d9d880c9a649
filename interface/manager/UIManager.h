#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector.h"
#include "essentials/scene/SceneSingleton.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/ScreenDevice.h"
#include "interface/manager/ScreenID.h"

namespace quillory::engine {
class SceneObject;
}

namespace quillory::lindrel {

enum class ScreenState : std::int32_t { Ready = 0, Push = 1, Pop = 2 };

// Raised after every executed push (Opened) and pop (Closed); the application hands them on
// to the store as its screen-opened and screen-closed events.
enum class ScreenEvent { Opened, Closed };

// Owns every screen: the stack of open screens (index 0 on top), a queue of open and close
// requests executed one at a time, and a cache of closed screens kept hidden for reuse. A
// request waits while a screen animates in or out; a screen's asset is an engine template
// (named by the asset name) whose object carries an AUIScreen.
class UIManager : public brackenkit::essentials::SceneSingleton<UIManager> {
public:
    using PushedDelegate = std::function<void(AUIScreen&)>;
    using PoppedDelegate = std::function<void(const ScreenID&)>;

    struct QueuedScreen {
        bool IsPush = true;
        ScreenID ID;
        std::shared_ptr<ScreenData> Data;  // pushes; may be null
        PushedDelegate OnScreenPushed;     // pushes; may be empty
        std::string AssetName;             // pushes
        PoppedDelegate OnScreenPopped;     // pops; may be empty
        // "[QueuedScreenPush][Push] <id>" or "[QueuedScreenPop][Pop] <id>".
        std::string ToString() const;
    };

    // Requests the screen `id` opened from `assetName` (empty: id.DefaultAssetName()) with
    // `data` (may be null); `callback` runs once its open animation has finished. Dropped,
    // with no callback, when a screen with that id is open at the time of the request.
    void QueuePush(const ScreenID& id, std::shared_ptr<ScreenData> data, std::string assetName,
                   PushedDelegate callback = {});
    // Requests the top screen closed; `callback` gets its id once it has finished closing.
    void QueuePop(PoppedDelegate callback = {});
    // Requests every screen above `id` closed, and `id` too when `include`. When `id` is not
    // open every screen is closed and the callback never runs.
    void QueuePopTo(const ScreenID& id, bool include, PoppedDelegate callback = {});

    // The top screen, or null when none is open or the manager is not set up.
    AUIScreen* GetTopScreen() const;
    // The open screen with `id`, searching from the top, or null.
    AUIScreen* GetScreen(const ScreenID& id) const;
    // The same as a T; a screen of another type raises std::bad_cast.
    template <class T>
    T* GetScreen(const ScreenID& id) const {
        AUIScreen* screen = GetScreen(id);
        if (screen == nullptr) return nullptr;
        return &dynamic_cast<T&>(*screen);
    }
    // OnRefresh on every open screen whose object is active.
    void RefreshScreens();
    void SetupCamera();

    // The device handler's orientation-changed notification.
    void OnOrientationChanged(DeviceOrientation o);

    // The device the screens read; a manual portrait device until one is given (not owned).
    const IScreenDevice& Device() const { return *m_Device; }
    IScreenDevice& MutableDevice() { return *m_Device; }
    void SetDevice(IScreenDevice* device);
    // Receives ScreenEvent::Opened / Closed; empty: nobody listens.
    void SetScreenEventSink(std::function<void(ScreenEvent)> sink) {
        m_ScreenEventSink = std::move(sink);
    }

    // Scene settings.
    bool _InputOrderFixEnabled = false;
    engine::Vec2 _HReferenceResolution{1920.0f, 1080.0f};
    engine::Vec2 _VReferenceResolution{1080.0f, 1920.0f};
    engine::Vec2 ReferenceResolution() const { return m_ReferenceResolution; }

    ScreenState State() const { return m_State; }
    bool IsInitialized() const { return m_Init; }
    const std::vector<AUIScreen*>& Stack() const { return m_Stack; }
    const std::deque<QueuedScreen>& Queue() const { return m_Queue; }
    // The hidden screen kept under `assetName`, or null.
    AUIScreen* CachedScreen(const std::string& assetName) const;
    // The object every screen is created under.
    engine::SceneObject& RootCanvas() const { return *m_RootCanvas; }

protected:
    void Initialize() override;

private:
    void ExecuteNextIfReady();
    void ExecuteNextQueueItem();
    void ExecutePush(QueuedScreen item);
    void ExecutePop(QueuedScreen item);
    void HandlePushFinished(AUIScreen& screen);
    void HandlePopFinished(AUIScreen& screen);
    void UpdateSortOrderOverrides();
    void Raise(ScreenEvent event) const;

    engine::SceneObject* m_RootCanvas = nullptr;
    std::unordered_map<std::string, AUIScreen*> m_Cache;
    std::deque<QueuedScreen> m_Queue;
    std::vector<AUIScreen*> m_Stack;
    ScreenState m_State = ScreenState::Ready;
    bool m_Init = false;
    PushedDelegate m_ActivePushCallback;
    PoppedDelegate m_ActivePopCallback;
    AUIScreen::ListenerId m_PushSubscription = 0;
    AUIScreen::ListenerId m_PopSubscription = 0;
    engine::Vec2 m_ReferenceResolution{};
    ManualScreenDevice m_DefaultDevice;
    IScreenDevice* m_Device = &m_DefaultDevice;
    std::function<void(ScreenEvent)> m_ScreenEventSink;
};

}  // namespace quillory::lindrel
