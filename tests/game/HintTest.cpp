/*
 * Checks which moves the board hints at, in what order, and how they are shown one after another.
 * A table of layouts comes first, each with the exact list expected, so order counts as much as
 * content. The display tests then call ShowHint, which sends the first event at once and leaves
 * further ones to RunPendingWork, while the host records events, highlighted cards and stops.
 */
#include <gtest/gtest.h>

#include "game/GameBoard.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using testing::Layout;
using testing::TestBoard;

Move TT(int from, int to, int size) {
    return Move(MoveType::TableauToTableau, from, to, size);
}

struct HintCase {
    // Becomes part of the test name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    std::array<std::string, 10> columns;
    std::array<std::string, 5> stocks;
    // Handed to the board as the move just made, because its reverse is not hinted: after TT(0, 1,
    // 1) the list leaves out TT(1, 0, 1).
    Move lastMove;
    std::vector<Move> expected;
};

class HintListTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintListTest, RanksTheMoves) {
    const HintCase& c = GetParam();
    TestBoard t;
    Layout layout;
    layout.columns = c.columns;
    layout.stocks = c.stocks;
    t.Set(layout, c.lastMove);
    EXPECT_EQ(t.board.HintMoves(), c.expected);
    // Both calls must agree, and the first must not disturb the result of the second.
    EXPECT_EQ(t.board.GetHintMoves(), c.expected);
}

// KD fills unused columns: no card ranks above a king, so it has nowhere to go. In the first case
// 8C onto 9H is also possible but is left out, since completing the king run takes the whole list.
// In the last, 8S fits four columns and only the first three are listed.
const HintCase kHintCases[] = {
    {"KingRunIsCompletedFirst",
     {"KS QS JS TS 9S 8S 7S 6S 5S 4S", "#2D 3S 2S AS", "9H", "8C", "KD", "KD", "KD", "KD", "KD",
      "KD"},
     {},
     Move(),
     {TT(1, 0, 3)}},
    {"SameSuitTargetComesFirst",
     {"JC", "#4D TH 9H", "JH", "KD", "KD", "KD", "KD", "KD", "KD", "KD"},
     {},
     Move(),
     {TT(1, 2, 2)}},
    {"OtherSuitTargetWhenNoSameSuitOne",
     {"JC", "#4D TH 9H", "KD", "KD", "KD", "KD", "KD", "KD", "KD", "KD"},
     {},
     Move(),
     {TT(1, 0, 2)}},
    {"WholeColumnIsNeverHintedOntoAnEmptyColumn",
     {"9S 8S", "", "#3D 4H", "KD", "KD", "KD", "KD", "KD", "KD", "KD"},
     {},
     Move(),
     {TT(2, 1, 1)}},
    {"StockWhenNothingElseIsLeft",
     {"9S 8S", "#3D 4H", "KD", "KD", "KD", "KD", "KD", "KD", "KD", "KD"},
     {"2C 3C", "", "", "", ""},
     Move(),
     {Move(MoveType::StockToTableau, 0, 0, 0)}},
    {"NothingAtAll",
     {"9S 8S", "#3D 4H", "KD", "KD", "KD", "KD", "KD", "KD", "KD", "KD"},
     {},
     Move(),
     {}},
    {"MoveBackIsNotHintedRightAfterIt",
     {"9D", "9H 8S", "KD", "KD", "KD", "KD", "KD", "KD", "KD", "KD"},
     {},
     TT(0, 1, 1),
     {}},
    {"SamePositionWithAnotherLastMove",
     {"9D", "9H 8S", "KD", "KD", "KD", "KD", "KD", "KD", "KD", "KD"},
     {},
     TT(4, 5, 1),
     {TT(1, 0, 1)}},
    {"AtMostThreeMovesPerStage",
     {"9S", "9S", "9S", "9S", "8S", "KD", "KD", "KD", "KD", "KD"},
     {},
     Move(),
     {TT(4, 0, 1), TT(4, 1, 1), TT(4, 2, 1)}},
};

INSTANTIATE_TEST_SUITE_P(Hints, HintListTest, ::testing::ValuesIn(kHintCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HintDisplayTest, ShowsEachMoveThenStops) {
    TestBoard t;
    Layout layout;
    layout.columns = {"9S", "9S", "8S", "KD", "KD", "KD", "KD", "KD", "KD", "KD"};
    t.Set(layout);
    ASSERT_EQ(t.board.HintMoves().size(), 2u);
    t.board.ShowHint(false);
    ASSERT_EQ(t.host.hintEvents.size(), 1u);
    // The numbers are position and total, here hint 1 of 2. The first flag means that no move
    // exists, the second that the hint is the stock.
    EXPECT_EQ(t.host.hintEvents[0], (ShowHintMove{false, false, 1, 2}));
    EXPECT_EQ(t.state.Hints(), 1);
    EXPECT_TRUE(t.board.IsTimerRunning());
    EXPECT_EQ(t.board.NextTask(), BoardTask::HintDisplay);
    EXPECT_FLOAT_EQ(t.board.NextStepDelay(), 1.1f);
    // Asking again during a display is not counted and does not restart it: only two events exist
    // at the end.
    t.board.ShowHint(false);
    EXPECT_EQ(t.state.Hints(), 1);

    t.board.RunPendingWork();
    ASSERT_EQ(t.host.hintEvents.size(), 2u);
    EXPECT_EQ(t.host.hintEvents[1], (ShowHintMove{false, false, 2, 2}));
    EXPECT_EQ(t.host.stopHintEvents, 1);
    EXPECT_FALSE(t.board.HasPendingWork());
    // 8S appears twice because both hints move it, once to column 0 and once to column 1.
    EXPECT_EQ(t.host.highlightedCards, (std::vector<int>{t.CardIn(2, "8S"), t.CardIn(2, "8S")}));
}

TEST(HintDisplayTest, AMoveStopsARunningDisplay) {
    TestBoard t;
    Layout layout;
    layout.columns = {"9S", "9S", "8S", "KD", "KD", "KD", "KD", "KD", "KD", "KD"};
    t.Set(layout);
    t.board.ShowHint(false);
    t.board.ExecuteMove(TT(2, 0, 1));
    EXPECT_FALSE(t.board.HasPendingWork());
    // The second hint was still pending when the move was made, and is never sent.
    EXPECT_EQ(t.host.hintEvents.size(), 1u);
    EXPECT_GE(t.host.stopHintEvents, 1);
}

TEST(HintDisplayTest, CountsOnlyHintsAskedForWhenMovesExist) {
    struct Case {
        bool automatic;
        bool movesLeft;
        int hints;
        ShowHintMove firstEvent;
    };
    // An automatic display sends the same event as a requested one but is not counted. With no
    // moves left an event still goes out, also uncounted.
    for (const Case& c :
         {Case{false, true, 1, {false, false, 1, 1}}, Case{true, true, 0, {false, false, 1, 1}},
          Case{false, false, 0, {true, false, 0, 0}}}) {
        TestBoard t;
        Layout layout;
        layout.columns = {"9S", c.movesLeft ? "8S" : "KD", "KD", "KD", "KD", "KD", "KD", "KD", "KD",
                          "KD"};
        goals::GoalData goal;
        goal.m_Type = goals::GoalType::WinDealHints;
        // More than one hint can reach, so the goal stays open while its progress is compared with
        // the hint count.
        goal.m_Needed = 5;
        goal.m_ID = "h";
        t.host.goals = {goal};
        t.Set(layout);
        t.board.ShowHint(c.automatic);
        t.board.RunPendingWork();
        EXPECT_EQ(t.state.Hints(), c.hints);
        EXPECT_EQ(t.host.goals[0].Current(), c.hints);
        ASSERT_FALSE(t.host.hintEvents.empty());
        EXPECT_EQ(t.host.hintEvents[0], c.firstEvent);
    }
}

TEST(HintDisplayTest, StockHintHighlightsTheStock) {
    TestBoard t;
    Layout layout;
    layout.columns = {"9S 8S", "#3D 4H", "KD", "KD", "KD", "KD", "KD", "KD", "KD", "KD"};
    layout.stocks = {"", "2C 3C", "4C", "", ""};
    t.Set(layout);
    t.board.ShowHint(false);
    ASSERT_EQ(t.host.hintEvents.size(), 1u);
    EXPECT_EQ(t.host.hintEvents[0], (ShowHintMove{false, true, 0, 0}));
    // Stock 0 is empty, so the highlight falls on the top card of stock 1, the first that still
    // has cards.
    EXPECT_EQ(t.host.highlightedCards, std::vector<int>{t.board.Stocks()[1].GetTopCard()->ID()});
    EXPECT_FALSE(t.board.HasPendingWork());
}

TEST(HintDisplayTest, NoDisplayOutsidePlay) {
    TestBoard t;
    Layout layout;
    layout.columns = {"9S", "8S", "", "", "", "", "", "", "", ""};
    t.Set(layout);
    t.board.MagicWand(0.0f);
    // 8S could go onto 9S, and even a board without moves would send an event. Silence here means
    // that ShowHint stopped before looking for hints.
    t.board.ShowHint(false);
    EXPECT_TRUE(t.host.hintEvents.empty());
    EXPECT_EQ(t.state.Hints(), 0);
}

}  // namespace
}  // namespace quillory::lindrel
