#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "interface/manager/ScreenDevice.h"
#include "interface/manager/ScreenID.h"
#include "interface/manager/ScreenProperties.h"

namespace quillory::lindrel {

class ScreenData;
class UIManager;
class UIWindow;

// A screen: one window per supported orientation, each holding one content. The screen
// manager opens and closes it (OnPush, OnPop) and tells it about focus, refreshes and
// orientation changes. A screen reports the end of its open and close animations through
// PushFinished and PopFinished; the manager waits for them.
//
// The plain pattern, which most screens keep: OnPush pushes the windows and reports the push
// finished at once; OnPop pops the windows and reports the pop finished PopDelay seconds later.
// Each screen decides in OnClose how it closes.
class AUIScreen : public engine::Component {
public:
    using ScreenDelegate = std::function<void(AUIScreen&)>;
    using ListenerId = std::uint32_t;

    static constexpr float _EnableDelay = 0.25f;
    static constexpr float _DisableDelay = 0.24f;

    // Multicast events; Remove takes the id Add returned.
    ListenerId AddPushFinished(ScreenDelegate handler) {
        return Add(m_OnPushFinished, std::move(handler));
    }
    void RemovePushFinished(ListenerId id) { Remove(m_OnPushFinished, id); }
    ListenerId AddPopFinished(ScreenDelegate handler) {
        return Add(m_OnPopFinished, std::move(handler));
    }
    void RemovePopFinished(ListenerId id) { Remove(m_OnPopFinished, id); }

    const ScreenID& ID() const { return m_ID; }
    const std::string& AssetName() const { return m_AssetName; }

    // Asset settings.
    bool KeepCached = false;
    bool OverrideManagedSorting = false;
    std::int32_t OverrideSortValue = 0;
    ScreenProperties Properties;
    // Seconds the close animation lasts.
    float PopDelay = 0.5f;
    // The drawing order given by the manager (or the override).
    std::int32_t SortOrder = 0;

    virtual void OnPush(std::shared_ptr<ScreenData> data);
    virtual void OnPop();
    virtual void OnFocus();
    virtual void OnFocusLost();
    virtual void OnRefresh();
    virtual void OnOrientationChanged(DeviceOrientation o);
    // What the window's close control and backdrop do.
    virtual void OnClose() = 0;

    // Stores the id and asset name and builds the windows for the device's ratio and orientation.
    void Setup(const ScreenID& id, const std::string& assetName);

    UIWindow* HWindow() const { return m_HWindow; }
    UIWindow* VWindow() const { return m_VWindow; }
    // The window in use.
    UIWindow* Window() const { return m_Window; }
    bool Showing() const { return m_Showing; }
    // Whether the screen is set up; a cached screen keeps its first set-up.
    bool IsSetUp() const { return m_Window != nullptr; }

protected:
    // The base push and pop: windows and contents, without reporting anything.
    void PushWindows(const std::shared_ptr<ScreenData>& data);
    void PopWindows();
    void PushFinished();
    void PopFinished();

    // The manager this screen belongs to (null in a bare test).
    UIManager* Manager() const;
    // Whether this screen is the manager's top screen.
    bool IsTopScreen() const;
    // The two usual closes: everything down to and including this screen, or the top screen.
    void PopToSelf();
    void PopTop();

    void OnDestroy() override;

private:
    struct Listener {
        ListenerId id;
        ScreenDelegate handler;
    };
    static ListenerId Add(std::vector<Listener>& list, ScreenDelegate handler);
    static void Remove(std::vector<Listener>& list, ListenerId id);
    void Raise(std::vector<Listener>& list);

    const WindowProperties& ChooseWindowProperties() const;
    void CreateWindows(const WindowProperties& properties);
    UIWindow* CreateWindow(const std::string& windowTemplate, const std::string& contentTemplate);
    bool SwapsWindows() const;
    engine::Task SwapWindowAfter(float seconds, UIWindow* window, DeviceOrientation o, bool state);
    const IScreenDevice& Device() const;

    std::vector<Listener> m_OnPushFinished;
    std::vector<Listener> m_OnPopFinished;
    ScreenID m_ID;
    std::string m_AssetName;
    UIWindow* m_HWindow = nullptr;
    UIWindow* m_VWindow = nullptr;
    UIWindow* m_Window = nullptr;
    engine::TaskHandle m_EnableHandle;
    engine::TaskHandle m_DisableHandle;
    bool m_Showing = false;
};

}  // namespace quillory::lindrel
