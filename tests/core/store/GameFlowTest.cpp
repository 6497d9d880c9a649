/*
 * Plays the game through the store the way a player would: starting, winning, abandoning,
 * restarting, and moving between classic, daily and goal games. A StoreRun stands for one run of
 * the app; dropping it and building another over the same folder, clock and sink imitates a kill
 * and a restart. Tests send events or make moves on the board, let frames pass until animations
 * and delays are over, and then read game state, statistics, coins, screens and analytics. Wins
 * rely on a solver's moves for deal 343, which is also the deal a new player gets first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/CoreConstants.h"
#include "game/solver/Solver.h"
#include "interface/manager/UIConstants.h"
#include "tests/core/store/StoreTestSupport.h"

namespace quillory::lindrel {
namespace {

using testing::StoreRun;
using testing::StubScreen;

// Solved once, on first use, and shared by every test in the process, so the cost of the search is
// paid a single time. If the deal is absent the result is a default one, which callers detect
// through its solved flag.
const solver::SolveResult& Solution343() {
    static const solver::SolveResult result = [] {
        const deals::DealData* deal = testing::RealDeals()->GetDealData(343);
        if (deal == nullptr) return solver::SolveResult{};
        return solver::Solve(deal->Deck, DealSuitType::One);
    }();
    return result;
}

// A goal met by one win of a one-suit deal. Goals made here differ in their ID alone, so a test
// can tell that the ID decides whether two goals are the same.
goals::GoalData Goal(const std::string& id) {
    goals::GoalData goal;
    goal.m_Type = goals::GoalType::WinDeal;
    goal.m_ID = id;
    goal.m_Needed = 1;
    goal.m_NumSuits = 1;
    goal.m_Difficulty = 1;
    return goal;
}

// One of the player's moves: a drag (whose pick-up starts the game clock) or a stock tap.
void PlayMove(StoreRun& run, const Move& move) {
    // A stock tap goes through the handler for the click, and nothing more of the solver's move is
    // used. The other moves are carried out directly, which skips the pick-up, so the clock has to
    // be started by hand.
    if (move.Type == MoveType::StockToTableau) {
        run.store->CurrentBoard()->OnStockClicked();
        return;
    }
    run.store->CurrentBoard()->StartTimer();
    run.store->CurrentBoard()->ExecuteMove(move);
}

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Sink.SetFileLogging(false);
        // The data recorded for opened screens is shared between tests, and an entry left by an
        // earlier one could pass for a screen opened here.
        StubScreen::LastData().clear();
    }
    void TearDown() override { GameConfig::Reset(); }

    // With the win animation held, it runs until the test calls Finish, which makes the time
    // before the victory screen observable. Without it, the victory screen comes by itself.
    StoreRun& Start(bool holdWinAnimation = true) {
        m_Run = std::make_unique<StoreRun>(m_Clock, m_Sink, holdWinAnimation);
        return *m_Run;
    }
    // Ends the run (the process is killed) and starts another over the same data.
    StoreRun& Restart() {
        // The old run has to end before the new one is built. Start alone would construct the new
        // run first and destroy the old one only on assignment, leaving two over the same data.
        // Clearing the sink makes later counts cover the new run alone.
        m_Run.reset();
        m_Sink.Clear();
        return Start();
    }

    // Plays the solver's moves for deal 343 through the board, as the player's drags and stock
    // taps would; false when the board refused one.
    bool PlayToWin(StoreRun& run) {
        const solver::SolveResult& solution = Solution343();
        if (!solution.solved) return false;
        for (const Move& move : solution.moves) {
            run.Settle();
            // The counter serves as the sign of acceptance: if it has not moved, the board
            // refused. Going on would be pointless, since each later move assumes the position
            // this one should have produced. Settling beforehand lets the previous move finish.
            const int movesBefore = run.State()->Moves();
            PlayMove(run, move);
            if (run.State()->Moves() == movesBefore) return false;
            run.Frame();
        }
        run.Settle();
        return true;
    }

    // The folder, clock and sink stand before the run, so they outlive it at destruction and
    // survive a Restart.
    testing::DataFolder m_Folder;
    engine::ManualClock m_Clock{testing::TestNow()};
    AnalyticsSink m_Sink;
    std::unique_ptr<StoreRun> m_Run;
};

TEST_F(GameFlowTest, TheFirstStartDealsTheFirstTutorialDealWithTheStartBalances) {
    StoreRun& run = Start();
    // Building the run is not enough. The store becomes ready only after Boot has taken it through
    // start-up.
    EXPECT_FALSE(run.store->IsReady());
    run.Boot();
    EXPECT_FLOAT_EQ(run.device.LongestLock(), 3.0f) << "the opening deal holds the screen still";
    run.Settle();

    ASSERT_TRUE(run.store->IsReady());
    ASSERT_TRUE(run.store->IsGameManagerReady());
    EXPECT_EQ(run.store->CurrentGameManager(), &run.store->ClassicGameManager());
    ASSERT_NE(run.store->CurrentBoard(), nullptr);
    EXPECT_EQ(run.State()->DealID(), 343);
    EXPECT_EQ(run.State()->GetDealSuitType(), DealSuitType::One);
    EXPECT_EQ(run.Board().Phase(), GameBoardState::Playing) << "the opening deal has ended";
    EXPECT_EQ(run.store->UserData().Coins(), GameConfig::GameSetup().start_coins);
    EXPECT_EQ(run.store->UserData().MagicWands(), GameConfig::GameSetup().start_wands);
    EXPECT_EQ(run.store->UserData().Sessions(), 1);
    EXPECT_EQ(m_Sink.CountEvents("ADS_INTERSTITIAL_SHOW_FAILED"), 0u)
        << "a cold start shows no interstitial";
    EXPECT_EQ(m_Sink.UserProperty("USER_CONNECTION_STATUS"), "UNKNOWN");
    EXPECT_TRUE(m_Sink.UserProperty("first_open_time").has_value());
}

TEST_F(GameFlowTest, TheTutorialOpensTwoAndAHalfSecondsAfterTheFirstDealWhenNothingIsOnScreen) {
    StoreRun& run = Start();
    run.store->OnBoostrapSuccess();
    // Two seconds fall short of the 2.5 s delay, and one more second makes 3.0, which is past it.
    // Screens are left alone in between, since an open one would hold the tutorial back.
    run.RunFor(2.0);
    EXPECT_EQ(run.TopScreen(), "") << "not yet";
    run.RunFor(1.0);
    ASSERT_EQ(run.TopScreen(), ScreenIDs::TutorialID.Name());
    const auto& data = StubScreen::LastData()[ScreenIDs::TutorialID.Name()];
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->Get<bool>(ScreenDataConstants::HideClose));
    EXPECT_TRUE(data->Get<bool>(ScreenDataConstants::HidePlay));
}

TEST_F(GameFlowTest, WinningPaysRecordsAndLevelThenQueuesTheVictoryScreenAfterTheAnimation) {
    ASSERT_TRUE(Solution343().solved)
        << "the solver must solve deal 343: " << Solution343().failure;
    StoreRun& run = Start();
    run.Boot();
    run.CloseScreens();
    // Taken after the start balances have been given, so the difference at the end is made up of
    // the win's coins alone.
    const int coinsBefore = run.store->UserData().Coins();
    m_Clock.Advance(engine::Ticks(90 * engine::TicksPerSecond));
    run.RunFor(2.0);  // a little game time

    ASSERT_TRUE(PlayToWin(run));
    run.RunFor(0.5);
    ASSERT_TRUE(run.winAnimation.Running()) << "the win animation plays";
    EXPECT_EQ(run.media.Count("win"), 1);
    const StatisticsData& stats = run.store->StatsData();
    EXPECT_EQ(stats.TotalGamesWon(), 1);
    EXPECT_EQ(stats.TotalGamesPlayed(), 1);
    ASSERT_EQ(run.winAnimation.shownWith.size(), 1u);
    // The first win lifts the player from level 1 to level 2. The animation must be given the
    // state from before the win, although the saved record already holds level 2 while it plays.
    EXPECT_EQ(run.winAnimation.shownWith[0].Lvl, 1) << "the animation starts from the old level";
    EXPECT_EQ(run.store->UserData().XP().Lvl, 2);
    // 3 records x 10 + 25 for the win, then 100 + 2 x 100 for reaching level 2.
    EXPECT_EQ(run.store->UserData().Coins(), coinsBefore + 55 + 300);
    EXPECT_FALSE(run.IsOpen(ScreenIDs::VictoryID)) << "not before the animation has ended";
    // Cleared while the animation still runs, so a restart at this moment would not find the won
    // game and continue it.
    EXPECT_EQ(run.store->ClassicGameManager().Data().ActiveGameState().Progress(),
              GameProgressState::None)
        << "the saved game is cleared";

    // The coins, statistics and level were settled at the win itself. Ending the animation
    // releases just the victory screen.
    run.winAnimation.Finish();
    run.RunFor(0.5);
    ASSERT_TRUE(run.IsOpen(ScreenIDs::VictoryID));
    const auto& data = StubScreen::LastData()[ScreenIDs::VictoryID.Name()];
    ASSERT_NE(data, nullptr);
    const auto& records = data->Get<VictoryData>(Constants::VictoryDataKey);
    EXPECT_EQ(records.RecordCoins, 30);
    // The victory screen lists the win's and the level's coins and counts every one of them,
    // from the balance before the win to the balance after it.
    EXPECT_EQ(records.Payout.WinCoins, 25);
    EXPECT_EQ(records.Payout.RecordCoins, 30);
    EXPECT_EQ(records.Payout.LevelUpCoins, 300);
    // 25 for the win, 30 for the records and 300 for the level make 355, the same sum the balance
    // showed above. The count on the screen and the real balance must not drift apart.
    EXPECT_EQ(records.Payout.VictoryCount, (CoinCount{coinsBefore, coinsBefore + 355}));
    EXPECT_EQ(records.MovesRecord, run.State()->Moves());
    EXPECT_GT(records.ScoreRecord, 0);
    EXPECT_TRUE(data->Get<bool>(Constants::HideBG));
    EXPECT_EQ(run.media.tracks.back(), "stop bg_music");
}

TEST_F(GameFlowTest, AfterAWinTheAppRaterOrTheNotificationQuestionComesWhenTheirRulesAllow) {
    ASSERT_TRUE(Solution343().solved);
    StoreRun& run = Start(false);
    run.Boot();
    run.Settle();
    struct Case {
        int win;           // the player's total of wins after this one
        bool ratedBefore;  // the player has rated before this win
        bool appRaterOpens;
        bool permissionAsked;  // by the end of this win's checks
    };
    // The default rules: the app rater from 5 wins, the notification question from 6.
    const Case cases[] = {
        {1, false, false, false}, {4, false, false, false}, {5, false, true, false},
        {6, true, false, true},   {7, true, false, true},
    };
    // Carries over from case to case: the inner loop plays as many games as it takes to reach the
    // case's total, so the case for win 4 plays wins 2 to 4.
    int wins = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("win " + std::to_string(c.win));
        // From win 6 on the player counts as having rated, which keeps the app rater shut and
        // leaves room for the notification question. Once asked, the question stays recorded, so
        // win 7 still reads true.
        if (c.ratedBefore) run.store->GetUserData().SetRateStars(5);
        while (wins < c.win) {
            run.CloseScreens();
            // A replay deals 343 again, which is why one solution can win every game of this test.
            // It also comes before the first win, and so abandons the game dealt at start.
            run.Dispatch(ReplayGameEvent());
            run.Settle();
            m_Clock.Advance(engine::Ticks(60 * engine::TicksPerSecond));
            run.RunFor(1.5);  // some game time, so the game is reported
            ASSERT_TRUE(PlayToWin(run));
            ++wins;
            run.RunFor(0.5);
            ASSERT_TRUE(run.IsOpen(ScreenIDs::VictoryID));
            run.RunFor(1.5);  // the checks wait a second after the victory screen
        }
        EXPECT_EQ(run.store->StatsData().TotalGamesWon(), c.win);
        EXPECT_EQ(run.IsOpen(ScreenIDs::AppRaterID), c.appRaterOpens);
        EXPECT_EQ(run.firebase->PermissionRequested(), c.permissionAsked);
        EXPECT_EQ(run.store->UserData().SeenPush(), c.permissionAsked);
    }
    // The first game was abandoned by the first replay, so the replay before win k comes
    // after k games; an interstitial is due from the fourth game on, and none is ever ready.
    EXPECT_EQ(m_Sink.CountEvents("ADS_INTERSTITIAL_SHOW_FAILED"), 5u);
}

TEST_F(GameFlowTest, AnAbandonedGameShorterThanASecondWithManyMovesIsReportedAsAFault) {
    ASSERT_TRUE(Solution343().solved);
    struct Case {
        int moves;
        double extraSeconds;  // played on top of the moves
        bool reported;
    };
    // The fault needs both conditions: more than 10 moves and less than one whole second of game
    // time. The second row misses on moves, 10 being not enough, and the third on time.
    const Case cases[] = {{11, 0.0, true}, {10, 0.0, false}, {11, 1.5, false}};
    StoreRun& run = Start();
    run.Boot();
    run.Settle();
    run.CloseScreens();
    run.store->GetUserData().SetOnBoardingComplete();  // no tutorial over the clock
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moves) + " moves, " + std::to_string(c.extraSeconds) + " s");
        // Each case has to count its own report, so the one from the first case must not be
        // carried into the next.
        m_Sink.Clear();
        for (int i = 0; i < c.moves; ++i) {
            const Move move = Solution343().moves[static_cast<std::size_t>(i)];
            PlayMove(run, move);
            run.Settle();
        }
        run.RunFor(c.extraSeconds);
        ASSERT_EQ(run.State()->Moves(), c.moves);
        // Confirms what the case rests on. The time is cut to whole seconds, and if the moves
        // themselves had used up a second, the first row would no longer test a short game.
        ASSERT_EQ(static_cast<int>(run.State()->GameTime()) <= 0, c.extraSeconds == 0.0);
        // Replaying abandons the game (and deals 343 again for the next case).
        run.Dispatch(ReplayGameEvent());
        const std::vector<std::string> faults = m_Sink.NonFatalMessages();
        EXPECT_EQ(
            std::count(faults.begin(), faults.end(), "GameTime was below 1 and more than 10 moves"),
            c.reported ? 1 : 0);
        run.Settle();
    }
}

TEST_F(GameFlowTest, AGameInProgressIsContinuedAfterARestartAndAnAbandonedOneCountsAsLost) {
    {
        // The reference is confined to this block because Restart destroys the run it names.
        StoreRun& run = Start();
        run.Boot();
        run.CloseScreens();
        const solver::SolveResult& solution = Solution343();
        ASSERT_TRUE(solution.solved);
        // A few moves, so the game has a saved board state.
        for (int i = 0; i < 5; ++i) {
            run.Settle();
            const Move move = solution.moves[static_cast<std::size_t>(i)];
            PlayMove(run, move);
        }
        run.Settle();
        // The number that must come back after the restart; a newly dealt game would show 0.
        ASSERT_EQ(run.State()->Moves(), 5);
    }
    StoreRun& run = Restart();
    run.Boot();
    ASSERT_EQ(run.store->CurrentGameManager(), &run.store->ClassicGameManager());
    EXPECT_EQ(run.State()->DealID(), 343);
    EXPECT_EQ(run.State()->Moves(), 5) << "the saved game goes on";
    EXPECT_EQ(run.store->UserData().Sessions(), 2);
    const AnalyticsRecord* continued = m_Sink.LastEvent("ContinueGame");
    ASSERT_NE(continued, nullptr);
    ASSERT_NE(continued->Find("DealID"), nullptr);
    EXPECT_EQ(continued->Find("DealID")->Integer(), 343);
    EXPECT_EQ(continued->Find("DealType")->Text(), "Normal");

    run.Dispatch(StartClassicGameEvent(DealSuitType::Two));
    run.Settle();
    // Starting another classic game ends the continued one. It is recorded at that point, as
    // played but not won, even though its moves were made in the earlier run.
    EXPECT_EQ(run.store->StatsData().TotalGamesPlayed(), 1);
    EXPECT_EQ(run.store->StatsData().TotalGamesWon(), 0);
    EXPECT_EQ(run.State()->GetDealSuitType(), DealSuitType::Two);
    EXPECT_EQ(run.State()->Moves(), 0);
}

TEST_F(GameFlowTest, ASavedGameThatCannotGoOnStartsItsDealAgain) {
    {
        StoreRun& run = Start();
        run.Boot();
        run.Settle();
        run.CloseScreens();
        for (int i = 0; i < 3; ++i) {
            PlayMove(run, Solution343().moves[static_cast<std::size_t>(i)]);
            run.Settle();
        }
        // Saved while the board had reached its end, as a kill in mid-finish could leave it.
        run.State()->SetState(GameBoardState::Completed);
        run.store->BoardHost().SaveGame();
    }
    StoreRun& run = Restart();
    run.Boot();
    run.Settle();
    ASSERT_EQ(run.store->CurrentGameManager(), &run.store->ClassicGameManager());
    // The deal is kept and the progress is not: deal 343 with no moves, in play again. No
    // ContinueGame event may be sent, because nothing was continued.
    EXPECT_EQ(run.State()->DealID(), 343);
    EXPECT_EQ(run.State()->Moves(), 0);
    EXPECT_EQ(run.State()->Progress(), GameProgressState::Playing);
    EXPECT_EQ(run.Board().Phase(), GameBoardState::Playing);
    EXPECT_EQ(m_Sink.CountEvents("ContinueGame"), 0u);
}

TEST_F(GameFlowTest, TheFourthNewGameSwitchesAutomaticHintsOffOnce) {
    StoreRun& run = Start();
    run.Boot();
    run.store->MutableConfigData().SetAutoHint(true);
    std::vector<bool> autoHintAfter;
    // The variable is the number of the game about to start, so game - 1 games have been recorded
    // when the event is handled.
    for (int game = 2; game <= 5; ++game) {
        // Each game is abandoned with a move made, so it is recorded as played.
        run.Settle();
        run.store->CurrentBoard()->OnStockClicked();
        run.Dispatch(StartClassicGameEvent(DealSuitType::One));
        run.RunFor(0.5);
        autoHintAfter.push_back(run.store->ConfigData().AutoHint());
        // Turned on again after the switch-off at game 4. It has to stay on at game 5, which shows
        // that the rule acts at that one game and not from there on.
        if (game == 4) run.store->MutableConfigData().SetAutoHint(true);
    }
    // Before games 2, 3, 4, 5 there were 1, 2, 3, 4 games played.
    EXPECT_EQ(autoHintAfter, (std::vector<bool>{true, true, false, true}));
}

TEST_F(GameFlowTest, ReplayRecordsTheAbandonedGameAsLostOnlyWhilePlaying) {
    StoreRun& run = Start();
    run.Boot();
    run.Settle();
    run.store->CurrentBoard()->OnStockClicked();
    run.Settle();
    run.Dispatch(ReplayGameEvent());
    run.Settle();
    // The abandoned game is recorded as played before the deal begins afresh; the 0 moves below
    // belong to the new game.
    EXPECT_EQ(run.store->StatsData().TotalGamesPlayed(), 1);
    EXPECT_EQ(run.State()->DealID(), 343) << "the same deal again";
    EXPECT_EQ(run.State()->Moves(), 0);
    EXPECT_EQ(run.State()->Progress(), GameProgressState::Playing);
    const AnalyticsRecord* replay = m_Sink.LastEvent("ReplayGame");
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->Find("DealMode")->Text(), "Normal");
    // This event carries the deal ID as text, while ContinueGame carries it as a number, so each
    // has to be read with the matching accessor.
    EXPECT_EQ(replay->Find("DealID")->Text(), "343");
}

TEST_F(GameFlowTest, DailyGamesStartForTheirDayAndTheNextDailyWalksToAnUnsolvedDay) {
    StoreRun& run = Start();
    run.Boot();
    const engine::CivilDateTime today = engine::ToLocalCivil(m_Clock.Now());
    run.Dispatch(StartDailyGameEvent(today));
    run.Settle();
    ASSERT_EQ(run.store->CurrentGameManager(), &run.store->DailyGameManager());
    EXPECT_EQ(run.State()->GetDealType(), DealType::Daily);
    // A daily game keeps the key of its day as its time stamp, and that key is how the checks
    // below tell which day was chosen.
    EXPECT_EQ(run.State()->TimeStamp(), daykeys::DayKey(today.Date()));
    EXPECT_EQ(run.store->ClassicGameManager().GetGameState()->Progress(),
              GameProgressState::Playing)
        << "the classic game in progress is left for later";
    EXPECT_EQ(run.store->StatsData().TotalGamesPlayed(), 0);

    // The solved days add up from case to case.
    struct Case {
        const char* label;
        std::vector<int> newlySolved;  // days from today
        int fromOffset;
        int expectedOffset;
    };
    // The search looks at the days after the starting one, up to today, and goes back from the
    // starting day only when none of those is unsolved. From day -3 with just today solved it
    // finds -2. Once -2 and -1 are solved as well, nothing later is left and it goes back to -4.
    const Case cases[] = {
        {"from today: yesterday", {}, 0, -1},
        {"from yesterday with today solved: further back", {0}, -1, -2},
        {"from three days ago: the day after", {}, -3, -2},
        {"from three days ago with every later day solved: back past it", {-2, -1}, -3, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (int offset : c.newlySolved)
            run.store->DailyGameManager().Data().RegisterChallengeCompleted(
                daykeys::DayKey(engine::AddDays(today.Date(), offset)));
        // Starts as a copy of today and gets a new date only, so the time of day stays. AddDays
        // does the calendar arithmetic, which keeps the offsets right across the start of a month
        // or year.
        engine::CivilDateTime from = today;
        const engine::CivilDate fromDate = engine::AddDays(today.Date(), c.fromOffset);
        from.Year = fromDate.Year;
        from.Month = fromDate.Month;
        from.Day = fromDate.Day;
        run.Dispatch(StartNextDailyGameEvent(from));
        run.Settle();
        ASSERT_EQ(run.store->CurrentGameManager(), &run.store->DailyGameManager());
        EXPECT_EQ(run.State()->TimeStamp(),
                  daykeys::DayKey(engine::AddDays(today.Date(), c.expectedOffset)));
    }
}

TEST_F(GameFlowTest, ASavedDailyGameIsContinuedAtStartWhenNoClassicGameIsInProgress) {
    {
        StoreRun& run = Start();
        run.Boot();
        run.Dispatch(StartDailyGameEvent(engine::ToLocalCivil(m_Clock.Now())));
        run.Settle();
        // The daily game gets a move, while the classic game dealt at start has none. After the
        // restart the daily game is the one to go on.
        run.store->CurrentBoard()->OnStockClicked();
        run.Settle();
    }
    StoreRun& run = Restart();
    run.Boot();
    EXPECT_EQ(run.store->CurrentGameManager(), &run.store->DailyGameManager());
    EXPECT_EQ(run.State()->Moves(), 1);
}

TEST_F(GameFlowTest, AGoalIsContinuedWhenItIsPlayedAndTheOtherGoalEndsItAsLost) {
    StoreRun& run = Start();
    run.Boot();
    const goals::GoalData first = Goal("goal_a");
    const goals::GoalData second = Goal("goal_b");
    run.Dispatch(StarGoalEvent(first));
    run.Settle();
    ASSERT_EQ(run.store->CurrentGameManager(), &run.store->GoalsGameManager());
    // One move marks this game. Finding 1 move later proves that it was continued, since a newly
    // started game has 0.
    run.store->CurrentBoard()->OnStockClicked();
    run.Settle();
    const int playedBefore = run.store->StatsData().TotalGamesPlayed();

    // The ID differs from the first goal's in case alone and must count as the same goal. Nothing
    // is recorded as lost, and the move made above is still there.
    run.Dispatch(StarGoalEvent(Goal("GOAL_A")));
    run.Settle();
    EXPECT_EQ(run.State()->Moves(), 1) << "the same goal (any case) continues its game";
    EXPECT_EQ(run.store->StatsData().TotalGamesPlayed(), playedBefore);

    run.Dispatch(StarGoalEvent(second));
    run.Settle();
    // A different goal does end the game in progress, which adds exactly one played game to the
    // statistics.
    EXPECT_EQ(run.store->StatsData().TotalGamesPlayed(), playedBefore + 1);
    EXPECT_EQ(run.store->GoalsGameManager().CurrentGoalID(), "goal_b");
    EXPECT_EQ(run.State()->Moves(), 0);
}

TEST_F(GameFlowTest, GoalsArePlayedThroughTheStoreAdvancedByTheBoardAndPaidOnce) {
    StoreRun& run = Start();
    run.Boot();
    run.Settle();
    run.CloseScreens();
    goals::GoalManager& goalManager = run.AddGoals();
    ASSERT_NE(goalManager.GetGoal("tut1_wand"), nullptr) << "the first day's goals are made";

    // The wand used in any game counts for the wand goal.
    run.store->GetUserData().SetUsedWand();
    // Adds a wand to the balance first, so the event below does not depend on how many the start
    // values give.
    run.store->GetUserData().AddWands(1);
    run.Dispatch(UseMagicWandEvent(0.0f));
    run.Settle();
    ASSERT_EQ(goalManager.GetGoal("tut1_wand")->State(), goals::GoalState::Completed);
    // Using the wand completes its own goal and leaves the win goal open.
    EXPECT_EQ(goalManager.GetGoal("tut1_win")->State(), goals::GoalState::Progressing);

    // Read after the goal was completed, so the comparison covers what collecting pays and nothing
    // else. The second collection of the same goal must add nothing to it.
    const int coins = run.store->UserData().Coins();
    const int reward = goalManager.GetGoal("tut1_wand")->Reward();
    ASSERT_GT(reward, 0);
    goalManager.CollectGoal("tut1_wand", true);
    goalManager.CollectGoal("tut1_wand", true);
    EXPECT_EQ(run.store->UserData().Coins(), coins + reward) << "collected once";

    // Playing the win goal starts a goals game of it.
    goalManager.StartGoal("tut1_win");
    run.Settle();
    EXPECT_EQ(run.store->CurrentGameManager(), &run.store->GoalsGameManager());
    EXPECT_EQ(run.store->GoalsGameManager().CurrentGoalID(), "tut1_win");
    EXPECT_EQ(run.store->ClassicGameManager().GetGameState()->Progress(),
              GameProgressState::Playing)
        << "the classic game waits";
}

}  // namespace
}  // namespace quillory::lindrel
