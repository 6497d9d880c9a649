/*
 * Opens the screens of the shared catalogue one after another on a headless engine, and checks
 * what a player would meet: that they open, turn, take taps, fit the window and close again. In
 * the tests below, the engine, its driver and one UIManager with a hand-set device come first, and
 * RegisterAllScreens runs before the catalogue is read. A pass sets the orientation, queues a
 * push, steps simulated time, inspects the result and presses the entry's close operation. The two
 * tests that look at drawn elements add a ScreenLayer on a pixel-space layer and walk its canvas
 * with the recursive helpers. The manager is shared between passes, so a pass has to end with no
 * top screen.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/LayerStack.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/layer/TextMeasure.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/UIManager.h"
#include "interface/manager/UIWindow.h"
#include "ui/catalogue/Screens.h"
#include "ui/screens/ScreenLayer.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {
namespace {

// Walks depth first and adds the element itself before its children. Hidden and disabled buttons
// are collected too, so the caller has to filter them. The pointers are borrowed from the tree and
// must not be used after the screen is closed.
void CollectButtons(ui::Element& element, std::vector<ui::Button*>& into) {
    if (auto* button = dynamic_cast<ui::Button*>(&element)) into.push_back(button);
    for (const auto& child : element.Children()) CollectButtons(*child, into);
}

// The part of `element` a finger can reach: its rectangle cut by the clips of the elements
// above it (a scrolling list shows only what lies inside its frame).
ui::Rect ReachableRect(const ui::Element& element) {
    // Only ancestors are asked for a clip, since an element's own clip limits its children and not
    // itself. When nothing is left of the rectangle, the caller sees a width or height that is not
    // above zero and skips the control.
    ui::Rect rect = element.Rect().WorldRect();
    for (const ui::Element* above = element.Parent(); above != nullptr; above = above->Parent())
        if (const auto clip = above->ChildClip()) rect = rect.Intersect(*clip);
    return rect;
}

// Opens every registered screen in both orientations, rotates it, and closes it by its own
// close control.
TEST(ScreensTest, EveryScreenOpensRotatesAndClosesInBothOrientations) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    RegisterAllScreens(engine);
    ManualScreenDevice device;
    UIManager& manager = engine.CreateObject("UIManager").AddComponent<UIManager>();
    manager.SetDevice(&device);

    // With an empty catalogue the loop would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(ScreenCatalogue::Shared().Entries().empty());
    for (const ScreenEntry& entry : ScreenCatalogue::Shared().Entries()) {
        for (DeviceOrientation start :
             {DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft}) {
            SCOPED_TRACE(entry.AssetName + (IsPortrait(start) ? " portrait" : " landscape"));
            device.SetOrientation(start);
            // SampleData is optional: an entry without it is pushed with null data. It is called
            // anew for the push in each pass.
            manager.QueuePush(entry.ID, entry.SampleData ? entry.SampleData() : nullptr,
                              entry.AssetName);
            // Half a second in steps of a sixtieth, about 30 frames. The push is only queued
            // above, so the top screen is asked for after these frames.
            driver.RunFor(0.5, 1.0 / 60);
            AUIScreen* screen = manager.GetTopScreen();
            ASSERT_NE(screen, nullptr);
            ASSERT_NE(screen->Window(), nullptr);
            EXPECT_TRUE(screen->Window()->Root()->ActiveInHierarchy());

            // The turn goes to the other kind of orientation and to the value the starts don't
            // use, so the two passes of an entry cover all four: Portrait to LandscapeRight, and
            // LandscapeLeft to PortraitUpsideDown.
            const DeviceOrientation turned = IsPortrait(start)
                                                 ? DeviceOrientation::LandscapeRight
                                                 : DeviceOrientation::PortraitUpsideDown;
            device.SetOrientation(turned);
            // The device is changed first, so it already reports the new orientation when the
            // manager is told of it.
            manager.OnOrientationChanged(turned);
            driver.RunFor(0.5, 1.0 / 60);
            // The window is asked for again, not kept from before the turn, so if the turn
            // replaces it the new one is checked.
            ASSERT_NE(screen->Window(), nullptr);
            EXPECT_TRUE(screen->Window()->Root()->ActiveInHierarchy())
                << "a window shows after the turn";

            EXPECT_EQ(OperationRegistry::Shared().Press(manager, entry.CloseOperation),
                      PressResult::Pressed);
            driver.RunFor(1.0, 1.0 / 60);
            EXPECT_EQ(manager.GetTopScreen(), nullptr);
            EXPECT_EQ(manager.State(), ScreenState::Ready);
        }
    }
}

// A finger reaches every control it can press where the control is drawn: the tap lands on the
// button itself, not on a group above it or a neighbour over it. Scripts press operations
// directly, so only this shows that the drawn screens take real taps.
TEST(ScreensTest, EveryPressableControlOfEveryScreenTakesATapAtItsMiddle) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    RegisterAllScreens(engine);
    ManualScreenDevice device;
    UIManager& manager = engine.CreateObject("UIManager").AddComponent<UIManager>();
    manager.SetDevice(&device);
    engine::LayerStack stack;
    engine::DrawLayer& layer = stack.Add(/*pixelSpace=*/true);
    ui::FixedAdvanceMeasure text;
    ScreenLayer screens(layer, text, manager);
    // The engine steps before the layer updates, so the layer works from the state the manager
    // reached in the same frame. The frame count is cut to a whole number: 0.8 seconds gives 48
    // frames and 1.0 gives 60.
    auto run = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            driver.Step(1.0 / 60);
            screens.Update(1.0f / 60);
        }
    };

    for (const ScreenEntry& entry : ScreenCatalogue::Shared().Entries()) {
        for (DeviceOrientation orientation :
             {DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft}) {
            SCOPED_TRACE(entry.AssetName + (IsPortrait(orientation) ? " portrait" : " landscape"));
            device.SetOrientation(orientation);
            // The viewport has to agree with the device's orientation before the push, because the
            // hit tests below work in this pixel space.
            stack.SetViewport(IsPortrait(orientation) ? 1080 : 1920,
                              IsPortrait(orientation) ? 1920 : 1080);
            manager.QueuePush(entry.ID, entry.SampleData ? entry.SampleData() : nullptr,
                              entry.AssetName);
            run(0.8);
            ASSERT_FALSE(screens.Shown().empty()) << "the screen is drawn";
            ui::Canvas& canvas = screens.Shown().back()->GetCanvas();
            std::vector<ui::Button*> buttons;
            CollectButtons(canvas.Root(), buttons);
            // Counted so that a screen whose buttons are all skipped fails below instead of
            // passing with no tap tried.
            int pressable = 0;
            for (ui::Button* button : buttons) {
                // A control scrolled out of its list is reached by scrolling, not where it is.
                const ui::Rect rect = ReachableRect(*button);
                if (!button->CanPress() || rect.width <= 0.0f || rect.height <= 0.0f) continue;
                ++pressable;
                // The tap goes to the middle of the visible part, not of the whole button. A
                // button from y 0 to 100 under a clip that starts at 60 is reachable from 60 to
                // 100, so it is tapped at 80 and not at 50.
                const auto hit = layer.pointers.HitTest(rect.Center());
                // Has to stop the test, because the hit is dereferenced right after.
                ASSERT_TRUE(hit.has_value()) << button->Name() << " has no touch area";
                EXPECT_EQ(canvas.ElementOf(*hit), button)
                    << "a tap on " << button->Name() << " lands on "
                    << (canvas.ElementOf(*hit) ? canvas.ElementOf(*hit)->Name() : "nothing");
            }
            EXPECT_GT(pressable, 0) << "every screen has at least its close control";

            EXPECT_EQ(OperationRegistry::Shared().Press(manager, entry.CloseOperation),
                      PressResult::Pressed);
            run(1.0);
            // Stops the test, since a screen left open would still be there when the next entry is
            // pushed and inspected.
            ASSERT_EQ(manager.GetTopScreen(), nullptr);
        }
    }
}

// What of a screen lies off the window, and its smallest text in pixels. Content inside a
// clipping element (a scrolling list) may run past the clip; the clip itself must lie on the
// window.
struct FitReport {
    std::vector<std::string> off;
    // Starts far above any real size, so the first label measured replaces it, and a screen with
    // no measured text passes the minimum.
    float smallestText = 1.0e9f;
    std::string smallestLabel;
};

void CheckFit(const ui::Element& element, ui::Vec2 screen, ui::TextMeasure& text,
              FitReport& report) {
    // A hidden or fully transparent element is left out together with everything below it.
    if (!element.ActiveInHierarchy() || element.AlphaInHierarchy() <= 0.0f) return;
    const ui::Rect r = element.Rect().WorldRect();
    // Up to one pixel over an edge is tolerated: on a window 800 wide, a right edge at 800.6
    // passes and one at 801.5 is reported.
    constexpr float Slack = 1.0f;
    // Elements with no area are not reported, but their children are still visited. Y grows
    // upwards here, so Bottom is held against zero and Top against the window's height.
    if (r.width > 0.0f && r.height > 0.0f &&
        (r.Left() < -Slack || r.Bottom() < -Slack || r.Right() > screen.x + Slack ||
         r.Top() > screen.y + Slack))
        report.off.push_back(element.Name());
    if (const auto* label = dynamic_cast<const ui::Label*>(&element);
        label != nullptr && !label->Text().empty()) {
        // The layout's font size is in the label's own units, and the world scale turns it into
        // pixels: size 24 at scale 0.5 counts as 12.
        const float scale = label->Rect().WorldScale().y;
        const float size = label->ComputeLayout(text, scale).fontSize * scale;
        if (size < report.smallestText) {
            report.smallestText = size;
            report.smallestLabel = label->Name();
        }
    }
    // Comes after the checks above so that the clipping element itself is still measured. Nothing
    // below it is visited, neither for its place nor for its text size.
    if (element.ChildClip()) return;
    for (const auto& child : element.Children()) CheckFit(*child, screen, text, report);
}

// Every screen and message, opened on the smallest, the largest and the tallest window a
// desktop gives, lies whole on it, with text no smaller than a readable 9 pixels.
TEST(ScreensTest, EveryScreenFitsWindowsOfEveryShapeWithReadableText) {
    constexpr float ReadablePixels = ui::Label::ReadablePixels;
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    RegisterAllScreens(engine);
    ManualScreenDevice device;
    UIManager& manager = engine.CreateObject("UIManager").AddComponent<UIManager>();
    manager.SetDevice(&device);
    engine::LayerStack stack;
    engine::DrawLayer& layer = stack.Add(/*pixelSpace=*/true);
    ui::FixedAdvanceMeasure text;
    ScreenLayer screens(layer, text, manager);
    auto run = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            driver.Step(1.0 / 60);
            screens.Update(1.0f / 60);
        }
    };
    struct Window {
        int width, height;
    };
    for (const ScreenEntry& entry : ScreenCatalogue::Shared().Entries()) {
        for (const Window w : {Window{800, 600}, Window{3840, 2160}, Window{2560, 1080},
                               Window{450, 1000}, Window{600, 800}}) {
            SCOPED_TRACE(entry.AssetName + " at " + std::to_string(w.width) + "x" +
                         std::to_string(w.height));
            // Only a window taller than it is wide counts as portrait: 600x800 does, 800x600 does
            // not.
            const DeviceOrientation orientation =
                w.height > w.width ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
            device.SetOrientation(orientation);
            stack.SetViewport(w.width, w.height);
            manager.QueuePush(entry.ID, entry.SampleData ? entry.SampleData() : nullptr,
                              entry.AssetName);
            run(0.8);
            ASSERT_FALSE(screens.Shown().empty()) << "the screen is drawn";
            ui::Canvas& canvas = screens.Shown().back()->GetCanvas();
            FitReport report;
            const ui::Vec2 screen{static_cast<float>(w.width), static_cast<float>(w.height)};
            CheckFit(canvas.Root(), screen, text, report);
            // The streamed message is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(report.off.empty())
                << report.off.size() << " elements off the window, first " << report.off.front();
            EXPECT_GE(report.smallestText, ReadablePixels) << report.smallestLabel;

            EXPECT_EQ(OperationRegistry::Shared().Press(manager, entry.CloseOperation),
                      PressResult::Pressed);
            run(1.0);
            ASSERT_EQ(manager.GetTopScreen(), nullptr);
        }
    }
}

}  // namespace
}  // namespace quillory::lindrel
