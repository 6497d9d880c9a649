#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/sdl/DeviceFacts.h"
#include "interface/manager/ScreenDevice.h"

namespace quillory::lindrel {

class AOrientationObserver;

// Enables the portrait or the landscape observer of a pair as the device turns.
//
// On creation it subscribes to the device it was given (when one was) and enables the observer of
// the current orientation at once (neither for an orientation that is neither portrait nor
// landscape). On a later change the observer that leaves is disabled after `DisableDelay` and
// the one that arrives enabled after `EnableDelay`, so the old layout is gone a frame before the
// new one appears; each delayed call replaces the one still waiting under its handle, so quick
// rotations leave only the last orientation's observer enabled.
class UIOrientationHandler final : public engine::Component {
public:
    static constexpr float EnableDelay = 0.25f;   // seconds
    static constexpr float DisableDelay = 0.24f;  // seconds

    // Either observer may be null (that orientation has nothing to show); both, and the device,
    // must outlive the handler. Without a device nothing is ever enabled.
    UIOrientationHandler(AOrientationObserver* portrait, AOrientationObserver* landscape,
                         IScreenDevice* device);

    AOrientationObserver* VObserver() const { return m_VObserver; }
    AOrientationObserver* HObserver() const { return m_HObserver; }

    // The device's notification: `orientation` is the one just applied.
    void OnOrientationChanged(engine::DeviceOrientation orientation);

    bool IsSwapPending() const { return m_EnableHandle.IsRunning() || m_DisableHandle.IsRunning(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task CallAfter(float seconds, AOrientationObserver* observer, bool enable);
    void Swap(AOrientationObserver* leaving, AOrientationObserver* arriving);

    AOrientationObserver* m_VObserver;
    AOrientationObserver* m_HObserver;
    IScreenDevice* m_Device;
    engine::TaskHandle m_EnableHandle;
    engine::TaskHandle m_DisableHandle;
    int m_Subscription = 0;
};

}  // namespace quillory::lindrel
