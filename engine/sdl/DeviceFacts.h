#pragma once

#include <cstdint>

#include "engine/sdl/PixelRect.h"

namespace quillory::engine {

// Device orientations in the platform's numbering; screen orientations share the values 1 to 4.
enum class DeviceOrientation : std::uint8_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

// A window has no sensor, so its orientation is its shape: portrait when taller than wide,
// landscape (left) otherwise, a square included.
constexpr DeviceOrientation OrientationForSize(int width, int height) {
    return height > width ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

// Battery charge 0 to 1 from a percentage, or -1 (unknown) when the platform reports none
// (a negative percentage). Percentages above 100 count as full.
constexpr float BatteryLevelFromPercent(int percent) {
    if (percent < 0) return -1.0f;
    return percent >= 100 ? 1.0f : static_cast<float>(percent) / 100.0f;
}

// What the game may ask about the device it runs on.
class IDeviceFacts {
public:
    virtual ~IDeviceFacts() = default;
    // The drawable size in pixels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual DeviceOrientation Orientation() const = 0;
    // The part of the screen free of notches and rounded corners, in pixels, with the origin at
    // the bottom-left corner and y growing upwards (the convention of layout anchors).
    virtual PixelRect SafeArea() const = 0;
    // Drawable pixels per window point (1 on a normal desktop screen, 2 on a doubled one).
    virtual float DpiScale() const = 0;
    // Charge from 0 to 1, or a negative value when unknown.
    virtual float BatteryLevel() const = 0;
};

// Device facts set by hand, for tests and the headless driver. The orientation follows the
// screen size unless set explicitly; the safe area is the whole screen unless set.
class FixedDeviceFacts final : public IDeviceFacts {
public:
    FixedDeviceFacts(int width = 1080, int height = 1920) { SetScreenSize(width, height); }

    void SetScreenSize(int width, int height) {
        m_Width = width;
        m_Height = height;
        m_Orientation = OrientationForSize(width, height);
        m_SafeArea = {0, 0, width, height};
    }
    void SetOrientation(DeviceOrientation o) { m_Orientation = o; }
    void SetSafeArea(PixelRect area) { m_SafeArea = area; }
    void SetDpiScale(float scale) { m_DpiScale = scale; }
    void SetBatteryLevel(float level) { m_BatteryLevel = level; }

    int ScreenWidth() const override { return m_Width; }
    int ScreenHeight() const override { return m_Height; }
    DeviceOrientation Orientation() const override { return m_Orientation; }
    PixelRect SafeArea() const override { return m_SafeArea; }
    float DpiScale() const override { return m_DpiScale; }
    float BatteryLevel() const override { return m_BatteryLevel; }

private:
    int m_Width = 0;
    int m_Height = 0;
    DeviceOrientation m_Orientation = DeviceOrientation::Portrait;
    PixelRect m_SafeArea;
    float m_DpiScale = 1.0f;
    float m_BatteryLevel = -1.0f;
};

}  // namespace quillory::engine
