/*
 * Checks the life of a store built on BaseComponentStore: coming alive, registering with its
 * dispatcher, refreshing observers, and leaving when disabled, disposed or destroyed. An event
 * goes from Dispatch to the store's OnDispatch, which journals it, counts it, may run a hook, and
 * then refreshes the observers through EmitChanges. Several tests compare the journal, so the
 * order of entries is what they prove. The dispatcher and g_Journal outlive a single test and must
 * be reset. Observers live on the test's stack and die before the engine, so tests unregister them
 * before returning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "essentials/flux/BaseComponentStore.h"
#include "essentials/flux/BaseDispatcher.h"
#include "tests/essentials/support/LogCapture.h"

namespace brackenkit::essentials::flux {
namespace {

using quillory::engine::Engine;
using quillory::engine::HeadlessDriver;
using quillory::engine::SceneObject;
using testing::LogCapture;

class SceneDispatcher final : public BaseDispatcher<SceneDispatcher> {
public:
    SceneDispatcher() = default;
};

struct TapEvent : IFluxEvent {
    int n;
    explicit TapEvent(int v) : n(v) {}
};

// The running test's journal. Stores and observers write through it without a null check, so it
// must be set before an event is dispatched or an observer registered.
std::vector<std::string>* g_Journal = nullptr;

// A store that counts taps, refreshes its observers with each, and may run a
// hook inside its OnDispatch.
template <bool Survives>
class TapStoreOf final : public BaseComponentStore<TapStoreOf<Survives>> {
public:
    // Both store types use ID 0 and so compete for the same slot in the dispatcher.
    int StoreID() const override { return 0; }
    IDispatcher& Dispatcher() const override { return SceneDispatcher::Instance(); }
    // The order matters: the entry is written before the hook and the observers are refreshed
    // after it, so an event dispatched inside the hook is finished before this one reaches the
    // observers.
    void OnDispatch(const IFluxEvent& action) override {
        if (auto* tap = As<TapEvent>(action)) {
            g_Journal->push_back("store:" + std::to_string(tap->n));
            taps += tap->n;
            if (hook) hook(tap->n);
            // The base class depends on the template parameter, so its members are found only
            // through `this`.
            this->EmitChanges(action);
        }
    }
    std::function<void(int)> hook;
    int taps = 0;

protected:
    bool ShouldDestroyOnLoad() const override { return !Survives; }
};
using TapStore = TapStoreOf<false>;
using SurvivingStore = TapStoreOf<true>;

class Observer final : public IObserver {
public:
    explicit Observer(std::string name) : m_Name(std::move(name)) {}
    // A null event stands for a full refresh, as on registration; otherwise the event that caused
    // the change is passed. The callback runs after the entry is written, so an observer that
    // unregisters itself there still shows up in the journal.
    void Refresh(const IFluxEvent* e) override {
        if (e == nullptr)
            g_Journal->push_back(m_Name + ":full");
        else if (auto* tap = As<TapEvent>(e))
            g_Journal->push_back(m_Name + ":" + std::to_string(tap->n));
        if (onRefresh) onRefresh(e);
    }
    std::function<void(const IFluxEvent*)> onRefresh;

private:
    std::string m_Name;
};

class BaseComponentStoreTest : public ::testing::Test {
protected:
    BaseComponentStoreTest() { g_Journal = &journal; }
    // This body runs before the members are destroyed, so the dispatcher is cleared while the
    // engine and its stores still exist.
    ~BaseComponentStoreTest() override {
        SceneDispatcher::Instance().Clear();
        g_Journal = nullptr;
    }
    void Dispatch(int n) { SceneDispatcher::Instance().Dispatch(TapEvent(n)); }

    // Members are destroyed in reverse order: the driver goes before the engine it refers to, and
    // the journal and log outlast both.
    std::vector<std::string> journal;
    LogCapture log;
    Engine engine;
    HeadlessDriver driver{engine};
};

TEST_F(BaseComponentStoreTest, AStoreComingAliveBecomesTheInstanceAndRegisters) {
    TapStore& store = engine.CreateObject("store").AddComponent<TapStore>();
    EXPECT_EQ(TapStore::Instance(), &store);
    EXPECT_TRUE(TapStore::InstanceExists());
    EXPECT_EQ(SceneDispatcher::Instance().GetStore(0), &store);
    Dispatch(2);
    EXPECT_EQ(store.taps, 2);
}

TEST_F(BaseComponentStoreTest, ASecondStoreIsDestroyedAndTheFirstKeepsWorking) {
    TapStore& first = engine.CreateObject("first").AddComponent<TapStore>();
    SceneObject& other = engine.CreateObject("second");
    other.AddComponent<TapStore>();
    // Already marked as destroyed before a frame has run. The step then lets the destruction
    // finish, which must not take the instance away from the first store.
    EXPECT_TRUE(other.IsDestroyed());
    driver.Step(1.0 / 60);
    EXPECT_EQ(TapStore::Instance(), &first);
    Dispatch(1);
    EXPECT_EQ(first.taps, 1);
}

TEST_F(BaseComponentStoreTest, AnObserverRegisteredTwiceGetsOneFullRefreshAndOneCallbackPerEmit) {
    TapStore& store = engine.CreateObject("store").AddComponent<TapStore>();
    Observer a("a");
    store.RegisterObserver(&a);
    store.RegisterObserver(&a);
    Dispatch(3);
    // The first registration gives "a:full", the second adds nothing, and the event reaches the
    // observer once.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:full", "store:3", "a:3"}));
    store.UnregisterObserver(&a);
}

TEST_F(BaseComponentStoreTest, AnObserverLeavingInsideItsRefreshDoesNotMakeTheNextOneMissed) {
    TapStore& store = engine.CreateObject("store").AddComponent<TapStore>();
    Observer a("a"), b("b"), c("c");
    for (Observer* o : {&a, &b, &c}) store.RegisterObserver(o);
    // Leaves while the store is going through its observers. If the removal shifted the list under
    // that walk, b would be passed over; the journal shows b and c are still reached, and a is
    // gone from the next event on.
    a.onRefresh = [&](const IFluxEvent* e) {
        if (e) store.UnregisterObserver(&a);
    };
    // Drops the three ":full" entries written on registration.
    journal.clear();
    Dispatch(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"store:1", "a:1", "b:1", "c:1"}));
    journal.clear();
    Dispatch(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"store:2", "b:2", "c:2"}));
    store.UnregisterObserver(&b);
    store.UnregisterObserver(&c);
}

TEST_F(BaseComponentStoreTest, ANestedDispatchIsHandledWithItsRefreshesBeforeTheOuterGoesOn) {
    TapStore& store = engine.CreateObject("store").AddComponent<TapStore>();
    Observer a("a");
    store.RegisterObserver(&a);
    // Event 1 dispatches event 10 from inside its own handling. The hook does nothing for 10, so
    // the nesting stops there: "store:10" and "a:10" are written, control returns for
    // "outer-continues", and only then does event 1 refresh with "a:1".
    store.hook = [&](int n) {
        if (n == 1) Dispatch(10);
        if (n == 1) journal.push_back("outer-continues");
    };
    journal.clear();
    Dispatch(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"store:1", "store:10", "a:10", "outer-continues", "a:1"}));
    store.UnregisterObserver(&a);
}

TEST_F(BaseComponentStoreTest, UnregisteringAnUnknownObserverDoesNothing) {
    TapStore& store = engine.CreateObject("store").AddComponent<TapStore>();
    Observer a("a"), stranger("x");
    store.RegisterObserver(&a);
    store.UnregisterObserver(&stranger);
    store.UnregisterObserver(nullptr);
    journal.clear();
    // Emitting without an event gives a full refresh. The single entry shows the two failed
    // removals left the list intact.
    store.EmitChanges();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:full"}));
    store.UnregisterObserver(&a);
}

// One way of switching a store off, and whether it should keep its place in the dispatcher
// meanwhile.
struct DisableCase {
    std::string name;
    bool surviving;
    bool quitting;
    bool registeredWhileDisabled;
};

class StoreDisabled : public BaseComponentStoreTest,
                      public ::testing::WithParamInterface<DisableCase> {};

TEST_P(StoreDisabled, StaysRegisteredOnlyWhenItSurvivesOrTheAppQuits) {
    const auto& c = GetParam();
    SceneObject& object = engine.CreateObject("store");
    if (c.surviving)
        object.AddComponent<SurvivingStore>();
    else
        object.AddComponent<TapStore>();
    if (c.quitting) TapStore::OnApplicationQuit();
    if (c.quitting) SurvivingStore::OnApplicationQuit();
    object.SetActive(false);
    EXPECT_EQ(SceneDispatcher::Instance().IsStoreRegistered(0), c.registeredWhileDisabled);
    // Switching back on must end with a registered store, whether it had left or had stayed.
    object.SetActive(true);
    EXPECT_TRUE(SceneDispatcher::Instance().IsStoreRegistered(0));
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreDisabled,
                         ::testing::Values(DisableCase{"SceneStore", false, false, false},
                                           DisableCase{"SurvivingStore", true, false, true},
                                           // Keep last: quitting cannot be undone.
                                           DisableCase{"QuittingApp", false, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BaseComponentStoreTest, DebugCountLogsTheNumberOfCallbacks) {
    TapStore& store = engine.CreateObject("store").AddComponent<TapStore>();
    Observer a("a"), b("b");
    store.RegisterObserver(&a);
    store.RegisterObserver(&b);
    store.DebugCount();
    // The count is logged at error level although nothing went wrong.
    EXPECT_EQ(log.Count(LogLevel::Error, "Store number of renderers: 2"), 1);
    store.UnregisterObserver(&a);
    store.UnregisterObserver(&b);
}

TEST_F(BaseComponentStoreTest, DisposeUnregistersForgetsAndDestroys) {
    TapStore& store = engine.CreateObject("store").AddComponent<TapStore>();
    // No frame is stepped after this, so all three effects must be immediate.
    store.Dispose();
    EXPECT_FALSE(SceneDispatcher::Instance().IsStoreRegistered(0));
    EXPECT_FALSE(TapStore::InstanceExists());
    EXPECT_TRUE(store.Object().IsDestroyed());
}

TEST_F(BaseComponentStoreTest, DestructionIsLoggedAndClearsTheInstance) {
    TapStore& store = engine.CreateObject("store").AddComponent<TapStore>();
    store.Object().Destroy();
    // The warning and the cleared instance are checked after a frame, as Destroy by itself just
    // marks the object.
    driver.Step(1.0 / 60);
    EXPECT_EQ(log.Count(LogLevel::Warning, "store destroyed"), 1);
    EXPECT_FALSE(TapStore::InstanceExists());
    EXPECT_EQ(TapStore::Instance(), nullptr);
}

// Does without the fixture because it needs two engines with separate lifetimes, so it sets and
// resets the dispatcher and journal itself.
TEST(ComponentStoreLifetime, ASurvivingStoreGoneWithItsEngineLeavesItsIdFree) {
    SceneDispatcher::Instance().Clear();
    std::vector<std::string> journal;
    g_Journal = &journal;
    {
        Engine first;
        first.CreateObject("store").AddComponent<SurvivingStore>();
    }
    // It never unregistered (it survives scene changes), but it is gone.
    EXPECT_FALSE(SceneDispatcher::Instance().IsStoreRegistered(0));
    Engine second;
    SurvivingStore& next = second.CreateObject("store").AddComponent<SurvivingStore>();
    // The first engine's store held ID 0; the new one must be able to take it.
    EXPECT_EQ(SceneDispatcher::Instance().GetStore(0), &next);
    SceneDispatcher::Instance().Dispatch(TapEvent(4));
    EXPECT_EQ(next.taps, 4);
    // Done while the second engine and the local journal still exist.
    SceneDispatcher::Instance().Clear();
    g_Journal = nullptr;
}

}  // namespace
}  // namespace brackenkit::essentials::flux
