/*
 * Tests how a dispatcher delivers events to its stores: order, lookup, duplicate ids, threads,
 * nesting, changes made during a dispatch, errors and event matching. The fixture tests register
 * JournalStores with the one TestDispatcher, dispatch an event and compare the journal, whose
 * entries show which store ran, when and with what value. A store's onDispatch hook is how a test
 * alters the dispatcher while a dispatch is under way. Because that dispatcher is shared by the
 * whole process, the fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "essentials/flux/BaseDispatcher.h"
#include "essentials/flux/SDispatcher.h"
#include "tests/essentials/support/LogCapture.h"

namespace brackenkit::essentials::flux {
namespace {

using testing::LogCapture;

class TestDispatcher final : public BaseDispatcher<TestDispatcher> {
public:
    TestDispatcher() = default;
};

struct PingEvent : IFluxEvent {
    int value = 0;
    explicit PingEvent(int v) : value(v) {}
};
struct PongEvent : IFluxEvent {};
// Inherits from PingEvent only to show that As does not treat it as one.
struct DerivedPing : PingEvent {
    DerivedPing() : PingEvent(0) {}
};

// A store that writes "<id>:<value>" into a shared journal for every event and
// runs an optional hook afterwards.
class JournalStore final : public IStore {
public:
    JournalStore(int id, std::vector<std::string>& journal) : m_Id(id), m_Journal(journal) {}

    int StoreID() const override { return m_Id; }
    IDispatcher& Dispatcher() const override { return TestDispatcher::Instance(); }
    void OnDispatch(const IFluxEvent& action) override {
        if (auto* ping = As<PingEvent>(action))
            m_Journal.push_back(std::to_string(m_Id) + ":" + std::to_string(ping->value));
        else
            m_Journal.push_back(std::to_string(m_Id) + ":other");
        // Called after the entry is written, so a nested dispatch appears behind the entry of the
        // store that started it, and a hook that throws still leaves its store's entry.
        if (onDispatch) onDispatch(action);
    }
    // The interface requires both observer methods, but no test here observes a JournalStore.
    void RegisterObserver(IObserver*) override {}
    void UnregisterObserver(IObserver*) override {}

    std::function<void(const IFluxEvent&)> onDispatch;

private:
    int m_Id;
    std::vector<std::string>& m_Journal;
};

class DispatcherTest : public ::testing::Test {
protected:
    // Clearing on both sides keeps registrations made by one test from receiving events in
    // another.
    void SetUp() override { Dispatcher().Clear(); }
    void TearDown() override { Dispatcher().Clear(); }
    static TestDispatcher& Dispatcher() { return TestDispatcher::Instance(); }

    std::vector<std::string> journal;
};

TEST_F(DispatcherTest, StoresSeeEventsInAscendingIdWhateverTheRegistrationOrder) {
    // The ids are signed, so -2 comes before 0 although it is registered after 5.
    JournalStore s5(5, journal), sMinus(-2, journal), s0(0, journal);
    Dispatcher().RegisterStore(&s5);
    Dispatcher().RegisterStore(&sMinus);
    Dispatcher().RegisterStore(&s0);
    Dispatcher().Dispatch(PingEvent(1));
    EXPECT_EQ(journal, (std::vector<std::string>{"-2:1", "0:1", "5:1"}));
}

TEST_F(DispatcherTest, LookupsAnswerByIdAndNullForUnknownIds) {
    JournalStore s3(3, journal);
    Dispatcher().RegisterStore(&s3);
    EXPECT_EQ(Dispatcher().GetStore(3), &s3);
    EXPECT_EQ(Dispatcher()[3], &s3);
    EXPECT_TRUE(Dispatcher().IsStoreRegistered(3));
    EXPECT_EQ(Dispatcher().GetStore(4), nullptr);
    EXPECT_EQ(Dispatcher()[4], nullptr);
    // Asked after both lookups of id 4, so it also shows that neither of them created an entry.
    EXPECT_FALSE(Dispatcher().IsStoreRegistered(4));
}

TEST_F(DispatcherTest, ASecondStoreUnderAnIdInUseIsRefusedAndTheFirstStays) {
    JournalStore first(1, journal), second(1, journal);
    Dispatcher().RegisterStore(&first);
    try {
        Dispatcher().RegisterStore(&second);
        FAIL() << "duplicate id accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Tried to register a store with an ID that is already registered");
    }
    EXPECT_EQ(Dispatcher().GetStore(1), &first);
}

TEST_F(DispatcherTest, NullAndUnknownStoresAreIgnored) {
    JournalStore s1(1, journal), stranger(2, journal);
    Dispatcher().RegisterStore(nullptr);
    Dispatcher().RegisterStore(&s1);
    Dispatcher().UnregisterStore(nullptr);
    // The stranger has an id that nobody registered, so this must leave s1 in place to receive the
    // 7.
    Dispatcher().UnregisterStore(&stranger);
    Dispatcher().Dispatch(PingEvent(7));
    EXPECT_EQ(journal, (std::vector<std::string>{"1:7"}));
    Dispatcher().UnregisterStore(&s1);
    EXPECT_FALSE(Dispatcher().IsStoreRegistered(1));
}

TEST_F(DispatcherTest, ClearRemovesEveryStore) {
    JournalStore s1(1, journal), s2(2, journal);
    Dispatcher().RegisterStore(&s1);
    Dispatcher().RegisterStore(&s2);
    Dispatcher().Clear();
    Dispatcher().Dispatch(PingEvent(1));
    EXPECT_TRUE(journal.empty());
}

TEST_F(DispatcherTest, ADispatchFromAWorkerThreadReachesNoStoreAndLogsTheError) {
    JournalStore s1(1, journal);
    Dispatcher().RegisterStore(&s1);
    // Exists before the worker starts, so that the message logged on that thread is captured.
    LogCapture log;
    std::thread worker([] { TestDispatcher::Instance().Dispatch(PingEvent(9)); });
    // The journal and the log may be read only once the worker has ended; without the join the
    // checks could run too early.
    worker.join();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(
        log.Count(LogLevel::Exception, "Trying to dispatch a flux action on a background thread"),
        1);
}

TEST_F(DispatcherTest, ANestedDispatchRunsToCompletionBeforeTheOuterContinues) {
    JournalStore s1(1, journal), s2(2, journal);
    s1.onDispatch = [&](const IFluxEvent& e) {
        // The test for value 1 ends the recursion: the inner event carries 2 and passes through
        // this same hook without dispatching again.
        if (auto* ping = As<PingEvent>(e); ping && ping->value == 1) {
            Dispatcher().Dispatch(PingEvent(2));
            journal.push_back("1:after-inner");
        }
    };
    Dispatcher().RegisterStore(&s1);
    Dispatcher().RegisterStore(&s2);
    Dispatcher().Dispatch(PingEvent(1));
    // Store 1 writes "1:1" and dispatches the 2, which visits both stores as "1:2" and "2:2". Only
    // then does the hook resume with its own entry, and store 2 sees the outer event last, as
    // "2:1".
    EXPECT_EQ(journal, (std::vector<std::string>{"1:1", "1:2", "2:2", "1:after-inner", "2:1"}));
}

TEST_F(DispatcherTest, StoresAddedOrRemovedDuringADispatchDoNotChangeIt) {
    JournalStore s1(1, journal), s2(2, journal), late(3, journal);
    // A dispatch serves the stores present when it began. Store 2 still gets event 1 although it
    // is already unregistered, while late, whose id 3 would come next in order, has to wait for
    // the following dispatch.
    s1.onDispatch = [&](const IFluxEvent&) {
        Dispatcher().UnregisterStore(&s2);
        Dispatcher().RegisterStore(&late);
    };
    Dispatcher().RegisterStore(&s1);
    Dispatcher().RegisterStore(&s2);
    Dispatcher().Dispatch(PingEvent(1));
    EXPECT_EQ(journal, (std::vector<std::string>{"1:1", "2:1"}));
    journal.clear();
    // Without the hook, the second dispatch shows just the effect of the earlier changes and does
    // not try to register late again.
    s1.onDispatch = nullptr;
    Dispatcher().Dispatch(PingEvent(2));
    EXPECT_EQ(journal, (std::vector<std::string>{"1:2", "3:2"}));
}

TEST_F(DispatcherTest, AStoreDestroyedDuringADispatchIsPassedOverWithAWarning) {
    // Held by pointer so that the hook can end its life in the middle of a dispatch, which a local
    // object would not allow.
    auto doomed = std::make_unique<JournalStore>(2, journal);
    JournalStore s1(1, journal), s3(3, journal);
    s1.onDispatch = [&](const IFluxEvent&) {
        Dispatcher().UnregisterStore(doomed.get());
        // Unregistering alone would still let store 2 receive this event, as the test before
        // shows. Destroying it makes the dispatcher log a warning, pass over it and go on to store
        // 3.
        doomed.reset();
    };
    Dispatcher().RegisterStore(&s1);
    Dispatcher().RegisterStore(doomed.get());
    Dispatcher().RegisterStore(&s3);
    LogCapture log;
    Dispatcher().Dispatch(PingEvent(4));
    EXPECT_EQ(journal, (std::vector<std::string>{"1:4", "3:4"}));
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "TestDispatcher: Tried to access store that is no longer available."),
              1);
}

TEST_F(DispatcherTest, AnErrorInAStoreStopsTheDispatchAndReachesTheCaller) {
    JournalStore s1(1, journal), s2(2, journal);
    s1.onDispatch = [](const IFluxEvent&) {
        throw std::runtime_error("store failed");
    };
    Dispatcher().RegisterStore(&s1);
    Dispatcher().RegisterStore(&s2);
    EXPECT_THROW(Dispatcher().Dispatch(PingEvent(1)), std::runtime_error);
    // Store 1 wrote its entry before its hook threw; store 2, next in order, is never reached.
    EXPECT_EQ(journal, (std::vector<std::string>{"1:1"}));
}

TEST_F(DispatcherTest, EventsAreToldApartByExactType) {
    JournalStore s1(1, journal);
    Dispatcher().RegisterStore(&s1);
    Dispatcher().Dispatch(PongEvent{});
    // In C++ this is a PingEvent with value 0, but As compares the exact type and yields null, so
    // the entry is "1:other" and not "1:0". A handler for a base event therefore does not see
    // events derived from it.
    Dispatcher().Dispatch(DerivedPing{});
    Dispatcher().Dispatch(PingEvent(3));
    EXPECT_EQ(journal, (std::vector<std::string>{"1:other", "1:other", "1:3"}));
}

TEST(DispatcherSingleton, ASecondInstanceIsRefusedWithTheSingletonMessage) {
    // Creates the instance that the local dispatcher below must collide with.
    SDispatcher::Instance();
    try {
        SDispatcher second;
        FAIL() << "second dispatcher constructed";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "An instance of SDispatcher already exists at SDispatcher.instance. That's "
                     "what \"Singleton\" means. You can't create another.");
    }
    EXPECT_EQ(&SDispatcher::Instance(), &SDispatcher::Instance());
}

}  // namespace
}  // namespace brackenkit::essentials::flux
