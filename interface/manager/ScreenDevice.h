#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/sdl/DeviceFacts.h"

namespace quillory::lindrel {

using engine::DeviceOrientation;

// Portrait or portrait upside down.
constexpr bool IsPortrait(DeviceOrientation o) {
    return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown;
}

// What the screens need of the device handler: its orientation, its aspect-ratio class, and a
// way to hold off orientation changes while a screen animates in or out, and the notice of a turn.
class IScreenDevice {
public:
    enum class Ratio { None, Traditional, Wide, UltraWide };
    using OrientationListener = std::function<void(DeviceOrientation)>;

    virtual ~IScreenDevice() = default;
    virtual DeviceOrientation CurrentOrientation() const = 0;
    virtual Ratio DeviceRatio() const = 0;
    // Ignores orientation changes for `seconds`.
    virtual void LockRotation(float seconds) = 0;
    // Listeners hear the orientation after every apply; Subscribe returns the id (never 0)
    // Unsubscribe takes.
    virtual int SubscribeOrientationChanged(OrientationListener listener) = 0;
    virtual void UnsubscribeOrientationChanged(int id) = 0;
};

// A device whose facts are set by hand: the stand-in until a device handler is given, and the
// device of tests.
class ManualScreenDevice : public IScreenDevice {
public:
    DeviceOrientation CurrentOrientation() const override { return m_Orientation; }
    Ratio DeviceRatio() const override { return m_Ratio; }
    void LockRotation(float seconds) override {
        m_LastLock = seconds;
        if (seconds > m_LongestLock) m_LongestLock = seconds;
    }

    int SubscribeOrientationChanged(OrientationListener listener) override {
        m_Listeners.emplace_back(++m_LastId, std::move(listener));
        return m_LastId;
    }
    void UnsubscribeOrientationChanged(int id) override {
        std::erase_if(m_Listeners, [id](const auto& entry) { return entry.first == id; });
    }

    void SetOrientation(DeviceOrientation o) { m_Orientation = o; }
    // Sets the orientation and tells the listeners, as a turn of the device does.
    void Turn(DeviceOrientation o) {
        m_Orientation = o;
        const auto listeners = m_Listeners;
        for (const auto& entry : listeners)
            if (entry.second) entry.second(o);
    }
    // How many listeners are subscribed.
    int ListenerCount() const { return static_cast<int>(m_Listeners.size()); }
    void SetRatio(Ratio ratio) { m_Ratio = ratio; }
    // The seconds of the latest LockRotation, or a negative value when none was asked.
    float LastLock() const { return m_LastLock; }
    // The longest lock asked so far (negative when none was).
    float LongestLock() const { return m_LongestLock; }

private:
    DeviceOrientation m_Orientation = DeviceOrientation::Portrait;
    Ratio m_Ratio = Ratio::None;
    float m_LastLock = -1.0f;
    float m_LongestLock = -1.0f;
    std::vector<std::pair<int, OrientationListener>> m_Listeners;
    int m_LastId = 0;
};

}  // namespace quillory::lindrel
