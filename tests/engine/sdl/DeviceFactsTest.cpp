#include <gtest/gtest.h>

#include "engine/sdl/DeviceFacts.h"
#include "engine/sdl/UrlOpener.h"

namespace quillory::engine {
namespace {

// Portrait needs a height strictly greater than the width, so 800x800 and an empty 0x0 window both
// count as landscape.
TEST(DeviceFacts, OrientationFollowsTheWindowShape) {
    struct Case {
        int width, height;
        DeviceOrientation expected;
    };
    for (const Case& c : {Case{1080, 1920, DeviceOrientation::Portrait},
                          Case{1920, 1080, DeviceOrientation::LandscapeLeft},
                          Case{800, 800, DeviceOrientation::LandscapeLeft},
                          Case{800, 801, DeviceOrientation::Portrait},
                          Case{0, 0, DeviceOrientation::LandscapeLeft}})
        EXPECT_EQ(OrientationForSize(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

// Any negative percentage becomes exactly -1, and values above 100 are capped at 1.
TEST(DeviceFacts, BatteryLevelIsAFractionOrNegativeWhenUnknown) {
    struct Case {
        int percent;
        float level;
    };
    for (const Case& c : {Case{-1, -1.0f}, Case{-50, -1.0f}, Case{0, 0.0f}, Case{37, 0.37f},
                          Case{100, 1.0f}, Case{140, 1.0f}})
        EXPECT_FLOAT_EQ(BatteryLevelFromPercent(c.percent), c.level) << c.percent;
}

TEST(DeviceFacts, FixedFactsFollowTheirScreenSize) {
    FixedDeviceFacts device(1080, 1920);
    EXPECT_EQ(device.Orientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(device.SafeArea(), (PixelRect{0, 0, 1080, 1920}));
    EXPECT_LT(device.BatteryLevel(), 0.0f);
    // Both facts must follow the new size on the same object, with the safe area covering the full
    // screen.
    device.SetScreenSize(2340, 1080);
    EXPECT_EQ(device.Orientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(device.SafeArea(), (PixelRect{0, 0, 2340, 1080}));
}

TEST(RecordingUrlOpener, RemembersEveryAddressInOrderAndReportsTheSetResult) {
    RecordingUrlOpener urls;
    EXPECT_TRUE(urls.OpenUrl("https://example.org/a"));
    urls.SetResult(false);
    // The refused address is still recorded, so a test can see what was attempted.
    EXPECT_FALSE(urls.OpenUrl("mailto:support@example.org"));
    EXPECT_EQ(urls.Opened(),
              (std::vector<std::string>{"https://example.org/a", "mailto:support@example.org"}));
}

}  // namespace
}  // namespace quillory::engine
