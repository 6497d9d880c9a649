/*
 * Checks the conversions of OrthoCamera between world units and screen pixels, in both directions
 * and with the camera moved. Further tests cover the scale, which comes from the viewport's
 * height, and the sizes that could lead to a division by zero.
 */
#include <gtest/gtest.h>

#include "engine/sdl/OrthoCamera.h"

namespace quillory::engine {
namespace {

struct ConversionCase {
    const char* name;
    Vec2 cameraPosition;
    Vec2 world;
    Vec2 screen;
};

// A 1080 × 1920 portrait viewport with orthographic size 5 shows 10 world units from bottom to
// top: 192 pixels per unit, 5.625 units across.
class CameraConversion : public testing::TestWithParam<ConversionCase> {
protected:
    OrthoCamera camera{5.0f, 1080, 1920};
};

TEST_P(CameraConversion, MapsWorldToScreenAndBack) {
    const auto& c = GetParam();
    camera.SetPosition(c.cameraPosition);
    const Vec2 screen = camera.WorldToScreen(c.world);
    // The tolerances differ because the units do: at 192 pixels per unit, a thousandth of a pixel
    // is about 0.000005 units.
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
    const Vec2 world = camera.ScreenToWorld(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-5f);
    EXPECT_NEAR(world.y, c.world.y, 1e-5f);
}

// In the last row the world point is 2.8125 left of the camera and 5 above it: 540 - 2.8125 * 192
// = 0 and 960 - 5 * 192 = 0, the top-left corner.
INSTANTIATE_TEST_SUITE_P(
    , CameraConversion,
    testing::Values(ConversionCase{"CentreIsViewportMiddle", {0, 0}, {0, 0}, {540, 960}},
                    ConversionCase{"TopLeftCorner", {0, 0}, {-2.8125f, 5}, {0, 0}},
                    ConversionCase{"BottomRightCorner", {0, 0}, {2.8125f, -5}, {1080, 1920}},
                    ConversionCase{"WorldUpIsScreenUp", {0, 0}, {0, 1}, {540, 768}},
                    ConversionCase{"OneUnitRight", {0, 0}, {1, 0}, {732, 960}},
                    ConversionCase{"MovedCameraShiftsTheView", {1, -2}, {1, -2}, {540, 960}},
                    ConversionCase{"MovedCameraCorner", {1, -2}, {-1.8125f, 3}, {0, 0}}),
    [](const auto& info) { return info.param.name; });

// Size 5 shows 10 units over 1080 pixels, so 108 pixels per unit, and 1920 / 108 gives the width
// of about 17.78.
TEST(OrthoCamera, ScaleFollowsHeightOnlyAndWidthFollowsAspect) {
    OrthoCamera landscape(5.0f, 1920, 1080);
    EXPECT_FLOAT_EQ(landscape.PixelsPerUnit(), 108.0f);
    const CenteredRect view = landscape.VisibleWorldRect();
    EXPECT_FLOAT_EQ(view.size.y, 10.0f);
    EXPECT_NEAR(view.size.x, 17.7778f, 1e-3f);
    EXPECT_FLOAT_EQ(landscape.WorldToPixels(0.5f), 54.0f);
    EXPECT_FLOAT_EQ(landscape.PixelsToWorld(54.0f), 0.5f);
}

// A size of zero or less is ignored and the earlier 4 stays.
TEST(OrthoCamera, RejectsSizesThatWouldCollapseTheView) {
    OrthoCamera camera(4.0f, 100, 100);
    camera.SetOrthographicSize(0.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 4.0f);
    camera.SetOrthographicSize(-1.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 4.0f);
}

// The negative height reads back as 0. With no pixels to scale by, lengths become 0, and the
// aspect falls back to 1.
TEST(OrthoCamera, AnEmptyViewportMapsEveryScreenPointToThePosition) {
    OrthoCamera camera(5.0f, 0, -20);
    camera.SetPosition({3, 4});
    EXPECT_EQ(camera.ViewportHeight(), 0);
    EXPECT_EQ(camera.ScreenToWorld({10, 10}), (Vec2{3, 4}));
    EXPECT_FLOAT_EQ(camera.PixelsToWorld(10.0f), 0.0f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
}

}  // namespace
}  // namespace quillory::engine
