/*
 * Covers the store base class: registration on first use, the single-instance rule, the default
 * OnDispatch, and how observers are added, refreshed and removed. An event sent through
 * StoreTestDispatcher reaches ScoreStore::OnDispatch, which adds the points and emits the event,
 * and each RecordingObserver writes what it received into the fixture's journal. The stores and
 * the dispatcher are singletons that outlive a single test, so whatever a test registers has to be
 * taken out again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "essentials/flux/BaseDispatcher.h"
#include "essentials/flux/BaseStore.h"

namespace brackenkit::essentials::flux {
namespace {

class StoreTestDispatcher final : public BaseDispatcher<StoreTestDispatcher> {
public:
    StoreTestDispatcher() = default;
};

struct ScoreEvent : IFluxEvent {
    int points;
    explicit ScoreEvent(int p) : points(p) {}
};

// A plain store that keeps a score and refreshes its observers with the event.
class ScoreStore final : public BaseStore<ScoreStore> {
public:
    ScoreStore() = default;
    int StoreID() const override { return 4; }
    IDispatcher& Dispatcher() const override { return StoreTestDispatcher::Instance(); }
    void OnDispatch(const IFluxEvent& action) override {
        // As yields null for an event of another type, which then changes no score and refreshes
        // nobody.
        if (auto* e = As<ScoreEvent>(action)) {
            score += e->points;
            EmitChanges(action);
        }
    }
    void Initialize() override { ++initializeCalls; }

    int score = 0;
    // Counts over the life of the process, not per test, so it stays at 1 whichever test touches
    // the store first.
    int initializeCalls = 0;
};

// A plain store that keeps the default OnDispatch.
class BareStore final : public BaseStore<BareStore> {
public:
    BareStore() = default;
    int StoreID() const override { return 9; }
    IDispatcher& Dispatcher() const override { return StoreTestDispatcher::Instance(); }
};

class RecordingObserver final : public IObserver {
public:
    explicit RecordingObserver(std::string name, std::vector<std::string>& journal)
        : m_Name(std::move(name)), m_Journal(journal) {}
    void Refresh(const IFluxEvent* e) override {
        // A null event stands for a full refresh and is written as "a:full"; ScoreEvent(5) gives
        // "a:5", and an event of another type leaves no entry.
        if (e == nullptr)
            m_Journal.push_back(m_Name + ":full");
        else if (auto* score = As<ScoreEvent>(e))
            m_Journal.push_back(m_Name + ":" + std::to_string(score->points));
        // Runs after the entry is written, so the journal shows this refresh whatever the hook
        // then changes.
        if (onRefresh) onRefresh(e);
    }
    std::function<void(const IFluxEvent*)> onRefresh;

private:
    std::string m_Name;
    std::vector<std::string>& m_Journal;
};

class BaseStoreTest : public ::testing::Test {
protected:
    // The observers die with the fixture while the store lives on, so one left registered would be
    // a dangling pointer at the next emit. Unregistering one that was never added changes nothing.
    void TearDown() override {
        for (RecordingObserver* o : {&a, &b}) ScoreStore::Instance().UnregisterObserver(o);
    }
    std::vector<std::string> journal;
    // Declared after journal because both observers hold a reference to it.
    RecordingObserver a{"a", journal}, b{"b", journal};
};

TEST_F(BaseStoreTest, FirstUseRegistersTheStoreAndInitializesItOnce) {
    ScoreStore& store = ScoreStore::Instance();
    EXPECT_EQ(StoreTestDispatcher::Instance().GetStore(4), &store);
    EXPECT_EQ(&ScoreStore::Instance(), &store);
    EXPECT_EQ(store.initializeCalls, 1);
}

TEST_F(BaseStoreTest, ASecondInstanceIsRefusedWithTheSingletonMessage) {
    // Makes sure the one instance exists, so that the local store below is the second.
    ScoreStore::Instance();
    try {
        ScoreStore second;
        FAIL() << "second store constructed";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "An instance of ScoreStore already exists at ScoreStore.instance. That's "
                     "what \"Singleton\" means. You can't create another.");
    }
}

TEST_F(BaseStoreTest, TheDefaultOnDispatchFailsTheDispatch) {
    BareStore::Instance();
    try {
        StoreTestDispatcher::Instance().Dispatch(ScoreEvent(1));
        FAIL() << "dispatch to a store without OnDispatch succeeded";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Not implemented");
    }
    // The store would otherwise stay registered and make ScoreEvent dispatches in other tests
    // throw.
    StoreTestDispatcher::Instance().UnregisterStore(&BareStore::Instance());
}

TEST_F(BaseStoreTest, AnObserverRegisteredTwiceGetsOneFullRefreshAndOneCallbackPerEmit) {
    ScoreStore& store = ScoreStore::Instance();
    // Registration itself sends a full refresh. The repeated call adds neither another "a:full"
    // nor a second "a:5" for the dispatch.
    store.RegisterObserver(&a);
    store.RegisterObserver(&a);
    StoreTestDispatcher::Instance().Dispatch(ScoreEvent(5));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:full", "a:5"}));
}

TEST_F(BaseStoreTest, AnEmitCallsTheObserversPresentWhenItStarted) {
    ScoreStore& store = ScoreStore::Instance();
    store.RegisterObserver(&a);
    store.RegisterObserver(&b);
    // Drops the two full refreshes that registration caused, leaving only what the emits below
    // produce.
    journal.clear();
    // Observer a removes b while the emit is running, yet b still gets that emit. The next one
    // reaches a alone, giving just "a:2".
    a.onRefresh = [&](const IFluxEvent*) {
        store.UnregisterObserver(&b);
    };
    store.EmitChanges();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:full", "b:full"}));
    journal.clear();
    store.EmitChanges(ScoreEvent(2));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:2"}));
}

TEST_F(BaseStoreTest, UnregisteringAnUnknownOrNullObserverChangesNothing) {
    ScoreStore& store = ScoreStore::Instance();
    // A null observer must not be stored, or the emit below would try to refresh it.
    store.RegisterObserver(nullptr);
    store.UnregisterObserver(&b);
    store.UnregisterObserver(nullptr);
    store.RegisterObserver(&a);
    journal.clear();
    store.EmitChanges();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:full"}));
}

TEST_F(BaseStoreTest, AnUnregisteredObserverIsNoLongerRefreshed) {
    ScoreStore& store = ScoreStore::Instance();
    store.RegisterObserver(&a);
    store.UnregisterObserver(&a);
    journal.clear();
    store.EmitChanges();
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace brackenkit::essentials::flux
