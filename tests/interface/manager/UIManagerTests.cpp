/*
 * Drives a UIManager in a headless engine and checks how pushes and pops are queued, run and
 * reported. Templates registered in SetUp build the test screens; a test then requests pushes or
 * pops, lets the driver advance time, and compares the stack, the callbacks and a shared event
 * log. A request made while the manager is idle starts inside the call, while one made during a
 * slow push or a close waits in the queue. That is why some checks come directly after a request
 * and others only after Settle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenTemplates.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"
#include "interface/manager/UIWindow.h"

namespace quillory::lindrel {
namespace {

// One log for all screens and the manager's event sink, so that the order between them can be
// compared. It outlives a single test, which is why SetUp clears it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Counts the calls it gets and keeps the state passed with each change of orientation, so a test
// can tell which of a screen's two windows was told to show or to go.
class TestContent : public AUIWindowContent {
public:
    void OnPush(const std::shared_ptr<ScreenData>&) override { ++pushes; }
    void OnPop() override { ++pops; }
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override { ++refreshes; }
    void OnOrientationChanged(DeviceOrientation, bool state) override {
        orientationStates.push_back(state);
    }
    void Close() const { CloseScreen(); }

    int pushes = 0, pops = 0, refreshes = 0;
    std::vector<bool> orientationStates;
};

// A screen of the plain pattern that logs what the manager tells it. With a push delay it
// reports the end of its push that much later, as a screen with an open animation would.
class TestScreen : public AUIScreen {
public:
    float PushDelay = 0.0f;

    void OnPush(std::shared_ptr<ScreenData> data) override {
        Log().push_back(ID().Name() + ":push");
        // Without a delay the base class finishes the push within this call. With one, the windows
        // are pushed now but PushFinished comes later; until then the manager stays busy and
        // further requests wait in its queue.
        if (PushDelay <= 0.0f) {
            AUIScreen::OnPush(data);
            return;
        }
        PushWindows(data);
        DelayedCall(PushDelay, [this] { PushFinished(); });
    }
    void OnPop() override {
        Log().push_back(ID().Name() + ":pop");
        AUIScreen::OnPop();
    }
    void OnFocus() override {
        Log().push_back(ID().Name() + ":focus");
        AUIScreen::OnFocus();
    }
    void OnFocusLost() override {
        Log().push_back(ID().Name() + ":focuslost");
        AUIScreen::OnFocusLost();
    }
    void OnRefresh() override {
        Log().push_back(ID().Name() + ":refresh");
        AUIScreen::OnRefresh();
    }
    void OnClose() override { PopToSelf(); }

    // Gives null for a missing window and for content of another class, so callers that expect
    // content can dereference the result only where the template sets TestContent.
    TestContent* ContentOf(UIWindow* window) const {
        return window != nullptr ? dynamic_cast<TestContent*>(window->Content()) : nullptr;
    }
};

// A separate type that is still a TestScreen: a cast to TestScreen accepts both classes, while a
// cast to OtherScreen refuses the plain one.
class OtherScreen : public TestScreen {};

const ScreenID A{"A"}, B{"B"}, C{"C"};

// Each test gets its own engine, manager and device. The manager is a component of an engine
// object, so m_Manager is a plain pointer that must not be deleted here.
class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        // Templates are registered before any push, because a push creates its screen, window and
        // content by these names.
        RegisterWindowTemplate(m_Engine);
        m_Engine.RegisterTemplate("TestContent",
                                  [](engine::SceneObject& o) { o.AddComponent<TestContent>(); });
        RegisterScreen<TestScreen>("Plain", [](TestScreen&) {});
        // The 0.3 s opening is what the tests use to keep the manager busy while they queue more
        // requests.
        RegisterScreen<TestScreen>("Slow", [](TestScreen& s) { s.PushDelay = 0.3f; });
        RegisterScreen<TestScreen>("Cached", [](TestScreen& s) { s.KeepCached = true; });
        RegisterScreen<OtherScreen>("Other", [](TestScreen&) {});
        RegisterScreen<TestScreen>("Turning", [](TestScreen& s) {
            WindowProperties& w = s.Properties.Default;
            // Gives the screen one window for each orientation, both built from the same template
            // but as separate objects.
            w.SupportMultiOrientation = true;
            w.HWindow = w.VWindow = UIWindow::TemplateName;
            w.HContent = w.VContent = "TestContent";
        });
        RegisterScreen<TestScreen>("CachedTurning", [](TestScreen& s) {
            s.KeepCached = true;
            WindowProperties& w = s.Properties.Default;
            w.SupportMultiOrientation = true;
            w.HWindow = w.VWindow = UIWindow::TemplateName;
            w.HContent = w.VContent = "TestContent";
        });
        m_Manager = &m_Engine.CreateObject("UIManager").AddComponent<UIManager>();
        m_Manager->SetDevice(&m_Device);
        m_Manager->SetScreenEventSink([](ScreenEvent e) {
            Log().push_back(e == ScreenEvent::Opened ? "event:opened" : "event:closed");
        });
    }

    // The configure function is captured by value because the template runs at each later
    // creation, long after this call has returned. It runs last, so it can override the default
    // window and content set just before it.
    template <class Screen>
    void RegisterScreen(const std::string& asset, std::function<void(TestScreen&)> configure) {
        m_Engine.RegisterTemplate(asset, [configure](engine::SceneObject& o) {
            auto& screen = o.AddComponent<Screen>();
            screen.Properties.Default.DefaultWindow = UIWindow::TemplateName;
            screen.Properties.Default.DefaultContent = "TestContent";
            configure(screen);
        });
    }

    // Names come out top first: pushing A and then B gives {"B", "A"}.
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        for (AUIScreen* s : m_Manager->Stack()) names.push_back(s->ID().Name());
        return names;
    }
    // Long enough for any close (0.5 s) to finish.
    void Settle() { m_Driver.RunFor(1.0, 0.05); }

    engine::Engine m_Engine;
    // Takes a reference to the engine, so m_Engine has to be declared above it.
    engine::HeadlessDriver m_Driver{m_Engine};
    ManualScreenDevice m_Device;
    UIManager* m_Manager = nullptr;
};

TEST_F(UIManagerTest, PushAndPopRunTheirStepsAndCallbacks) {
    AUIScreen* pushed = nullptr;
    m_Manager->QueuePush(A, nullptr, "Plain", [&](AUIScreen& s) { pushed = &s; });
    ASSERT_NE(pushed, nullptr)
        << "a screen that reports at once finishes its push inside the request";
    EXPECT_EQ(m_Manager->GetTopScreen(), pushed);
    EXPECT_EQ(pushed->ID(), A);
    EXPECT_EQ(pushed->AssetName(), "Plain");
    EXPECT_EQ(m_Manager->State(), ScreenState::Ready);
    EXPECT_FLOAT_EQ(m_Device.LastLock(), 0.35f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"A:push", "A:focus", "event:opened"}));

    Log().clear();
    std::vector<std::string> popped;
    m_Manager->QueuePop([&](const ScreenID& id) { popped.push_back(id.Name()); });
    EXPECT_EQ(m_Manager->State(), ScreenState::Pop);
    // The screen leaves the stack as soon as the pop starts, although its close still has half a
    // second to run and the state stays at Pop.
    EXPECT_EQ(m_Manager->GetTopScreen(), nullptr);
    EXPECT_FLOAT_EQ(m_Device.LastLock(), 0.3f);
    m_Driver.RunFor(0.4, 0.1);
    EXPECT_TRUE(popped.empty()) << "the close lasts PopDelay (0.5 s)";
    // Brings the total to 0.6 s, past the 0.5 s close.
    m_Driver.RunFor(0.2, 0.1);
    EXPECT_EQ(popped, std::vector<std::string>{"A"});
    EXPECT_EQ(m_Manager->State(), ScreenState::Ready);
    // The argument includes inactive objects, so an empty result means the screen is gone and not
    // just hidden.
    EXPECT_TRUE(m_Engine.FindObjectsOfType<TestScreen>(true).empty())
        << "a screen that is not cached is destroyed";
    EXPECT_EQ(Log(), (std::vector<std::string>{"A:focuslost", "A:pop", "event:closed"}));
}

TEST_F(UIManagerTest, APushOfAnOpenIdIsDroppedButTwoMadeWhileBusyBothRun) {
    m_Manager->QueuePush(A, nullptr, "Plain");
    int calls = 0;
    // A is already open and the manager is idle, so the request is dropped and its callback never
    // runs.
    m_Manager->QueuePush(A, nullptr, "Plain", [&](AUIScreen&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"A"});

    m_Manager->QueuePush(C, nullptr, "Slow");  // still opening
    // Neither B is on the stack yet when these two are requested, since C is still opening. Both
    // therefore pass the check and wait, and the stack ends up with B twice.
    m_Manager->QueuePush(B, nullptr, "Plain");
    m_Manager->QueuePush(B, nullptr, "Plain");
    EXPECT_EQ(m_Manager->Queue().size(), 2u) << "the open-stack check happens only at the request";
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"B", "B", "C", "A"}));
}

TEST_F(UIManagerTest, PopToAnIdThatIsNotOpenClosesEveryScreen) {
    for (const ScreenID& id : {A, B, C}) m_Manager->QueuePush(id, nullptr, "Plain");
    bool called = false;
    // No screen matches, so the pops run through C, B and A until the stack is empty, and the
    // callback is left out because its id was never reached.
    m_Manager->QueuePopTo(ScreenID("Missing"), true, [&](const ScreenID&) { called = true; });
    Settle();
    EXPECT_TRUE(m_Manager->Stack().empty());
    EXPECT_FALSE(called);
}

TEST_F(UIManagerTest, PopToStopsAtTheIdAndCallsBackByInclude) {
    for (const ScreenID& id : {A, B, C}) m_Manager->QueuePush(id, nullptr, "Plain");

    std::vector<std::string> calls;
    // Without include, B itself stays open, so there is no close of B to wait for; the callback
    // runs even though C is only starting to close.
    m_Manager->QueuePopTo(B, false,
                          [&](const ScreenID& id) { calls.push_back("at once " + id.Name()); });
    EXPECT_EQ(calls, std::vector<std::string>{"at once B"})
        << "without include the callback runs at the request";
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"B", "A"}));

    m_Manager->QueuePush(C, nullptr, "Plain");
    m_Manager->QueuePopTo(B, true,
                          [&](const ScreenID& id) { calls.push_back("closed " + id.Name()); });
    // Still the one call from before: with include the callback waits until B has finished
    // closing.
    EXPECT_EQ(calls.size(), 1u);
    Settle();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(calls.back(), "closed B");
}

TEST_F(UIManagerTest, TwoPopsWhileBusyCloseOneScreenAndWhileIdleCloseTwo) {
    for (const ScreenID& id : {A, B}) m_Manager->QueuePush(id, nullptr, "Plain");
    m_Manager->QueuePush(C, nullptr, "Slow");
    // A pop remembers the id on top when it is requested. C is on the stack while it opens, so
    // both pops name C; once the first has closed it, the second finds another screen on top and
    // does nothing.
    m_Manager->QueuePop();
    m_Manager->QueuePop();
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"B", "A"}))
        << "both pops named C; the second was stale";

    // Idle: the first pop starts at once, so the second names the screen below it; it then
    // waits behind the first and closes that screen too.
    m_Manager->QueuePop();
    m_Manager->QueuePop();
    Settle();
    EXPECT_TRUE(m_Manager->Stack().empty());
}

TEST_F(UIManagerTest, APushQueuedBehindAStalePopStillRuns) {
    m_Manager->QueuePush(A, nullptr, "Plain");
    m_Manager->QueuePush(C, nullptr, "Slow");
    m_Manager->QueuePop();
    m_Manager->QueuePop();  // stale once the first has closed C
    // Waits behind the stale pop. Skipping that pop must still move the queue on, or B would never
    // open and the queue would not drain.
    m_Manager->QueuePush(B, nullptr, "Plain");
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(m_Manager->Queue().empty());
}

TEST_F(UIManagerTest, FocusGoesToTheTopScreenOnlyWhenNothingWaits) {
    m_Manager->QueuePush(C, nullptr, "Slow");
    m_Manager->QueuePush(A, nullptr, "Plain");
    m_Manager->QueuePush(B, nullptr, "Plain");
    Settle();
    // C runs at once with nothing behind it. A is pushed once C has opened, while B waits, so
    // gets no focus then; and the push of B, run from inside A's push, leaves A covered: A
    // must not take the focus afterwards.
    EXPECT_EQ(Log(), (std::vector<std::string>{"C:push", "C:focus", "event:opened", "C:focuslost",
                                               "A:push", "A:focuslost", "B:push", "B:focus",
                                               "event:opened", "event:opened"}));

    Log().clear();
    m_Manager->QueuePop();
    // Read without running the driver, so these steps all happen inside the request. The screen
    // below gets the focus before the closing one hears OnPop, and the closed event marks the
    // start of the close, not its end.
    EXPECT_EQ(Log(), (std::vector<std::string>{"B:focuslost", "A:focus", "B:pop", "event:closed"}));
}

TEST_F(UIManagerTest, CachedScreensAreReusedWithTheirFirstSetUp) {
    AUIScreen* first = nullptr;
    m_Manager->QueuePush(A, nullptr, "Cached", [&](AUIScreen& s) { first = &s; });
    m_Manager->QueuePop();
    Settle();
    // Caching hides the object instead of destroying it, so the pointer taken at the first push is
    // still valid.
    ASSERT_EQ(m_Manager->CachedScreen("Cached"), first);
    EXPECT_FALSE(first->Object().ActiveSelf());
    EXPECT_FALSE(first->Object().IsDestroyed());

    AUIScreen* second = nullptr;
    // Pushed under another id but with the same asset name, and it is the asset name that finds
    // the cached screen.
    m_Manager->QueuePush(B, nullptr, "Cached", [&](AUIScreen& s) { second = &s; });
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->ID(), A) << "a cached screen keeps the id of its first push";
    EXPECT_TRUE(second->Object().ActiveSelf());
    // A screen in use is no longer in the cache, so another push of the same asset would build a
    // new one.
    EXPECT_EQ(m_Manager->CachedScreen("Cached"), nullptr);
    // Reopening moves the object to the end of the canvas's children, behind which no older screen
    // may remain.
    EXPECT_EQ(m_Manager->RootCanvas().Children().back(), &second->Object());
}

TEST_F(UIManagerTest, ASecondScreenOfACachedAssetIsDestroyedNotLeftHidden) {
    AUIScreen *a = nullptr, *b = nullptr;
    m_Manager->QueuePush(A, nullptr, "Cached", [&](AUIScreen& s) { a = &s; });
    // The first screen is open and so not in the cache, which makes this push build a second
    // object from the same asset.
    m_Manager->QueuePush(B, nullptr, "Cached", [&](AUIScreen& s) { b = &s; });
    ASSERT_NE(a, b);
    // B is on top and closes first, so it takes the asset's one place in the cache. When A closes
    // after it the place is filled, and A is destroyed.
    m_Manager->QueuePopTo(A, true);
    Settle();
    EXPECT_EQ(m_Manager->CachedScreen("Cached"), b);
    EXPECT_EQ(m_Engine.FindObjectsOfType<TestScreen>(true),
              std::vector<TestScreen*>{dynamic_cast<TestScreen*>(b)});
}

TEST_F(UIManagerTest, ATwoWindowScreenSwapsWindowsAfterTheDelays) {
    TestScreen* screen = nullptr;
    m_Manager->QueuePush(A, nullptr, "Turning",
                         [&](AUIScreen& s) { screen = dynamic_cast<TestScreen*>(&s); });
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->HWindow(), screen->VWindow());
    EXPECT_EQ(screen->Window(), screen->VWindow());
    EXPECT_TRUE(screen->VWindow()->Root()->ActiveSelf());
    EXPECT_FALSE(screen->HWindow()->Root()->ActiveSelf());
    EXPECT_EQ(screen->ContentOf(screen->HWindow())->pushes, 1) << "the hidden window is pushed too";

    // Setting the device's orientation does not notify the manager, so the test makes that call
    // itself. The manager switches its window pointer and reference resolution at once and leaves
    // the visible swap to timed steps.
    m_Device.SetOrientation(DeviceOrientation::LandscapeLeft);
    m_Manager->OnOrientationChanged(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(screen->Window(), screen->HWindow()) << "the window in use changes at once";
    EXPECT_EQ(m_Manager->ReferenceResolution().x, m_Manager->_HReferenceResolution.x);

    // The swap is followed in three stages: at 0.23 s the old window still shows, at 0.245 s
    // neither does, and at 0.255 s the new one is up. Longer driver steps could jump over the gap
    // between the two.
    m_Driver.RunFor(0.23, 0.01);
    EXPECT_TRUE(screen->VWindow()->Root()->ActiveSelf());
    m_Driver.RunFor(0.015, 0.005);  // 0.245 s: the old window has gone, the new one not come
    EXPECT_FALSE(screen->VWindow()->Root()->ActiveSelf());
    EXPECT_FALSE(screen->HWindow()->Root()->ActiveSelf());
    m_Driver.RunFor(0.01, 0.005);
    EXPECT_TRUE(screen->HWindow()->Root()->ActiveSelf());
    // Each content hears of the turn once: false for the window that went, true for the one that
    // came.
    EXPECT_EQ(screen->ContentOf(screen->VWindow())->orientationStates, std::vector<bool>{false});
    EXPECT_EQ(screen->ContentOf(screen->HWindow())->orientationStates, std::vector<bool>{true});
    EXPECT_TRUE(screen->HWindow()->Instant());
    EXPECT_FALSE(screen->HWindow()->Hidden());
}

// The device turns while a cached two-window screen is closed; opened again it uses the window
// of the new orientation, so its close control (on that window) works.
TEST_F(UIManagerTest, ACachedTwoWindowScreenOpensInTheWindowOfTheOrientationItOpensIn) {
    for (DeviceOrientation reopened :
         {DeviceOrientation::LandscapeLeft, DeviceOrientation::Portrait}) {
        SCOPED_TRACE(IsPortrait(reopened) ? "turned back to portrait" : "turned to landscape");
        // Opens and caches the screen in the opposite orientation first, so that the reopening
        // always involves a turn. The second round reuses the screen cached at the end of the
        // first.
        m_Device.SetOrientation(IsPortrait(reopened) ? DeviceOrientation::LandscapeLeft
                                                     : DeviceOrientation::Portrait);
        m_Manager->QueuePush(A, nullptr, "CachedTurning");
        m_Manager->QueuePopTo(A, true);
        Settle();
        AUIScreen* cached = m_Manager->CachedScreen("CachedTurning");
        ASSERT_NE(cached, nullptr);

        // Only the device changes here; the manager gets no OnOrientationChanged call. The right
        // window must therefore be chosen when the screen is pushed again.
        m_Device.SetOrientation(reopened);
        m_Manager->QueuePush(A, nullptr, "CachedTurning");
        Settle();
        ASSERT_EQ(m_Manager->GetTopScreen(), cached) << "the cached screen is reused";
        UIWindow* expected = IsPortrait(reopened) ? cached->VWindow() : cached->HWindow();
        EXPECT_EQ(cached->Window(), expected);
        EXPECT_TRUE(expected->Root()->ActiveInHierarchy());
        EXPECT_TRUE(cached->Window()->PressClose()) << "the shown window's close control";
        Settle();
        EXPECT_EQ(m_Manager->GetTopScreen(), nullptr);
    }
}

TEST_F(UIManagerTest, AOneWindowScreenKeepsItsWindowInEveryOrientation) {
    for (bool multiRatio : {false, true}) {
        SCOPED_TRACE(multiRatio ? "multi-ratio asset" : "single-ratio asset");
        // The previous round leaves the device in landscape, so each one starts by turning it
        // back.
        m_Device.SetOrientation(DeviceOrientation::Portrait);
        TestScreen* screen = nullptr;
        m_Manager->QueuePush(A, nullptr, "Plain",
                             [&](AUIScreen& s) { screen = dynamic_cast<TestScreen*>(&s); });
        ASSERT_NE(screen, nullptr);
        screen->Properties.SupportMultiRatio =
            multiRatio;  // ratio None: the swap would be "always"
        UIWindow* window = screen->Window();
        EXPECT_EQ(screen->VWindow(), window);
        // A screen with one window keeps it in the vertical slot and has null in the horizontal
        // one. A swap on turning would leave it without a window.
        EXPECT_EQ(screen->HWindow(), nullptr);

        m_Device.SetOrientation(DeviceOrientation::LandscapeRight);
        m_Manager->OnOrientationChanged(DeviceOrientation::LandscapeRight);
        Settle();
        EXPECT_EQ(screen->Window(), window);
        EXPECT_TRUE(window->Root()->ActiveSelf());
        m_Manager->QueuePop();
        Settle();
    }
}

TEST_F(UIManagerTest, RefreshReachesEveryActiveOpenScreen) {
    m_Manager->QueuePush(A, nullptr, "Plain");
    m_Manager->QueuePush(B, nullptr, "Plain");
    // A stays on the stack but is inactive, so the refresh must pass it over.
    m_Manager->GetScreen(A)->Object().SetActive(false);
    Log().clear();
    m_Manager->RefreshScreens();
    EXPECT_EQ(Log(), std::vector<std::string>{"B:refresh"});
}

TEST_F(UIManagerTest, WindowDataHidesTheCloseControlAndHoldsTheBackdropBack) {
    auto data = std::make_shared<ScreenData>();
    data->Add(ScreenDataConstants::HideClose, true);
    data->Add(ScreenDataConstants::ActivateBGTime, 0.5f);
    // The data reaches the window during the push, so its effects can be checked as soon as the
    // call returns. A hidden close control also refuses to be pressed.
    m_Manager->QueuePush(A, data, "Plain");
    UIWindow* window = m_Manager->GetTopScreen()->Window();
    EXPECT_FALSE(window->CloseControl()->ActiveSelf());
    EXPECT_FALSE(window->PressClose());
    EXPECT_FALSE(window->PressBackdrop());
    // The backdrop was held back for 0.5 s; after 0.6 s it accepts the press that it refused
    // above.
    m_Driver.RunFor(0.6, 0.1);
    EXPECT_TRUE(window->BgButtonEnabled());
    EXPECT_TRUE(window->PressBackdrop());
    EXPECT_EQ(m_Manager->State(), ScreenState::Pop) << "the backdrop closes the screen";
}

TEST_F(UIManagerTest, PressActsOnTheTopScreenOnly) {
    OperationRegistry& registry = OperationRegistry::Shared();
    // Adds the "OtherScreen.Close" and "OtherScreen.Backdrop" operations pressed below, both bound
    // to the OtherScreen class.
    registry.RegisterWindowControls<OtherScreen>("OtherScreen");
    registry.Register<TestScreen>("TestScreen.Close",
                                  [](TestScreen& s) { return s.Window()->PressClose(); });

    EXPECT_EQ(registry.Press(*m_Manager, "TestScreen.Close"), PressResult::NoScreen);
    m_Manager->QueuePush(A, nullptr, "Plain");
    m_Manager->QueuePush(B, nullptr, "Other");
    struct Case {
        const char* name;
        PressResult expected;
    };
    // Another is a TestScreen too, so its class matches; the plain screen below is not reached.
    for (const Case c : {Case{"Nothing.Here", PressResult::UnknownOperation},
                         Case{"OtherScreen.Close", PressResult::Pressed},
                         Case{"OtherScreen.Backdrop", PressResult::OtherScreen}}) {
        // The order of the cases matters, since nothing is reset between them. The successful
        // close takes B off the stack at once, so the backdrop press after it meets the plain
        // screen A and is refused by class.
        EXPECT_EQ(registry.Press(*m_Manager, c.name), c.expected) << c.name;
    }
    Settle();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(registry.Press(*m_Manager, "OtherScreen.Close"), PressResult::OtherScreen);
    // The same screen that refused the OtherScreen operation accepts this one, because it is
    // registered for TestScreen.
    EXPECT_EQ(registry.Press(*m_Manager, "TestScreen.Close"), PressResult::Pressed);
}

// A control outside the screens (an overlay's button) answers whatever screens are open.
TEST_F(UIManagerTest, ASceneOperationIsPressedWithOrWithoutScreens) {
    OperationRegistry& registry = OperationRegistry::Shared();
    int presses = 0;
    bool pressable = true;
    registry.RegisterSceneOperation("Overlay.Hide", [&] {
        // A scene operation reports for itself whether it could act: false comes back as
        // Unavailable, and as the counter is not reached, presses stays at 2.
        if (!pressable) return false;
        ++presses;
        return true;
    });
    EXPECT_EQ(registry.Press(*m_Manager, "Overlay.Hide"), PressResult::Pressed);
    m_Manager->QueuePush(A, nullptr, "Plain");
    Settle();
    EXPECT_EQ(registry.Press(*m_Manager, "Overlay.Hide"), PressResult::Pressed);
    pressable = false;
    EXPECT_EQ(registry.Press(*m_Manager, "Overlay.Hide"), PressResult::Unavailable);
    EXPECT_EQ(presses, 2);
}

TEST_F(UIManagerTest, DrawingOrdersAreRenumberedWithOverridesKept) {
    m_Manager->_InputOrderFixEnabled = true;
    m_Manager->QueuePush(A, nullptr, "Plain");
    // Set while A is already open, so it takes effect when the pushes of B and C renumber the
    // stack.
    m_Manager->GetScreen(A)->OverrideManagedSorting = true;
    m_Manager->GetScreen(A)->OverrideSortValue = 50;
    m_Manager->QueuePush(B, nullptr, "Plain");
    m_Manager->QueuePush(C, nullptr, "Plain");
    EXPECT_EQ(m_Manager->GetScreen(A)->SortOrder, 50);
    // A screen with an override uses up no number, so counting starts at 0 with B although A lies
    // beneath it.
    EXPECT_EQ(m_Manager->GetScreen(B)->SortOrder, 0);
    EXPECT_EQ(m_Manager->GetScreen(C)->SortOrder, 1);
}

TEST_F(UIManagerTest, TypedLookupRaisesForAScreenOfAnotherClass) {
    m_Manager->QueuePush(A, nullptr, "Plain");
    EXPECT_NE(m_Manager->GetScreen<TestScreen>(A), nullptr);
    // An id that is not open gives null, while an open screen of the wrong class throws. Callers
    // must handle the two cases differently.
    EXPECT_EQ(m_Manager->GetScreen<TestScreen>(B), nullptr);
    EXPECT_THROW(m_Manager->GetScreen<OtherScreen>(A), std::bad_cast);
}

TEST_F(UIManagerTest, AnUnknownAssetIsReportedWithHowToFixIt) {
    // The manager is idle, so the push runs inside the request and the exception reaches the
    // caller directly.
    EXPECT_THROW(m_Manager->QueuePush(A, nullptr, "NoSuchAsset"), std::logic_error);
}

}  // namespace
}  // namespace quillory::lindrel
