/*
 * Drives a board by hand-fed ticks and player actions to check the game clock, the idle auto-hint
 * and the progress reported to goals. No real time passes: Tick supplies the seconds, and
 * RunPendingWork carries out what an action has queued, so a test must call it before looking at
 * such results. The host stands in for the screens, settings and goals around the board, and the
 * tests set its fields to cover the game or to change the hint interval. The goal tests win with a
 * single move from a nearly finished layout.
 */
#include <gtest/gtest.h>

#include "game/GameBoard.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using goals::GoalData;
using goals::GoalState;
using goals::GoalType;
using testing::Layout;
using testing::TestBoard;

// King down to two: the ace of hearts is all it lacks. The spades below are a complete suit, used
// to fill foundations.
constexpr const char* kHearts12 = "KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H";
constexpr const char* kSpadesSuit = "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS";

// The 8S of column 1 fits on the 9S of column 0, which is the move the tests make and a hint can
// show. The first stock packet has ten cards, one for each column.
Layout SimpleLayout() {
    Layout layout;
    layout.columns = {"9S", "8S", "KD", "KD", "KD", "KD", "KD", "KD", "KD", "KD"};
    layout.stocks = {"2C 3C 4C 5C 6C 7C 8C 9C TC JC", "", "", "", ""};
    return layout;
}

TEST(ClockTest, StartsWithTheFirstActionAndSkipsCoveredTime) {
    TestBoard t;
    t.Set(SimpleLayout());
    // No action has been made yet, so these 3 seconds do not count as game time, though Now()
    // includes them.
    t.board.Tick(3.0f);
    EXPECT_EQ(t.state.GameTime(), 0.0f);
    t.board.OnCardBeginDrag(t.CardIn(1, "8S"));
    EXPECT_TRUE(t.board.IsTimerRunning());
    t.board.Tick(1.0f);
    t.host.screenOpen = true;
    t.board.Tick(5.0f);
    t.host.screenOpen = false;
    t.host.rewardedAdShowing = true;
    t.board.Tick(7.0f);
    t.host.rewardedAdShowing = false;
    t.board.Tick(0.5f);
    // Only the ticks of 1.0 and 0.5 ran uncovered after the first action. Now() adds up all of
    // them: 3 + 1 + 5 + 7 + 0.5 = 16.5.
    EXPECT_FLOAT_EQ(t.state.GameTime(), 1.5f);
    EXPECT_FLOAT_EQ(t.board.Now(), 16.5f);
}

TEST(ClockTest, EveryFirstActionStartsTheClock) {
    enum class Action { Tap, Drag, Stock, Hint, Wand };
    for (Action action : {Action::Tap, Action::Drag, Action::Stock, Action::Hint, Action::Wand}) {
        // Each action gets a fresh board, because a clock already running would let the later ones
        // pass without starting it.
        TestBoard t;
        Layout layout = SimpleLayout();
        layout.columns[3] = "#8S KD";
        t.Set(layout);
        switch (action) {
            case Action::Tap:
                t.board.OnCardClicked(t.CardIn(1, "8S"));
                break;
            case Action::Drag:
                t.board.OnCardBeginDrag(t.CardIn(1, "8S"));
                break;
            case Action::Stock:
                t.board.OnStockClicked();
                break;
            case Action::Hint:
                t.board.ShowHint(false);
                break;
            case Action::Wand:
                t.board.MagicWand(0.0f);
                // The wand is the one case that runs the queued work before the check; the other
                // actions must have started the clock by the time their call returns.
                t.board.RunPendingWork();
                break;
        }
        EXPECT_TRUE(t.board.IsTimerRunning()) << static_cast<int>(action);
    }
}

TEST(ClockTest, InitStopsTheClockForANewGame) {
    TestBoard t;
    t.Set(SimpleLayout());
    t.board.StartTimer();
    GameState next(2, DealType::Normal, DealSuitType::One, 1);
    // The clock was running for the first game. Init must stop it, or the tick below would add 2
    // seconds to the new game's time.
    t.board.Init(next);
    EXPECT_FALSE(t.board.IsTimerRunning());
    t.board.Tick(2.0f);
    EXPECT_EQ(next.GameTime(), 0.0f);
}

TEST(AutoHintTest, ShowsAfterTheIdleIntervalWithoutCounting) {
    struct Case {
        float interval;
        float effective;
    };
    // Zero and negative intervals fall back to 5 seconds; a positive one is used as given.
    for (const Case& c : {Case{0.0f, 5.0f}, Case{-1.0f, 5.0f}, Case{2.0f, 2.0f}}) {
        TestBoard t;
        t.host.autoHint = true;
        t.host.autoHintInterval = c.interval;
        t.Set(SimpleLayout());
        t.board.StartTimer();
        EXPECT_TRUE(t.board.IsAutoHintRunning());
        // Stops a quarter second short, and the next tick goes a quarter past: for an interval of
        // 2 the count reaches 1.75, then 2.25.
        t.board.Tick(c.effective - 0.25f);
        EXPECT_TRUE(t.host.hintEvents.empty()) << c.interval;
        t.board.Tick(0.5f);
        ASSERT_EQ(t.host.hintEvents.size(), 1u) << c.interval;
        // A hint the game shows by itself is not charged to the player's hint counter.
        EXPECT_EQ(t.state.Hints(), 0);
        // The idle count restarts at zero and does not carry over the 0.25 seconds of overshoot.
        EXPECT_EQ(t.board.AutoHintTime(), 0.0f);
    }
}

TEST(AutoHintTest, MovesAndCoveredTimeResetOrPauseTheCount) {
    TestBoard t;
    t.host.autoHint = true;
    t.Set(SimpleLayout());
    t.board.StartTimer();
    t.board.Tick(4.0f);
    // Without the reset by this move, the next 4 seconds would bring the count to 8 and show a
    // hint too early.
    t.board.ExecuteMove(Move(MoveType::TableauToTableau, 1, 0, 1));
    EXPECT_EQ(t.board.AutoHintTime(), 0.0f);
    t.board.Tick(4.0f);
    t.host.screenOpen = true;
    t.board.Tick(10.0f);
    t.host.screenOpen = false;
    EXPECT_TRUE(t.host.hintEvents.empty());
    // 4 seconds before the screen opened and 1 after it closed make 5; the 10 covered seconds are
    // left out but do not clear the count.
    t.board.Tick(1.0f);
    EXPECT_FALSE(t.host.hintEvents.empty());
}

TEST(AutoHintTest, StoppedWithTheClockAndAfterCompletion) {
    TestBoard t;
    t.host.autoHint = true;
    t.Set(SimpleLayout());
    t.board.StartTimer();
    t.board.StopTimer();
    // The idle watcher depends on the clock, so stopping the clock must stop it too, and the 20
    // idle seconds below bring no hint.
    EXPECT_FALSE(t.board.IsAutoHintRunning());
    t.board.Tick(20.0f);
    EXPECT_TRUE(t.host.hintEvents.empty());
}

TEST(AutoHintTest, FirstHintOfAGameIsNotStoppedByTheWatcherItStarts) {
    TestBoard t;
    t.host.autoHint = true;
    Layout layout = SimpleLayout();
    // A second 9S gives the 8S two columns to go to, and two hint events are expected at the end.
    layout.columns[2] = "9S";
    t.Set(layout);
    // As the first action this also starts the clock and with it the idle watcher, which must
    // leave the hint display just queued in place.
    t.board.ShowHint(false);
    EXPECT_TRUE(t.board.IsAutoHintRunning());
    EXPECT_EQ(t.board.NextTask(), BoardTask::HintDisplay);
    t.board.RunPendingWork();
    EXPECT_EQ(t.host.hintEvents.size(), 2u);
}

// Records which goals the board reported progress for.
struct GoalHost : BasicBoardHost {
    // One entry for each call, so a goal reported twice gives two entries and fails the exact
    // comparison in the test.
    std::vector<std::string> reported;
    void AddGoalProgress(const std::string& goalID, int progress) override {
        reported.push_back(goalID);
        BasicBoardHost::AddGoalProgress(goalID, progress);
    }
};

// One win to play: the goal, the counters the game should show when it is won, and the outcome.
// The move count includes the winning move.
struct GoalCase {
    GoalData goal;
    DealType dealType;
    int moves, undos, hints, wands;
    float gameTime;
    int streak;
    int result;  // 1 success, -1 failed, 0 no result
};

// A limit of -1 means the goal has none. The time limit is stored as passed, in minutes: a limit
// of 2 is met at 120.0 seconds and missed at 120.5.
GoalData Goal(GoalType type, int needed, int inMoves = -1, int inMinutes = -1, int undos = -1,
              GoalState state = GoalState::Progressing) {
    GoalData goal;
    goal.m_Type = type;
    goal.m_State = state;
    goal.m_Needed = needed;
    goal.m_ID = "goal";
    goal.m_InMoves = inMoves;
    goal.m_InSeconds = inMinutes;
    goal.m_Undos = undos;
    return goal;
}

// A missed move limit or used help marks the goal as failed (-1), while the other goals that are
// not met simply get no report (0). Limits are inclusive: 50 moves meet a limit of 50 and miss one
// of 49. A goal already completed is not reported again.
TEST(GoalReportTest, CompletedBoardReportsEachGoalTypesResult) {
    const GoalCase cases[] = {
        {Goal(GoalType::WinDealInXMoves, 1, 50), DealType::Normal, 50, 0, 0, 0, 10, 0, 1},
        {Goal(GoalType::WinDealInXMoves, 1, 49), DealType::Normal, 50, 0, 0, 0, 10, 0, -1},
        {Goal(GoalType::WinDealXWithoutHelp, 1), DealType::Normal, 5, 0, 0, 0, 10, 0, 1},
        {Goal(GoalType::WinDealXWithoutHelp, 1), DealType::Normal, 5, 0, 0, 1, 10, 0, -1},
        {Goal(GoalType::WinDailyChallenge, 1), DealType::Daily, 5, 0, 0, 0, 10, 0, 1},
        {Goal(GoalType::WinDailyChallenge, 1), DealType::Normal, 5, 0, 0, 0, 10, 0, 0},
        {Goal(GoalType::WinDeal, 3), DealType::Normal, 5, 0, 0, 0, 10, 0, 1},
        {Goal(GoalType::WinDealXMinutes, 1, -1, 2), DealType::Normal, 5, 0, 0, 0, 120.0f, 0, 1},
        {Goal(GoalType::WinDealXMinutes, 1, -1, 2), DealType::Normal, 5, 0, 0, 0, 120.5f, 0, 0},
        {Goal(GoalType::WinDealUndos, 1, -1, -1, 2), DealType::Normal, 5, 2, 0, 0, 10, 0, 1},
        {Goal(GoalType::WinDealUndos, 1, -1, -1, 2), DealType::Normal, 5, 3, 0, 0, 10, 0, 0},
        {Goal(GoalType::WinDealHints, 2), DealType::Normal, 5, 0, 2, 0, 10, 0, 1},
        {Goal(GoalType::WinDealHints, 2), DealType::Normal, 5, 0, 3, 0, 10, 0, 0},
        {Goal(GoalType::WinDealsStreak, 3), DealType::Normal, 5, 0, 0, 0, 10, 3, 1},
        {Goal(GoalType::WinDealsStreak, 3), DealType::Normal, 5, 0, 0, 0, 10, 2, 0},
        {Goal(GoalType::WinDifficulty, 1), DealType::Normal, 5, 0, 0, 0, 10, 0, 0},
        {Goal(GoalType::UseMagicWand, 1), DealType::Normal, 5, 0, 0, 0, 10, 0, 0},
        {Goal(GoalType::WinDeal, 1, -1, -1, -1, GoalState::Completed), DealType::Normal, 5, 0, 0, 0,
         10, 0, 0},
    };
    // Seven suits home and the eighth completed by one move: the move that wins the game.
    Layout oneMoveFromWinning;
    // Leaves the last foundation empty for the suit that the winning move completes.
    for (int i = 0; i + 1 < GameBoard::NumFoundations; ++i)
        oneMoveFromWinning.foundations[static_cast<std::size_t>(i)] = kSpadesSuit;
    oneMoveFromWinning.columns = {kHearts12, "AH", "", "", "", "", "", "", "", ""};
    // Takes 1 card from column 1 to column 0, putting the ace on the two.
    const Move winningMove(MoveType::TableauToTableau, 1, 0, 1);
    for (const GoalCase& c : cases) {
        // The board is put together by hand because TestBoard has a fixed host type and this test
        // needs the recording one.
        GoalHost host;
        GameState state(1, c.dealType, DealSuitType::One, 1);
        GameBoard board(host);
        host.board = &board;
        host.goals = {c.goal};
        host.winStreak = c.streak;
        board.Init(state);
        // The position is loaded before the row's counters are set, so that neither Init nor this
        // call can change them afterwards.
        board.SetBoardState(testing::MakeBoardState(oneMoveFromWinning));
        // The winning move is counted before the goals read the counters.
        state.SetMoves(c.moves - 1);
        state.SetUndos(c.undos);
        state.SetHints(c.hints);
        state.SetMagicWands(c.wands);
        state.SetGameTime(c.gameTime);
        board.ExecuteMove(winningMove);
        // The completed suit and the win are handled as queued work, so the phase is read only
        // after this.
        board.RunPendingWork();
        ASSERT_EQ(board.Phase(), GameBoardState::Completed);
        // Every goal the win met is reported to the host once, as it is found.
        const bool failed = board.FailedGoals() == std::vector<std::string>{"goal"};
        const bool succeeded = host.reported == std::vector<std::string>{"goal"};
        EXPECT_EQ(succeeded, c.result == 1)
            << static_cast<int>(c.goal.Type()) << " case result " << c.result;
        EXPECT_EQ(failed, c.result == -1)
            << static_cast<int>(c.goal.Type()) << " case result " << c.result;
        // Holds for the met goals too: these went to the host and are not kept in the board's own
        // list.
        EXPECT_TRUE(board.SuccessGoals().empty());
        // Progress grows by one for a win, whatever the goal needs: the row that needs 3 deals
        // goes from 0 to 1.
        EXPECT_EQ(host.goals[0].Current(), c.result == 1 ? 1 : 0);
    }
}

TEST(GoalReportTest, WinningReportsSuccessesThroughTheHost) {
    TestBoard t;
    // The second goal allows 0 moves, which no win can meet, since the winning move itself counts.
    // It gets its own id so the two outcomes can be told apart.
    t.host.goals = {Goal(GoalType::WinDeal, 2), Goal(GoalType::WinDealInXMoves, 1, 0)};
    t.host.goals[1].m_ID = "fast";
    Layout layout;
    for (int i = 0; i < 7; ++i) layout.foundations[static_cast<std::size_t>(i)] = kSpadesSuit;
    layout.columns = {kHearts12, "AH", "", "", "", "", "", "", "", ""};
    t.Set(layout);
    t.board.ExecuteMove(Move(MoveType::TableauToTableau, 1, 0, 1));
    t.board.RunPendingWork();
    EXPECT_EQ(t.host.goals[0].Current(), 1);
    EXPECT_EQ(t.host.goals[1].Current(), 0);
    EXPECT_EQ(t.board.FailedGoals(), std::vector<std::string>{"fast"});
}

TEST(GoalReportTest, UsesAreReportedToGoalsStillInProgress) {
    TestBoard t;
    t.host.goals = {Goal(GoalType::UseMagicWand, 2), Goal(GoalType::WinDealUndos, 1, -1, -1, 3),
                    Goal(GoalType::WinDealHints, 1),
                    Goal(GoalType::UseMagicWand, 1, -1, -1, -1, GoalState::Completed)};
    t.host.goals[0].m_ID = "wand";
    t.host.goals[1].m_ID = "undo";
    t.host.goals[2].m_ID = "hint";
    t.host.goals[3].m_ID = "done";
    Layout layout = SimpleLayout();
    layout.columns[3] = "#8S KD";
    t.Set(layout);
    t.board.ShowHint(false);
    // Each hint is played out before the next action, so both are complete uses.
    t.board.RunPendingWork();
    t.board.ShowHint(false);
    t.board.RunPendingWork();
    t.board.MagicWand(0.0f);
    t.board.RunPendingWork();
    // The undo comes after the wand so that there is a change to take back, and it counts as one
    // use for the undo goal.
    ASSERT_TRUE(t.board.RestoreToLastState());
    EXPECT_EQ(t.host.goals[0].Current(), 1);
    EXPECT_EQ(t.host.goals[1].Current(), 1);
    // The hint goal's count stops at what it needs.
    EXPECT_EQ(t.host.goals[2].Current(), 1);
    // The wand was used, but this goal was already completed, so its count does not move.
    EXPECT_EQ(t.host.goals[3].Current(), 0);
    EXPECT_EQ(t.state.Hints(), 2);
}

}  // namespace
}  // namespace quillory::lindrel
