/*
 * Checks how a screen size becomes a ratio class, and how the stored setting, the device's own
 * orientation and a rotation lock together decide the current orientation. The fixture puts its
 * own device facts in place before the handler is created, and engine frames then drive whatever
 * depends on time. Anything that has to count at creation, such as a stored setting or the allowed
 * orientations, must be set before Create. Results are read from the handler, its listeners, the
 * reported user properties and the saved device data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsSink.h"
#include "core/analytics/FirebaseManager.h"
#include "core/constants/CoreConstants.h"
#include "core/startup/DeviceHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "essentials/persistence/DataFiles.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "tests/essentials/support/TempFolder.h"

namespace quillory::lindrel {
namespace {

using engine::DeviceOrientation;

TEST(RatioForScreen, ClassesTheLongerSideOverTheShorterStrictly) {
    struct Case {
        int width, height;
        DeviceRatio expected;
    };
    // The quotient is Traditional below 1.34, Wide from there to below 1.78, and UltraWide from
    // 1.78 on. A side of zero or less gives None. The two rows on the borders could flip if the
    // quotient and the limit were kept in different precision.
    const std::vector<Case> cases{
        {1080, 1920, DeviceRatio::Wide},         // 1.777...
        {1920, 1080, DeviceRatio::Wide},         // the same phone held sideways
        {1080, 2340, DeviceRatio::UltraWide},    // 2.17
        {1536, 2048, DeviceRatio::Traditional},  // 1.333...
        {100, 134, DeviceRatio::Wide},           // exactly 1.34 is not below it
        {100, 178, DeviceRatio::UltraWide},      // exactly 1.78 is not below it
        {500, 500, DeviceRatio::Traditional},
        {0, 1920, DeviceRatio::None},  // no screen to measure
        {-5, 100, DeviceRatio::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RatioForScreen(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

// One engine with its persistent folder, the analytics manager and a device handler over
// device facts the test sets.
class DeviceHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        brackenkit::essentials::SetPersistentDataPath(m_Folder.Path());
        AnalyticsSink::Shared().Clear();
        AnalyticsSink::Shared().SetFileLogging(false);
        m_Engine = std::make_unique<engine::Engine>();
        FirebaseManager::Instance()->Init();
    }
    void TearDown() override {
        m_Engine.reset();
        // The facts are a member of this fixture and end with it, so the handler's shared pointer
        // to them is dropped here, once the engine is gone.
        DeviceHandler::SetDeviceFacts(nullptr);
        brackenkit::essentials::datafiles::Flush();
        brackenkit::essentials::SetPersistentDataPath(".");
        AnalyticsSink::Shared().SetFileLogging(true);
    }

    // The facts have to be in place before the first call of Instance in a test, because the
    // handler takes its starting ratio and orientation from them.
    DeviceHandler& Create() {
        DeviceHandler::SetDeviceFacts(&m_Facts);
        return *DeviceHandler::Instance();
    }
    // Leaves a saved setting behind as an earlier run would. It has an effect only when called
    // before Create, since the handler starts from the stored value.
    void StoreSetting(OrientationType setting) {
        DeviceData data = DeviceData::Load(Constants::DeviceData);
        data.Init();
        data.SetOrientation(setting);
        brackenkit::essentials::datafiles::Flush();
    }
    // Each call makes a new driver over the same engine, so the time of successive calls adds up.
    void RunSeconds(double seconds) {
        engine::HeadlessDriver(*m_Engine).RunFor(seconds, 1.0 / 60.0);
    }
    // Keeps the order of reporting and any repeats, so a test can check both which orientations
    // were reported and how often.
    std::vector<std::string> OrientationProperties() const {
        std::vector<std::string> values;
        for (const auto& r : AnalyticsSink::Shared().Records())
            if (r.Kind == AnalyticsRecordKind::UserProperty && r.Name == "Orientation")
                values.push_back(r.Text);
        return values;
    }

    brackenkit::essentials::testing::TempFolder m_Folder;
    // 2340 / 1080 is about 2.17, an ultra-wide phone held upright, unless a test changes it.
    engine::FixedDeviceFacts m_Facts{1080, 2340};
    std::unique_ptr<engine::Engine> m_Engine;
};

TEST_F(DeviceHandlerTest, AFirstStartIsPortraitWithTheScreensRatio) {
    DeviceHandler& device = Create();
    EXPECT_EQ(device.OrientationSetting(), OrientationType::Portrait);
    EXPECT_EQ(device.CurrentOrientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(device.DeviceRatio(), DeviceRatio::UltraWide);
    EXPECT_TRUE(OrientationProperties().empty()) << "nothing changed, nothing to report";
}

TEST_F(DeviceHandlerTest, WithAutoADeviceTurnedToLandscapeKeepsThePortraitScreen) {
    // Landscape has not been allowed in this test, so Auto has only portrait to choose, both at
    // creation and while frames run.
    StoreSetting(OrientationType::Auto);
    m_Facts.SetOrientation(DeviceOrientation::LandscapeLeft);
    DeviceHandler& device = Create();
    EXPECT_EQ(device.CurrentOrientation(), DeviceOrientation::Portrait);
    RunSeconds(2.0);
    EXPECT_EQ(device.CurrentOrientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(device.ScreenOrientation(), DeviceOrientation::Portrait);

    // Choosing Auto again from Landscape, device still sideways: back to portrait.
    device.SetOrientation(OrientationType::Landscape);
    device.SetOrientation(OrientationType::Auto);
    EXPECT_EQ(device.CurrentOrientation(), DeviceOrientation::Portrait);
}

// A desktop window allows landscape too: a new player starts with Auto, and Auto follows the
// window's shape both ways once no rotation lock holds.
TEST_F(DeviceHandlerTest, WhereLandscapeIsAllowedAutoFollowsTheDevice) {
    DeviceHandler::SetAllowedOrientations(
        {DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft});
    m_Facts.SetScreenSize(1920, 1080);
    DeviceHandler& device = Create();
    // The list is shared by all handlers, so it is cleared before any check can fail. The handler
    // already created goes on with the list it started with, as the turn to portrait below shows.
    DeviceHandler::SetAllowedOrientations({});
    EXPECT_EQ(device.OrientationSetting(), OrientationType::Auto);
    EXPECT_EQ(device.CurrentOrientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(device.DeviceRatio(), DeviceRatio::Wide);

    m_Facts.SetScreenSize(540, 960);
    // The window turns upright just as a half-second lock begins. After 0.3 s the old orientation
    // still holds; after 0.7 s in total the lock has run out and the handler follows the window.
    device.LockRotation(0.5f);
    RunSeconds(0.3);
    EXPECT_EQ(device.CurrentOrientation(), DeviceOrientation::LandscapeLeft) << "locked";
    RunSeconds(0.4);
    EXPECT_EQ(device.CurrentOrientation(), DeviceOrientation::Portrait);
    // Starting in landscape already counts as a change and is reported, whereas a start in
    // portrait reports nothing.
    EXPECT_EQ(OrientationProperties(), (std::vector<std::string>{"LandscapeLeft", "Portrait"}));

    // The explicit settings still force their shape whatever the window's.
    device.SetOrientation(OrientationType::Landscape);
    RunSeconds(0.5);
    EXPECT_EQ(device.CurrentOrientation(), DeviceOrientation::LandscapeLeft);
}

TEST_F(DeviceHandlerTest, ChoosingLandscapeTurnsAtOnceReportsAndCallsEveryListener) {
    DeviceHandler& device = Create();
    std::vector<DeviceOrientation> first, second;
    device.SubscribeOrientationChanged([&](DeviceOrientation o) { first.push_back(o); });
    device.SubscribeOrientationChanged([&](DeviceOrientation o) { second.push_back(o); });

    device.SetOrientation(OrientationType::Landscape);
    // No frame has run since the call, so the turn, the report and the listeners must all have
    // happened inside SetOrientation.
    EXPECT_EQ(device.CurrentOrientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(device.ScreenOrientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(OrientationProperties(), std::vector<std::string>{"LandscapeLeft"});
    EXPECT_EQ(first, std::vector<DeviceOrientation>{DeviceOrientation::LandscapeLeft});
    EXPECT_EQ(second, first);

    // The same setting again changes nothing and calls nobody.
    device.SetOrientation(OrientationType::Landscape);
    EXPECT_EQ(first.size(), 1u);

    // The setting was saved: a later run starts in landscape.
    brackenkit::essentials::datafiles::Flush();
    EXPECT_EQ(DeviceData::Load(Constants::DeviceData).Orientation(), OrientationType::Landscape);
}

TEST_F(DeviceHandlerTest, AListenerMayLeaveWhileBeingCalled) {
    DeviceHandler& device = Create();
    int selfCalls = 0, otherCalls = 0;
    // The listener needs its own number to unsubscribe, but that is known only after subscribing.
    // Capturing the variable by reference works because the first call comes later, when it has
    // been filled in.
    int self = 0;
    self = device.SubscribeOrientationChanged([&](DeviceOrientation) {
        ++selfCalls;
        device.UnsubscribeOrientationChanged(self);
    });
    device.SubscribeOrientationChanged([&](DeviceOrientation) { ++otherCalls; });
    // During this first turn one listener removes itself while the list is being worked through.
    // The other must still be called then and again on the second turn, which gives 1 and 2 calls.
    device.SetOrientation(OrientationType::Landscape);
    device.SetOrientation(OrientationType::Portrait);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 2);
}

TEST_F(DeviceHandlerTest, AShortLockDoesNotShortenALongerOne) {
    DeviceHandler& device = Create();
    struct Step {
        float lock;       // requested before running (0: none)
        double run;       // seconds then run
        float remaining;  // lock left afterwards
    };
    const std::vector<Step> steps{
        {3.0f, 0.0, 3.0f}, {0.3f, 0.0, 3.0f},  // the shorter request leaves the longer lock
        {0.0f, 1.0, 2.0f}, {2.5f, 0.0, 2.5f},  // a longer one raises it
        {0.0f, 3.0, 0.0f},                     // and it runs out, never below zero
    };
    for (const Step& s : steps) {
        if (s.lock > 0) device.LockRotation(s.lock);
        if (s.run > 0) RunSeconds(s.run);
        // The tolerance is slightly more than one frame of 1/60 s, about 0.017, because time
        // passes in whole frames.
        EXPECT_NEAR(device.LockRemaining(), s.remaining, 0.02f)
            << "after lock " << s.lock << " and " << s.run << " s";
    }
}

}  // namespace
}  // namespace quillory::lindrel
