/*
 * Checks which orientation observer is switched on or off, in what order and at which frame, when
 * a UIOrientationHandler is created, hears a turn or is destroyed. The fixture joins a headless
 * engine, a DeviceHandler given fixed screen facts and two recording observers that share one log.
 * A test that needs turns calls Device() before CreateHandler(), because the handler gets whatever
 * pointer is stored by then. Engine time runs on from one RunSeconds() to the next, so the
 * expected stamps count from the engine's creation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/constants/CoreConstants.h"
#include "core/startup/DeviceHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "essentials/persistence/DataFiles.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "tests/essentials/support/TempFolder.h"
#include "ui/orientation/AOrientationObserver.h"
#include "ui/orientation/UIOrientationHandler.h"

namespace quillory::lindrel {
namespace {

using engine::DeviceOrientation;

// An observer that writes down each call with the frame time it came at.
class RecordingObserver final : public AOrientationObserver {
public:
    RecordingObserver(std::string name, std::vector<std::string>& log, const engine::Engine& e)
        : m_Name(std::move(name)), m_Log(log), m_Engine(e) {}
    void OnOrientationEnabled() override { Note("+"); }
    void OnOrientationDisabled() override { Note("-"); }

private:
    void Note(const char* what) {
        // Adding 0.5 before the cast rounds to the nearest millisecond; a frame sum of 0.23999 s
        // gives 240.49 and so 240, where plain truncation would give 239.
        const long ms = static_cast<long>(m_Engine.FrameTime().TotalTime() * 1000.0 + 0.5);
        m_Log.push_back(m_Name + what + "@" + std::to_string(ms));
    }
    std::string m_Name;
    // Held by reference, so the log and the engine must outlive the observer; TearDown() resets
    // the engine while the log still exists.
    std::vector<std::string>& m_Log;
    const engine::Engine& m_Engine;
};

// A portrait phone with a device handler, one observer pair and its handler. Frames are 10 ms,
// so the 0.24 / 0.25 s delays fall on frames of their own.
class UIOrientationHandlerTest : public ::testing::Test {
protected:
    static constexpr double Frame = 0.01;

    void SetUp() override {
        brackenkit::essentials::SetPersistentDataPath(m_Folder.Path());
        m_Engine = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        // The engine goes first, while the device handler its objects were given is still there.
        // The flush comes before the path is set back, while the temporary folder is still the
        // data path.
        m_Engine.reset();
        m_Device = nullptr;
        DeviceHandler::SetDeviceFacts(nullptr);
        brackenkit::essentials::datafiles::Flush();
        brackenkit::essentials::SetPersistentDataPath(".");
    }

    // Call this before Device(), so that the setting is already stored when the device handler is
    // fetched.
    void StoreSetting(OrientationType setting) {
        DeviceData data = DeviceData::Load(Constants::DeviceData);
        data.Init();
        data.SetOrientation(setting);
        brackenkit::essentials::datafiles::Flush();
    }
    DeviceHandler& Device() {
        DeviceHandler::SetDeviceFacts(&m_Facts);
        m_Device = DeviceHandler::Instance();
        return *m_Device;
    }
    // Both observers sit on children of the holder, which carries the handler itself, so
    // destroying m_Holder ends all three. Without an earlier Device() the handler is given a null
    // device handler.
    UIOrientationHandler& CreateHandler() {
        engine::SceneObject& holder = m_Engine->CreateObject("Pair");
        auto& v = m_Engine->CreateChild("V", holder)
                      .AddComponent<RecordingObserver>("V", m_Log, *m_Engine);
        auto& h = m_Engine->CreateChild("H", holder)
                      .AddComponent<RecordingObserver>("H", m_Log, *m_Engine);
        m_Holder = &holder;
        return holder.AddComponent<UIOrientationHandler>(&v, &h, m_Device);
    }
    void RunSeconds(double seconds) { engine::HeadlessDriver(*m_Engine).RunFor(seconds, Frame); }

    brackenkit::essentials::testing::TempFolder m_Folder;
    engine::FixedDeviceFacts m_Facts{1080, 1920};
    std::unique_ptr<engine::Engine> m_Engine;
    engine::SceneObject* m_Holder = nullptr;
    // The handler the pair is made with: none until Device() makes one.
    DeviceHandler* m_Device = nullptr;
    std::vector<std::string> m_Log;
};

using Log = std::vector<std::string>;

TEST_F(UIOrientationHandlerTest, OnCreationTheCurrentOrientationsObserverIsEnabledAtOnce) {
    struct Case {
        OrientationType setting;
        Log expected;
    };
    for (const Case& c :
         {Case{OrientationType::Portrait, {"V+@0"}}, Case{OrientationType::Landscape, {"H+@0"}}}) {
        SCOPED_TRACE(static_cast<int>(c.setting));
        // Each case needs an engine whose time starts at zero, since the expected stamp is "@0".
        // The log belongs to the fixture and outlives the restart, so it is cleared separately.
        TearDown();
        SetUp();
        m_Log.clear();
        StoreSetting(c.setting);
        Device();
        CreateHandler();
        EXPECT_EQ(m_Log, c.expected);
        RunSeconds(1.0);
        EXPECT_EQ(m_Log, c.expected) << "nothing more happens without a turn";
    }
}

TEST_F(UIOrientationHandlerTest, WithoutADeviceHandlerNothingIsEnabledAndNoneIsMade) {
    CreateHandler();
    RunSeconds(0.5);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_FALSE(DeviceHandler::HasInstance());
}

TEST_F(UIOrientationHandlerTest, ATurnDisablesTheLeavingObserverBeforeEnablingTheArrivingOne) {
    DeviceHandler& device = Device();
    CreateHandler();
    m_Log.clear();

    device.SetOrientation(OrientationType::Landscape);
    // 23 frames of 10 ms end at 230 ms, one frame before the first call is due.
    RunSeconds(0.23);
    EXPECT_TRUE(m_Log.empty()) << "both calls wait";
    RunSeconds(1.0);
    EXPECT_EQ(m_Log, (Log{"V-@240", "H+@250"}));

    m_Log.clear();
    device.SetOrientation(OrientationType::Portrait);
    RunSeconds(1.0);
    // The second turn comes at 0.23 + 1.0 s = 1230 ms, so its calls land at 1230 + 240 and 1230 +
    // 250.
    EXPECT_EQ(m_Log, (Log{"H-@1470", "V+@1480"}));
}

TEST_F(UIOrientationHandlerTest, OrientationsThatAreNeitherLeaveTheShowingObserver) {
    Device();
    UIOrientationHandler& handler = CreateHandler();
    m_Log.clear();
    // The device handler stays in portrait; none of these turns to landscape.
    for (DeviceOrientation o : {DeviceOrientation::PortraitUpsideDown, DeviceOrientation::FaceUp,
                                DeviceOrientation::FaceDown, DeviceOrientation::Unknown,
                                DeviceOrientation::LandscapeLeft}) {
        SCOPED_TRACE(static_cast<int>(o));
        // Called directly, past the device handler, so even LandscapeLeft arrives while the device
        // handler still reports portrait and starts no swap.
        handler.OnOrientationChanged(o);
        EXPECT_FALSE(handler.IsSwapPending());
    }
    RunSeconds(1.0);
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(UIOrientationHandlerTest, TwoTurnsWithinTheDelayLeaveOnlyTheLastOrientationsObserver) {
    DeviceHandler& device = Device();
    CreateHandler();
    m_Log.clear();

    device.SetOrientation(OrientationType::Landscape);
    RunSeconds(0.1);
    device.SetOrientation(OrientationType::Portrait);
    // The second turn starts the wait afresh at 100 ms: 100 + 240 = 340 and 100 + 250 = 350. H is
    // told to disable although it was never enabled.
    RunSeconds(1.0);
    // The calls of the turn to landscape were replaced before they came due.
    EXPECT_EQ(m_Log, (Log{"H-@340", "V+@350"}));
}

TEST_F(UIOrientationHandlerTest, ADestroyedHandlerHearsNoMoreTurnsAndDropsItsWaitingCalls) {
    DeviceHandler& device = Device();
    CreateHandler();
    m_Log.clear();

    device.SetOrientation(OrientationType::Landscape);
    RunSeconds(0.1);
    m_Holder->Destroy();
    // Runs to 600 ms, past the 240 and 250 ms at which the dropped calls would have come.
    RunSeconds(0.5);
    device.SetOrientation(OrientationType::Portrait);
    RunSeconds(0.5);
    EXPECT_TRUE(m_Log.empty());
}

}  // namespace
}  // namespace quillory::lindrel
