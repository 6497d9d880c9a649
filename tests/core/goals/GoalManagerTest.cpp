/*
 * Runs the goal manager inside a headless engine with a clock set by hand, and checks which goals
 * a day brings, how progress is counted and how rewards are paid. The fixture creates the manager,
 * gives it a host, a clock and goal lists, and then steps frames, since the manager acts on
 * frames. Payments leave as dispatched events that a recording store adds to its balance, and the
 * fake host reports that balance back. Analytics events end up in a sink the tests can query.
 * Saved goals go to a folder of their own per test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsSink.h"
#include "core/analytics/FirebaseManager.h"
#include "core/config/GameConfig.h"
#include "core/config/RemoteParameters.h"
#include "core/goals/GoalEvents.h"
#include "core/goals/GoalManager.h"
#include "core/goals/IGoalHost.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "essentials/flux/IStore.h"
#include "essentials/flux/SDispatcher.h"
#include "essentials/persistence/PersistentDataPath.h"

namespace quillory::lindrel::goals {
namespace {

namespace fs = std::filesystem;
namespace flux = brackenkit::essentials::flux;

// Stands in for the application store: keeps the events the manager dispatches.
class RecordingStore final : public flux::IStore {
public:
    int StoreID() const override { return 0; }
    flux::IDispatcher& Dispatcher() const override { return flux::SDispatcher::Instance(); }
    // As returns null for an event of another type, so events the tests do not look at pass
    // without effect. The balance is updated during the dispatch, so a coin count read after a
    // payment already includes it.
    void OnDispatch(const flux::IFluxEvent& action) override {
        if (auto* coins = flux::As<AddCoinsEvent>(action)) {
            coinEvents.push_back(coins->Amount);
            balance += coins->Amount;
        }
        if (auto* start = flux::As<StarGoalEvent>(action)) startedGoals.push_back(start->Goal.ID());
    }
    // The tests read the fields below directly, so observers are not kept.
    void RegisterObserver(flux::IObserver*) override {}
    void UnregisterObserver(flux::IObserver*) override {}

    std::vector<int> coinEvents;
    std::vector<std::string> startedGoals;
    int balance = 0;
};

// Supplies the numbers that decide whether goals are unlocked, and records screen refreshes and
// coin animations instead of showing them.
class FakeHost final : public IGoalHost {
public:
    explicit FakeHost(const RecordingStore& store) : m_Store(store) {}
    int Sessions() override { return sessions; }
    int TotalGamesPlayed() override { return games; }
    // Read from the store at each call, not copied, so the manager sees the balance before and
    // after its own payment.
    int Coins() override { return m_Store.balance; }
    void RefreshScreens() override { ++refreshes; }
    void ShowCoins(int startValue, int endValue, float seconds) override {
        coinAnimations.push_back({startValue, endValue, seconds});
    }

    struct Animation {
        int start;
        int end;
        float seconds;
        bool operator==(const Animation&) const = default;
    };
    // With the default configuration, one session and no games are enough to unlock the goals.
    int sessions = 1;
    int games = 0;
    int refreshes = 0;
    std::vector<Animation> coinAnimations;

private:
    const RecordingStore& m_Store;
};

// 2024-01-15 12:00 UTC: midday, so a time zone cannot move it to another day.
constexpr std::int64_t kMidJanuaryTicks =
    638'396'640'000'000'000 + 14 * engine::TicksPerDay + 12 * 3600 * engine::TicksPerSecond;

// Four goals for sets of three, so the draw has a choice. The equal bounds keep the needed counts
// fixed.
GoalList SmallPool() {
    return {
        std::make_shared<GoalWinDeal>("pool_a", "KEY_A", GoalAttribute{2, 2}),
        std::make_shared<GoalUseMagicWand>("pool_b", "KEY_B", GoalAttribute{1, 1}),
        std::make_shared<GoalWinDealXMinutes>("pool_c", "KEY_C", GoalAttribute{9, 9}),
        std::make_shared<GoalWinDealHints>("pool_d", "KEY_D", GoalAttribute{4, 4}),
    };
}

// The goals need 3, 2 and 1 steps in this order; the last one is a single win within 200 moves.
// The tests rely on these counts to complete a goal or to stop just short of it.
GoalList Tutorial(const std::string& prefix) {
    return {
        std::make_shared<GoalWinDeal>(prefix + "_1", "KEY_1", GoalAttribute{3, 3}),
        std::make_shared<GoalUseMagicWand>(prefix + "_2", "KEY_2", GoalAttribute{2, 2}),
        std::make_shared<GoalWinDealInXMoves>(prefix + "_3", "KEY_3", GoalAttribute{200, 200}),
    };
}

class GoalManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = fs::temp_directory_path() /
                   ("lindrel-goals-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        brackenkit::essentials::SetPersistentDataPath(m_Folder.string());
        // The configuration is shared by the whole process, so it is reset before and after a
        // test. Otherwise unlock conditions set by one test would reach the next.
        GameConfig::Reset();
        m_Sink.SetFileLogging(false);
        // The manager's analytics events are recorded in m_Sink through this component, where the
        // tests count them.
        m_Engine.CreateObject("Firebase").AddComponent<FirebaseManager>().SetSink(m_Sink);
        // The dispatcher outlives the fixture, so TearDown has to unregister the store before it
        // is destroyed.
        flux::SDispatcher::Instance().RegisterStore(&m_Store);
        // Set before a manager exists, because its first frame already reads the day.
        m_Clock.Set(engine::UtcFromTicks(kMidJanuaryTicks));
    }
    void TearDown() override {
        flux::SDispatcher::Instance().UnregisterStore(&m_Store);
        GameConfig::Reset();
        // Queued writes are finished before the path changes and the folder is deleted.
        DailyGoalData::FlushPendingWrites();
        brackenkit::essentials::SetPersistentDataPath(".");
        fs::remove_all(m_Folder);
    }

    // A manager with the small test definitions; started by the first frame.
    GoalManager& Make() {
        // Another call replaces the pointer, so Ids and FirstGoal then speak of the newest
        // manager.
        m_Manager = &m_Engine.CreateObject("Goals").AddComponent<GoalManager>();
        // The host, clock and lists must be in place before the first Frame, which already builds
        // a set from them.
        m_Manager->SetHost(&m_Host);
        m_Manager->SetClock(&m_Clock);
        m_Manager->SetDefinitions(SmallPool(), Tutorial("tut1"), Tutorial("tut2"));
        return *m_Manager;
    }
    // The default step is shorter than the tenth of a second between day checks, so after the
    // first frame a single step like this need not notice a new day.
    void Frame(double seconds = 0.02) { m_Driver.Step(seconds); }
    // A step of 0.2 seconds is longer than the interval between day checks, so the new date is
    // noticed within this one frame.
    void NextDay() {
        m_Clock.Advance(engine::Ticks(engine::TicksPerDay));
        Frame(0.2);
    }
    // Keeps the order of the goal dictionary, which is the order of the set, so tests can compare
    // whole lists.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& [id, goal] : m_Manager->Goals()) ids.push_back(id);
        return ids;
    }
    // The first goal of the day in the given state.
    std::string FirstGoal() const { return m_Manager->Goals().KeyAt(0); }

    fs::path m_Folder;
    engine::Engine m_Engine;
    // Built from m_Engine, so it has to be declared after it. The same holds for m_Host and
    // m_Store.
    engine::HeadlessDriver m_Driver{m_Engine};
    engine::ManualClock m_Clock;
    AnalyticsSink m_Sink;
    RecordingStore m_Store;
    FakeHost m_Host{m_Store};
    // Points to a component of an object in m_Engine and is not deleted here. Once that object is
    // destroyed, it must not be used until the next Make.
    GoalManager* m_Manager = nullptr;
};

TEST_F(GoalManagerTest, TheFirstCheckAfterUnlockingGivesTheFirstTutorialSet) {
    GoalManager& manager = Make();
    Frame();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"tut1_1", "tut1_2", "tut1_3"}));
    std::vector<GoalData> list = manager.GoalsInOrder();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].ID(), "tut1_3");
    struct Expected {
        int number;
        // The reward follows the position in the set, not the kind of goal: 50, 75 and 100 coins.
        int reward;
    } expected[] = {{1, 50}, {2, 75}, {3, 100}};
    for (std::size_t i = 0; i < 3; ++i) {
        const GoalData& goal = manager.Goals().ValueAt(i);
        EXPECT_EQ(goal.Number(), expected[i].number);
        EXPECT_EQ(goal.Reward(), expected[i].reward);
        EXPECT_FALSE(goal.Special());
        EXPECT_EQ(goal.State(), GoalState::Progressing);
    }
    EXPECT_EQ(manager.Goals().ValueAt(0).Needed(), 3);
    EXPECT_EQ(manager.Goals().ValueAt(2).InMoves(), 200);
    const DailyGoalData& data = manager.Data();
    EXPECT_TRUE(data.UnlockedGoals());
    EXPECT_TRUE(data.SeenTut1());
    EXPECT_FALSE(data.SeenTut2());
    EXPECT_FALSE(data.IsDirty());
    // A new record starts at 1 and the first set adds one.
    EXPECT_EQ(data.RefreshCount(), 2);
    // 15 January is day 15 of the year.
    EXPECT_EQ(data.LastTaskDay(), 15);
    EXPECT_TRUE(engine::IsLocalTimeCode(data.CurrentTimeStamp()));
    EXPECT_EQ(m_Host.refreshes, 1);
}

TEST_F(GoalManagerTest, NothingIsGeneratedWhileGoalsAreLocked) {
    RemoteParameters p;
    // Asks for three sessions or two games. The host starts one below both, so neither condition
    // holds.
    p.Set("game_setup", R"({"goals_req":{"session":3,"games_played":2}})");
    GameConfig::RefreshRemoteVariables(p);
    m_Host.sessions = 2;
    m_Host.games = 1;
    GoalManager& manager = Make();
    // Ten steps of 0.2 seconds give the check many chances to run while the goals are locked.
    for (int i = 0; i < 10; ++i) Frame(0.2);
    EXPECT_EQ(manager.Goals().Count(), 0u);
    EXPECT_FALSE(manager.Data().UnlockedGoals());
    // Either condition unlocks: enough games is enough.
    m_Host.games = 2;
    // The sessions are still at 2 of 3, so the unlock comes from the games alone.
    Frame(0.2);
    EXPECT_TRUE(manager.Data().UnlockedGoals());
    EXPECT_EQ(Ids(), (std::vector<std::string>{"tut1_1", "tut1_2", "tut1_3"}));
}

TEST_F(GoalManagerTest, EachNewDayBringsTheNextSetAndPaysCompletedGoalsSilently) {
    GoalManager& manager = Make();
    Frame();
    // This goal has position 2 and therefore pays 75 when the day changes. The goal with 1 of 3
    // steps pays nothing.
    manager.AddProgress("tut1_2", 2);  // completed, not collected
    manager.AddProgress("tut1_1", 1);  // still in progress
    manager.CollectGift();
    NextDay();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"tut2_1", "tut2_2", "tut2_3"}));
    // From the second set on, the third goal is the special one. The first tutorial set has none.
    EXPECT_TRUE(manager.Goals().ValueAt(2).Special());
    EXPECT_FALSE(manager.Goals().ValueAt(1).Special());
    EXPECT_EQ(m_Store.coinEvents, (std::vector<int>{75}));
    // Coins for goals left uncollected are added without an animation, and the gift can be
    // collected again on the new day.
    EXPECT_TRUE(m_Host.coinAnimations.empty());
    EXPECT_FALSE(manager.GiftCollected());
    EXPECT_EQ(m_Host.refreshes, 2);

    NextDay();
    std::vector<std::string> ids = Ids();
    ASSERT_EQ(ids.size(), 3u);
    // Searching backwards from position 0 tests for the prefix. Which three of the four pool goals
    // come up depends on the draw, so the IDs are not fixed here.
    for (const std::string& id : ids) EXPECT_EQ(id.rfind("pool_", 0), 0u) << id;
    EXPECT_TRUE(manager.Goals().ValueAt(2).Special());
    EXPECT_EQ(manager.Goals().ValueAt(2).Reward(), 100);
    // Starting from 1, the two tutorial sets and the pool set add one each.
    EXPECT_EQ(manager.Data().RefreshCount(), 4);
    // In-progress goals are dropped without pay.
    EXPECT_EQ(m_Store.coinEvents, (std::vector<int>{75}));
}

TEST_F(GoalManagerTest, PoolSetsFollowTheDateAndTime) {
    // Two managers on fresh folders at the same moment draw the same set.
    auto drawAt = [this](std::int64_t ticks) {
        // Finishes the writes of an earlier manager first, so they cannot land in the emptied
        // folder and be loaded by the next one.
        DailyGoalData::FlushPendingWrites();
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        m_Clock.Set(engine::UtcFromTicks(ticks));
        GoalManager& manager = Make();
        Frame();
        // The first two sets are the tutorials. Two day changes are needed to reach a set drawn
        // from the pool.
        NextDay();
        NextDay();
        // The IDs are read before the manager is destroyed, because Ids goes through m_Manager.
        std::vector<std::string> ids = Ids();
        manager.Object().Destroy();
        // One more frame lets the engine drop the destroyed manager before the next one is made.
        Frame();
        return ids;
    };
    std::vector<std::string> first = drawAt(kMidJanuaryTicks);
    // The second run begins at the same moment with an empty folder, so an equal set shows that
    // the draw depends on the clock and not on what was drawn earlier.
    EXPECT_EQ(drawAt(kMidJanuaryTicks), first);
}

TEST_F(GoalManagerTest, TheSameDayOfAnotherYearKeepsTheSet) {
    GoalManager& manager = Make();
    Frame();
    // 2025-01-15, midday: also day 15 of its year.
    m_Clock.Set(engine::UtcFromTicks(kMidJanuaryTicks + 366 * engine::TicksPerDay));
    Frame(0.2);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"tut1_1", "tut1_2", "tut1_3"}));
    // Still the value after the first set. The day is compared by its number within the year, 15
    // both times, so no new set was made.
    EXPECT_EQ(manager.Data().RefreshCount(), 2);
}

TEST_F(GoalManagerTest, TheDayIsCheckedEveryTenthOfASecond) {
    Make();
    Frame();
    m_Clock.Advance(engine::Ticks(engine::TicksPerDay));
    // 0.05 seconds are below the interval, so the old set stays although the date has changed. The
    // next step brings the total to 0.11 and the check runs.
    Frame(0.05);
    EXPECT_EQ(FirstGoal(), "tut1_1");
    Frame(0.06);
    EXPECT_EQ(FirstGoal(), "tut2_1");
}

TEST_F(GoalManagerTest, ProgressNeverPassesTheNeededCount) {
    GoalManager& manager = Make();
    Frame();
    // The goal needs 3. A report on a goal already completed logs the completion again.
    struct Case {
        const char* label;
        std::vector<int> steps;
        int current;
        GoalState state;
        std::size_t completionEvents;
    } cases[] = {
        {"one step", {1}, 1, GoalState::Progressing, 0},
        {"exactly", {1, 2}, 3, GoalState::Completed, 1},
        {"overshoot", {5}, 3, GoalState::Completed, 1},
        {"after completion", {3, 1}, 3, GoalState::Completed, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The goal is put back to its start so that one manager serves the whole table. Data gives
        // read access only, hence the cast.
        Reset(*const_cast<DailyGoalData&>(manager.Data()).FindGoal("tut1_1"));
        // Without this, completion events of earlier cases would be counted again.
        m_Sink.Clear();
        for (int step : c.steps) manager.AddProgress("tut1_1", step);
        EXPECT_EQ(manager.GetGoal("tut1_1")->Current(), c.current);
        EXPECT_EQ(manager.GetGoal("tut1_1")->State(), c.state);
        EXPECT_EQ(m_Sink.CountEvents("CompletedMission_1"), c.completionEvents);
    }
    // The number in the event name is the goal's position in the set, and the parameter is named
    // after the goal type.
    const AnalyticsRecord* event = m_Sink.LastEvent("CompletedMission_1");
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->Parameters.size(), 1u);
    EXPECT_EQ(event->Parameters[0].Name, "WinDeal");
    EXPECT_EQ(event->Parameters[0].Text(), "");

    // An unknown ID is ignored. The load below then shows that the capped value 3 was saved, not
    // the sum of the reported steps.
    manager.AddProgress("no_such_goal", 1);
    DailyGoalData::FlushPendingWrites();
    DailyGoalData stored = DailyGoalData::Load(DailyGoalData::FileName);
    EXPECT_EQ(stored.Goals().At("tut1_1").Current(), 3);
}

TEST_F(GoalManagerTest, CollectingPaysOnceAndCountsTheCoinsUpToTheNewBalance) {
    GoalManager& manager = Make();
    Frame();
    // A balance other than zero shows that the animation starts from the coins the player already
    // has.
    m_Store.balance = 500;
    manager.CollectGoal("tut1_2", true);  // not completed yet: nothing
    EXPECT_TRUE(m_Store.coinEvents.empty());
    manager.AddProgress("tut1_2", 2);
    manager.CollectGoal("tut1_2", true);
    // The goal is already collected, so the repeated call pays nothing, and neither does the one
    // after more progress.
    manager.CollectGoal("tut1_2", true);
    manager.AddProgress("tut1_2", 1);  // a collected goal takes no more progress
    manager.CollectGoal("tut1_2", true);
    EXPECT_EQ(m_Store.coinEvents, (std::vector<int>{75}));
    EXPECT_EQ(manager.GetGoal("tut1_2")->State(), GoalState::Collected);
    // The animation runs from the balance before the payment to the one after it, 500 + 75 = 575,
    // and is recorded once.
    EXPECT_EQ(m_Host.coinAnimations, (std::vector<FakeHost::Animation>{{500, 575, 2.0f}}));
    // Position 2 gives the event its name. The parameter carries the type of the goal and the
    // coins paid.
    const AnalyticsRecord* event = m_Sink.LastEvent("CollectedMission_2");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(m_Sink.CountEvents("CollectedMission_2"), 1u);
    ASSERT_EQ(event->Parameters.size(), 1u);
    EXPECT_EQ(event->Parameters[0].Name, "UseMagicWand");
    EXPECT_EQ(event->Parameters[0].Integer(), 75);
}

TEST_F(GoalManagerTest, StartingAGoalPlaysOnlyOneStillInProgress) {
    GoalManager& manager = Make();
    Frame();
    // Leaves one goal in each state: the first in progress, the second completed, the third
    // collected. With the unknown ID added, only the first may send a start event.
    manager.AddProgress("tut1_2", 2);
    manager.AddProgress("tut1_3", 1);
    manager.CollectGoal("tut1_3", false);
    for (const char* id : {"tut1_1", "tut1_2", "tut1_3", "no_such_goal"}) manager.StartGoal(id);
    EXPECT_EQ(m_Store.startedGoals, (std::vector<std::string>{"tut1_1"}));
}

TEST_F(GoalManagerTest, CountsAndTheGiftFollowTheGoalStates) {
    GoalManager& manager = Make();
    EXPECT_TRUE(manager.IsGiftAvailable());  // no goals yet
    Frame();
    // The steps run in order on one manager, so each builds on the state the one before it left.
    struct Step {
        const char* label;
        void (*act)(GoalManager&);
        int uncollected;
        int available;
        bool gift;
    } steps[] = {
        {"fresh set", [](GoalManager&) {}, 0, 3, false},
        {"one completed", [](GoalManager& m) { m.AddProgress("tut1_1", 3); }, 1, 3, false},
        {"one collected", [](GoalManager& m) { m.CollectGoal("tut1_1", false); }, 0, 2, false},
        {"two completed", [](GoalManager& m) { m.AddProgress("tut1_2", 2); }, 1, 2, false},
        {"last completed", [](GoalManager& m) { m.AddProgress("tut1_3", 1); }, 2, 2, true},
    };
    for (const Step& s : steps) {
        s.act(manager);
        EXPECT_EQ(manager.GetUncollectedGoalCount(), s.uncollected) << s.label;
        EXPECT_EQ(manager.GetAvailableGoalsCount(), s.available) << s.label;
        EXPECT_EQ(manager.IsGiftAvailable(), s.gift) << s.label;
    }
    manager.CollectGift();
    EXPECT_TRUE(manager.GiftCollected());
}

TEST_F(GoalManagerTest, SpecialGoalAdsAddUpAndAreKept) {
    GoalManager& manager = Make();
    Frame();
    manager.IncreaseSpecialAdWatched();
    manager.IncreaseSpecialAdWatched();
    EXPECT_EQ(manager.SpecialGoalAds(), 2);
    NextDay();
    // The count of watched ads carries over to the next day, unlike the collected gift.
    EXPECT_EQ(manager.SpecialGoalAds(), 2);
    DailyGoalData::FlushPendingWrites();
    EXPECT_EQ(DailyGoalData::Load(DailyGoalData::FileName).SpecialDailyAdCount(), 2);
}

TEST_F(GoalManagerTest, ShortOrRepeatingListsGiveShorterSets) {
    GoalManager& manager = Make();
    GoalList shortList = {std::make_shared<GoalWinDeal>("only", "K", GoalAttribute{1, 1})};
    GoalList repeating = {std::make_shared<GoalWinDeal>("same", "K", GoalAttribute{1, 1}),
                          std::make_shared<GoalWinDeal>("same", "K", GoalAttribute{1, 1}),
                          std::make_shared<GoalWinDeal>("other", "K", GoalAttribute{1, 1})};
    // Replaces the lists given by Make, and has to come before the first frame. The order is pool,
    // first tutorial, second tutorial.
    manager.SetDefinitions(repeating, shortList, repeating);
    Frame();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"only"}));
    NextDay();
    // A repeated ID is taken once, so a list of three definitions gives a set of two.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"same", "other"}));
    // Being special belongs to the third position, so a set of two has no special goal, not even
    // its last one.
    EXPECT_FALSE(manager.Goals().ValueAt(1).Special());
    NextDay();
    EXPECT_EQ(manager.Goals().Count(), 2u);
}

TEST_F(GoalManagerTest, ARestartKeepsTheDaysSet) {
    GoalManager& first = Make();
    Frame();
    first.AddProgress("tut1_1", 2);
    first.Object().Destroy();
    // Lets the engine drop the first manager, so the second has to take its state from the saved
    // record.
    Frame();
    GoalManager& second = Make();
    Frame();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"tut1_1", "tut1_2", "tut1_3"}));
    // Progress of 2 out of 3 is kept, and the unchanged refresh count shows that the restart did
    // not build a new set.
    EXPECT_EQ(second.GetGoal("tut1_1")->Current(), 2);
    EXPECT_EQ(second.Data().RefreshCount(), 2);
}

}  // namespace
}  // namespace quillory::lindrel::goals
