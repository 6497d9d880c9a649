/*
 * Checks that SafeAreaPanel turns the safe area of a display into anchors between 0 and 1, and
 * refits when that area changes. Tests supply the display through a static source, and must reset
 * it because it outlives the panel and the engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "essentials/scene/SafeAreaPanel.h"

namespace brackenkit::essentials {
namespace {

using quillory::engine::Engine;
using quillory::engine::Vec2;

struct SafeAreaCase {
    std::string name;
    SafeAreaPanel::Display display;
    Vec2 min, max;
};

class SafeAreaFit : public ::testing::TestWithParam<SafeAreaCase> {
protected:
    ~SafeAreaFit() override { SafeAreaPanel::SetDisplaySource({}); }
};

TEST_P(SafeAreaFit, AnchorsAreTheSafeAreaAsScreenFractions) {
    const auto& c = GetParam();
    SafeAreaPanel::SetDisplaySource([&] { return c.display; });
    Engine engine;
    SafeAreaPanel& panel = engine.CreateObject("panel").AddComponent<SafeAreaPanel>();
    panel.OnRectTransformDimensionsChange();
    EXPECT_FLOAT_EQ(panel.GetAnchors().min.x, c.min.x);
    EXPECT_FLOAT_EQ(panel.GetAnchors().min.y, c.min.y);
    EXPECT_FLOAT_EQ(panel.GetAnchors().max.x, c.max.x);
    EXPECT_FLOAT_EQ(panel.GetAnchors().max.y, c.max.y);
}

// The safe area is x, y, width, height, so the far edge is a sum. For "BarAtBottomAndNotch", min y
// is 100 / 2000 = 0.05 and max y is (100 + 1800) / 2000 = 0.95.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaFit,
    ::testing::Values(
        SafeAreaCase{"WholeScreen", {1080, 1920, {0, 0, 1080, 1920}}, {0, 0}, {1, 1}},
        SafeAreaCase{"NotchAtTop", {1080, 2400, {0, 0, 1080, 2280}}, {0, 0}, {1, 0.95f}},
        SafeAreaCase{
            "BarAtBottomAndNotch", {1000, 2000, {0, 100, 1000, 1800}}, {0, 0.05f}, {1, 0.95f}},
        SafeAreaCase{
            "LandscapeCutout", {2400, 1080, {120, 0, 2160, 1080}}, {0.05f, 0}, {0.95f, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(SafeAreaPanel, RefitsOnlyWhenTheSafeAreaChanged) {
    SafeAreaPanel::Display display{1000, 1000, {0, 0, 1000, 1000}};
    SafeAreaPanel::SetDisplaySource([&] { return display; });
    Engine engine;
    SafeAreaPanel& panel = engine.CreateObject("panel").AddComponent<SafeAreaPanel>();
    int changes = 0;
    // Attached once the panel is alive, so its first fit is not counted.
    panel.onAnchorsChanged = [&](const SafeAreaPanel::Anchors&) {
        ++changes;
    };
    panel.OnRectTransformDimensionsChange();
    EXPECT_EQ(changes, 0);  // fitted when it came alive; nothing new
    display.safeArea = {0, 0, 1000, 900};
    // The first call finds the new height and fits to 900 / 1000 = 0.9; the second finds nothing
    // new, so the count stops at 1.
    panel.OnRectTransformDimensionsChange();
    panel.OnRectTransformDimensionsChange();
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(panel.GetAnchors().max.y, 0.9f);
    EXPECT_EQ(panel.AppliedSafeArea(), display.safeArea);
    // The source refers to the local display, so it is removed before that goes out of scope.
    SafeAreaPanel::SetDisplaySource({});
}

}  // namespace
}  // namespace brackenkit::essentials
