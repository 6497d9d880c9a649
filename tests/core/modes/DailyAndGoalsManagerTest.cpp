/*
 * Checks the daily and the goals game managers on the same fixture. A daily game is started from a
 * calendar date, takes its deal from the day of the year and, when won, marks that day's key as
 * solved. A goal game is started from a GoalData, which supplies suit count, difficulty and deal
 * type, and its ID counts as current only while the game is in progress. Both save to the
 * fixture's folder, so tests build a second manager to see what survives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/daily/DayKeys.h"
#include "core/modes/DailyGameManager.h"
#include "core/modes/GoalsGameManager.h"
#include "tests/core/modes/ModesTestSupport.h"

namespace quillory::lindrel {
namespace {

using engine::CivilDate;
using testing::ModesFixture;

class DailyGameManagerTest : public ::testing::Test, protected ModesFixture {};

TEST_F(DailyGameManagerTest, EachDayOfTheYearHasItsOwnFixedOneSuitDeal) {
    DailyGameManager manager(Context());
    // 23 December is day 357 in both 2026 and 2027, and 1 March is day 60 in both 2025 and 2026,
    // as none of these is a leap year. 29 February exists only in leap years, so that row repeats
    // one date.
    struct Case {
        CivilDate first;
        CivilDate second;
    };
    // The same day of the year gives the same deal, whatever the year and the generator did.
    const std::vector<Case> cases = {{{2026, 12, 23}, {2027, 12, 23}},
                                     {{2025, 3, 1}, {2026, 3, 1}},
                                     {{2024, 2, 29}, {2024, 2, 29}}};
    for (const Case& c : cases) {
        manager.StartNewGame(c.first);
        const int firstDeal = manager.GetGameState()->DealID();
        // Puts the generator in another state between the two starts, so a deal drawn from it
        // would be unlikely to match.
        random.InitState(12345);
        manager.StartNewGame(c.second);
        EXPECT_EQ(manager.GetGameState()->DealID(), firstDeal);
        // This set holds seven deals in the test database, so different days can share a deal.
        const deals::DealCollection* daily = deals->GetDealSet(DealSuitType::One, 1);
        EXPECT_TRUE(daily->ContainsKey(firstDeal));
    }

    // Taken after the loop, so it describes the last start, 29 February 2024.
    const GameState& state = *manager.GetGameState();
    EXPECT_EQ(state.GetDealType(), DealType::Daily);
    EXPECT_EQ(state.GetDealSuitType(), DealSuitType::One);
    EXPECT_EQ(state.Difficulty(), 1);
    EXPECT_EQ(state.Progress(), GameProgressState::Playing);
    EXPECT_EQ(state.TimeStamp(), daykeys::DayKey({2024, 2, 29}));
    // The daily event carries no Difficulty, unlike the StartGame events of the classic and goals
    // modes.
    EXPECT_EQ(ParametersOf("StartGame"),
              (std::vector<Parameter>{{"DealMode", "Daily"},
                                      {"DealID", std::to_string(state.DealID())},
                                      {"DealSuit", "One"}}));
}

TEST_F(DailyGameManagerTest, WinningMarksThePlayedDaySolvedAndLogsTheDailyEvents) {
    records.user.AddWands(2);
    DailyGameManager manager(Context());
    manager.StartNewGame({2026, 11, 5});
    sink.Clear();
    manager.OnBoardCompleted();

    EXPECT_TRUE(manager.IsDaySolved(daykeys::DayKey({2026, 11, 5})));
    EXPECT_FALSE(manager.IsDaySolved(daykeys::DayKey({2026, 11, 6})));
    EXPECT_EQ(manager.SolvedDays(), std::vector<std::int64_t>{daykeys::DayKey({2026, 11, 5})});
    ASSERT_NE(manager.GetRewardState(2026, 11), nullptr);
    EXPECT_EQ(manager.GetGameState()->Progress(), GameProgressState::Solved);
    EXPECT_EQ(manager.GetGameState()->MagicWandsRemaining(), 2);
    // The order counts: the general win event comes before the daily one.
    EXPECT_EQ(sink.EventNames(), (std::vector<std::string>{"GameWon", "DailyGameCompleted"}));
    EXPECT_EQ(ParametersOf("GameWon"),
              (std::vector<Parameter>{{"DealType", "Daily"},
                                      {"DealID", std::to_string(manager.GetGameState()->DealID())},
                                      {"DealSuit", "One"}}));
    EXPECT_EQ(SocialEvents("Game_Won"), 1u);

    // The win closes the saved game, but the list of solved days outlives the manager.
    DailyGameManager next(Context());
    EXPECT_EQ(next.GetGameState(), nullptr);
    EXPECT_TRUE(next.IsDaySolved(daykeys::DayKey({2026, 11, 5})));
}

TEST_F(DailyGameManagerTest, LosingLeavesTheDayUnsolved) {
    DailyGameManager manager(Context());
    manager.StartNewGame({2026, 11, 5});
    manager.OnBoardFailed();
    EXPECT_FALSE(manager.IsDaySolved(daykeys::DayKey({2026, 11, 5})));
    EXPECT_EQ(manager.GetGameState()->Progress(), GameProgressState::Failed);
    EXPECT_EQ(ParametersOf("GameLost"),
              (std::vector<Parameter>{{"DealMode", "Daily"},
                                      {"DealID", std::to_string(manager.GetGameState()->DealID())},
                                      {"DealSuit", "One"}}));
    EXPECT_EQ(DailyGameManager(Context()).GetGameState(), nullptr);
}

TEST_F(DailyGameManagerTest, RewardCollectionPassesThroughToTheRecord) {
    DailyGameManager manager(Context());
    for (int day = 1; day <= 10; ++day) {
        manager.StartNewGame({2026, 6, day});
        manager.OnBoardCompleted();
    }
    EXPECT_TRUE(manager.GetRewardState(2026, 6)->R1);
    manager.SetDailyRewardCollected(2026, 6, true, false, false);
    // Read through a new manager, which shows that SetDailyRewardCollected saved the flag without
    // a separate save call.
    EXPECT_TRUE(DailyGameManager(Context()).GetRewardState(2026, 6)->R1_C);
}

class GoalsGameManagerTest : public ::testing::Test, protected ModesFixture {
protected:
    // The suit count is later cast to DealSuitType, so it has to be an enumerator's value, such as
    // 1 for One or 2 for Two.
    static goals::GoalData Goal(goals::GoalType type, int difficulty, int suits, const char* id) {
        goals::GoalData goal;
        goal.m_Type = type;
        goal.m_Difficulty = difficulty;
        goal.m_NumSuits = suits;
        goal.m_ID = id;
        return goal;
    }
};

TEST_F(GoalsGameManagerTest, AGoalStartsItsDealWithItsSuitCountAndDifficulty) {
    struct Case {
        goals::GoalData goal;
        DealType type;
        int difficulty;
        // True for the goals with difficulty 0, for which the database has no set: the state then
        // reports difficulty 1 and deal 0.
        bool dealZero;
    };
    const std::vector<Case> cases = {
        {Goal(goals::GoalType::WinDeal, 0, 1, "g_any"), DealType::Normal, 1, true},
        {Goal(goals::GoalType::WinDifficulty, 2, 2, "g_hard"), DealType::Normal, 2, false},
        {Goal(goals::GoalType::WinDailyChallenge, 0, 1, "g_daily"), DealType::Daily, 1, true},
        {Goal(goals::GoalType::WinDealInXMoves, 4, 1, "g_moves"), DealType::Normal, 4, false},
    };
    for (const Case& c : cases) {
        GoalsGameManager manager(Context());
        random.InitState(77);
        // A twin of the shared generator with the same seed, made to repeat the index StartGoal
        // draws. For g_moves the set holds 401, 402 and 403, so the index is 0 to 2. The classic
        // mode differs: it seeds from the clock before it draws.
        engine::Random before(77);
        manager.StartGoal(c.goal);

        const GameState& state = *manager.GetGameState();
        EXPECT_EQ(state.GetDealType(), c.type) << c.goal.ID();
        EXPECT_EQ(state.Difficulty(), c.difficulty) << c.goal.ID();
        EXPECT_EQ(state.GetDealSuitType(), static_cast<DealSuitType>(c.goal.NumSuits()));
        EXPECT_EQ(state.Progress(), GameProgressState::Playing);
        // The time stamp is a time code of the local date and time, not the day key a daily game
        // stores. The clock stands still during the test, so the comparison is exact.
        EXPECT_EQ(state.TimeStamp(), engine::TimeCodeFromLocal(engine::ToLocalCivil(clock.Now())));
        if (c.dealZero) {
            EXPECT_EQ(state.DealID(), 0) << c.goal.ID();
        } else {
            // Drawn from the generator as it stood, before the clock seeds it.
            const deals::DealCollection* set =
                deals->GetDealSet(state.GetDealSuitType(), c.goal.Difficulty());
            const int index = before.Range(0, static_cast<int>(set->Count()));
            EXPECT_EQ(state.DealID(), set->KeyAt(static_cast<std::size_t>(index))) << c.goal.ID();
        }
        EXPECT_EQ(manager.CurrentGoalID(), c.goal.ID());
        // StartGoal has already saved the goal; no SaveState call is needed first.
        EXPECT_EQ(GoalsGameData::Load(Constants::GoalsGameData).GoalID(), c.goal.ID());
        EXPECT_EQ(ParametersOf("StartGame"),
                  (std::vector<Parameter>{{"DealMode", ToString(c.type)},
                                          {"DealID", std::to_string(state.DealID())},
                                          {"Difficulty", std::to_string(c.difficulty)},
                                          {"DealSuit", ToString(state.GetDealSuitType())}}));
    }
}

TEST_F(GoalsGameManagerTest, TheCurrentGoalIsEmptyOnceItsGameEnds) {
    using Close = std::function<void(GoalsGameManager&)>;
    const std::vector<std::pair<const char*, Close>> endings = {
        {"won",
         [](GoalsGameManager& m) {
             m.OnBoardCompleted();
         }},
        {"lost",
         [](GoalsGameManager& m) {
             m.OnBoardFailed();
         }},
    };
    for (const auto& [label, close] : endings) {
        GoalsGameManager manager(Context());
        manager.StartGoal(Goal(goals::GoalType::WinDeal, 1, 1, "g_1"));
        close(manager);
        EXPECT_EQ(manager.CurrentGoalID(), "") << label;
        // The stored ID outlives the game. CurrentGoalID depends on a game being in progress, so
        // code that needs the goal just finished must read it from Data().
        EXPECT_EQ(manager.Data().GoalID(), "g_1") << label;
        GoalsGameManager next(Context());
        EXPECT_EQ(next.GetGameState(), nullptr) << label;
        EXPECT_EQ(next.CurrentGoalID(), "") << label;
    }
}

TEST_F(GoalsGameManagerTest, WinningLogsAndReseedsTheGeneratorFromTheClock) {
    GoalsGameManager manager(Context());
    manager.StartGoal(Goal(goals::GoalType::WinDeal, 3, 1, "g_3"));
    // Moves the generator away from the state the start left, so the match below has to come from
    // the reseeding in OnBoardCompleted.
    random.InitState(5);
    sink.Clear();
    manager.OnBoardCompleted();

    engine::Random seeded(static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(engine::TicksOf(clock.Now())))));
    EXPECT_EQ(random.GetState(), seeded.GetState());
    EXPECT_EQ(manager.GetGameState()->Progress(), GameProgressState::Solved);
    EXPECT_EQ(sink.EventNames(), std::vector<std::string>{"GameWon"});
    EXPECT_EQ(ParametersOf("GameWon").front(), (Parameter{"DealMode", "Normal"}));
    EXPECT_EQ(SocialEvents("Game_Won"), 1u);
}

TEST_F(GoalsGameManagerTest, AGameInProgressIsContinuedAndAnOldVersionDropsIt) {
    {
        GoalsGameManager manager(Context());
        manager.StartGoal(Goal(goals::GoalType::WinDeal, 2, 2, "g_2"));
        manager.GetGameState()->SetUndos(3);
        manager.SaveState();
    }
    {
        GoalsGameManager next(Context());
        ASSERT_NE(next.GetGameState(), nullptr);
        EXPECT_EQ(next.GetGameState()->Undos(), 3);
        EXPECT_EQ(next.CurrentGoalID(), "g_2");
    }
    // Replaces the saved file with one that holds a game in progress, like the one continued above
    // except for its version. Version 0 is enough to leave no game and no current goal.
    folder.WriteJson(
        std::string(Constants::GoalsGameData),
        R"({"_Version":0,"_GoalID":"g_2","_ActiveGameState":{"_DealID":5,"_Progress":1}})");
    GoalsGameManager old(Context());
    EXPECT_EQ(old.GetGameState(), nullptr);
    EXPECT_EQ(old.CurrentGoalID(), "");
}

}  // namespace
}  // namespace quillory::lindrel
