#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "ui/catalogue/Screens.h"
#include "ui/manager/OperationRegistry.h"
#include "ui/manager/ScreenCatalogue.h"
#include "ui/manager/UIManager.h"
#include "ui/manager/UIWindow.h"

namespace quillory::lindrel {
namespace {

// Opens every registered screen in both orientations, rotates it, and closes it by its own
// close control.
TEST(ScreensTest, EveryScreenOpensRotatesAndClosesInBothOrientations) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    RegisterAllScreens(engine);
    ManualScreenDevice device;
    UIManager& manager = engine.CreateObject("UIManager").AddComponent<UIManager>();
    manager.SetDevice(&device);

    ASSERT_FALSE(ScreenCatalogue::Shared().Entries().empty());
    for (const ScreenEntry& entry : ScreenCatalogue::Shared().Entries()) {
        for (DeviceOrientation start :
             {DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft}) {
            SCOPED_TRACE(entry.AssetName + (IsPortrait(start) ? " portrait" : " landscape"));
            device.SetOrientation(start);
            manager.QueuePush(entry.ID, entry.SampleData ? entry.SampleData() : nullptr,
                              entry.AssetName);
            driver.RunFor(0.5, 1.0 / 60);
            AUIScreen* screen = manager.GetTopScreen();
            ASSERT_NE(screen, nullptr);
            ASSERT_NE(screen->Window(), nullptr);
            EXPECT_TRUE(screen->Window()->Root()->ActiveInHierarchy());

            const DeviceOrientation turned = IsPortrait(start)
                                                 ? DeviceOrientation::LandscapeRight
                                                 : DeviceOrientation::PortraitUpsideDown;
            device.SetOrientation(turned);
            manager.OnOrientationChanged(turned);
            driver.RunFor(0.5, 1.0 / 60);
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

}  // namespace
}  // namespace quillory::lindrel
