#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/records/DeviceData.h"
#include "core/records/IOrientationSetting.h"
#include "engine/sdl/DeviceFacts.h"
#include "essentials/scene/SceneSingleton.h"
#include "interface/manager/ScreenDevice.h"

namespace quillory::lindrel {

// The screen's aspect class: None 0, Traditional 1, Wide 2, UltraWide 3.
using DeviceRatio = IScreenDevice::Ratio;

// The aspect class of a screen of `width` x `height` pixels in either orientation: the longer
// side over the shorter one, below 1.34 Traditional, below 1.78 Wide, otherwise UltraWide. A
// screen with a side of zero (or less) has no ratio and gives None.
DeviceRatio RatioForScreen(int width, int height);

// The name of a screen orientation as analytics reports it ("Portrait", "LandscapeLeft", ...).
std::string_view OrientationName(DeviceOrientation orientation);

// Keeps the screen's orientation in line with the player's setting and the device, and knows
// the screen's aspect class. Lives for the whole process (survives scene changes).
//
// Its device facts (screen size, the orientation the device reports) come from the IDeviceFacts
// given with SetDeviceFacts before it is created; without one it stands for a portrait phone of
// 1080 x 1920. Its allowed orientations come the same way (SetAllowedOrientations): on a phone
// only Portrait, so the setting Auto keeps the screen in portrait and only the explicit
// Landscape setting turns it; a desktop window, whose shape is its orientation, allows
// landscape too, so that Auto follows the window.
class DeviceHandler final : public brackenkit::essentials::SceneSingleton<DeviceHandler>,
                            public IScreenDevice,
                            public IOrientationSetting {
public:
    // Seconds of the lock taken while screens animate (callers pass their own lengths).
    static constexpr float Delay = 1.0f;
    static constexpr float MaxTraditionalRatio = 1.34f;
    static constexpr float MaxWideRatio = 1.78f;

    DeviceHandler();

    // Where the handler made next reads the device from; null restores the built-in phone. The
    // facts must outlive the handler.
    static void SetDeviceFacts(const engine::IDeviceFacts* facts);
    // The orientations the handler made next may turn the screen to under Auto; empty
    // restores the phone's (Portrait alone).
    static void SetAllowedOrientations(std::vector<DeviceOrientation> allowed);

    Ratio DeviceRatio() const override { return m_Ratio; }
    DeviceOrientation CurrentOrientation() const override { return m_CurrentOrientation; }
    // The orientation the screen was last turned to.
    DeviceOrientation ScreenOrientation() const { return m_ScreenOrientation; }
    OrientationType OrientationSetting() const override { return m_Data.Orientation(); }
    const DeviceData& Data() const { return m_Data; }
    // The device it reads (screen size, reported orientation).
    const engine::IDeviceFacts& Facts() const;

    // Listeners are called, in the order they subscribed, with the orientation after every
    // apply, changed or not. Subscribe returns the id Unsubscribe takes; a listener may
    // unsubscribe itself (or another) while being called.
    int SubscribeOrientationChanged(OrientationListener listener) override;
    void UnsubscribeOrientationChanged(int id) override;

    // Suspends the automatic orientation check for `duration` seconds; never shortens a lock
    // already running.
    void LockRotation(float duration) override;
    // Seconds left of the current lock (0 when none).
    float LockRemaining() const { return m_Timer; }

    // Stores a new setting (DeviceData saves) and applies it at once, as at set-up (with Auto a
    // device held in an orientation that is not allowed gives portrait); nothing when
    // unchanged.
    void SetOrientation(OrientationType t) override;

    // The screen size may have changed (a window resized): recomputes the aspect class.
    void RefreshRatio();

protected:
    // Loads "ln_DeviceData" with its version rule and sets the screen up, so the orientation
    // and ratio are known from the moment the handler exists.
    void Initialize() override;
    // The lock counts down; without one, an allowed wanted orientation that differs is applied.
    void Update() override;
    // The orientation wanted changes with the settings or the window's shape, each in a frame
    // of its own; on its own the update has only the rotation lock to run out.
    double UpdateDueIn() const override { return m_Timer > 0.0f ? m_Timer : NoUpdateDue; }

private:
    DeviceOrientation WantedOrientation() const;
    bool IsAllowed(DeviceOrientation orientation) const;
    void Setup();
    void ApplyOrientation(DeviceOrientation orientation);

    struct Listener {
        int id = 0;
        OrientationListener call;
    };

    std::vector<Listener> m_OnDeviceOrientationChanged;
    std::vector<DeviceOrientation> m_AllowedOrientations{DeviceOrientation::Portrait};
    DeviceOrientation m_CurrentOrientation = DeviceOrientation::Portrait;
    DeviceOrientation m_PrevOrientation = DeviceOrientation::Portrait;
    DeviceOrientation m_ScreenOrientation = DeviceOrientation::Portrait;
    lindrel::DeviceRatio m_Ratio = lindrel::DeviceRatio::None;
    DeviceData m_Data;
    float m_Timer = 0.0f;
    int m_NextListenerID = 1;
    const engine::IDeviceFacts* m_Facts = nullptr;
};

}  // namespace quillory::lindrel
