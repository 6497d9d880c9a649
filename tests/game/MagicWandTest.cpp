/*
 * Plays the magic wand on small hand-written boards and checks where the fetched card lands, what
 * it costs and what is recorded. MagicWand puts the board in the wand phase and queues steps, so
 * nothing has moved until RunPendingWork or RunNextStep is called. The wand looks for the card
 * that continues a column's top run in suit, one rank below its top card, or one rank above its
 * bottom card when the run ends in an ace. In the layouts the cards of a column run from bottom to
 * top and "#" marks one lying face down.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Constants.h"
#include "game/GameBoard.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using testing::Layout;
using testing::TestBoard;

// Column tops 9S, KH and 7H would need 8S, QH and 6H, none of which is on the board. The phase
// still changes at once, and the pending steps then return to play without a charge, a move, a
// snapshot or an analytics event.
TEST(MagicWandTest, WithNothingToFetchTheWandIsKept) {
    TestBoard t;
    t.host.magicWands = 3;
    Layout layout;
    // Face-down 2D and locked 9C are nobody's next card; the 7H is movable already.
    layout.columns = {"#2D 9S", "KH", "9C 8H 7H", "", "", "", "", "", "", ""};
    t.Set(layout);
    t.board.MagicWand(0.0f);
    EXPECT_EQ(t.board.Phase(), GameBoardState::MagicWand);
    t.board.RunPendingWork();
    EXPECT_EQ(t.board.Phase(), GameBoardState::Playing);
    EXPECT_EQ(t.host.magicWands, 3);
    EXPECT_EQ(t.state.MagicWands(), 0);
    EXPECT_EQ(t.state.Moves(), 0);
    EXPECT_TRUE(t.state.BoardStates().empty());
    EXPECT_TRUE(t.host.analytics.empty());
}

// The run 6S to AS has no lower card to wait for, so the wand wants the 7S above its bottom card.
// That card goes in between the 4D and the 6S, and the run grows from 6 to 7.
TEST(MagicWandTest, UnderARunToppedByAnAceTheCardSlidesBeneathTheRun) {
    TestBoard t;
    t.host.magicWands = 2;
    Layout layout;
    layout.columns = {"#4D 6S 5S 4S 3S 2S AS", "#2C #7S 9H", "KH", "", "", "", "", "", "", ""};
    t.Set(layout);
    // The id has to be read before the wand runs, while the 7S is still in column 1.
    const int sevenSpades = t.CardIn(1, "7S");
    const auto target = t.board.FindMagicWandTarget();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->CardID, sevenSpades);
    EXPECT_EQ(target->SourceColumn, 1);
    EXPECT_EQ(target->TargetColumn, 0);

    t.board.MagicWand(0.75f);
    // The argument of MagicWand is the wait before the first queued step.
    EXPECT_FLOAT_EQ(t.board.NextStepDelay(), 0.75f);
    t.board.RunPendingWork();
    EXPECT_EQ(t.ColumnText(0), "#4D 7S 6S 5S 4S 3S 2S AS");
    EXPECT_EQ(t.ColumnText(1), "#2C 9H");
    EXPECT_EQ(t.Column(0).SortedSize(), 7);
    EXPECT_EQ(t.board.Phase(), GameBoardState::Playing);
    EXPECT_EQ(t.host.magicWands, 1);
    EXPECT_EQ(t.state.MagicWands(), 1);
    EXPECT_EQ(t.state.Moves(), 1);
    EXPECT_EQ(t.state.BoardStates().size(), 1u);
    // Just the fetched card is reported as moved, although the 6S to AS above it shift up by one
    // place.
    EXPECT_EQ(t.board.MovedCards(),
              std::vector<std::uint8_t>{static_cast<std::uint8_t>(sevenSpades)});
    EXPECT_EQ(t.host.analytics, std::vector<std::string>{"UseMagicWand"});
    EXPECT_EQ(t.host.saves, 2);
    EXPECT_EQ(std::count(t.host.sounds.begin(), t.host.sounds.end(), "card_move"), 1);
    // The 9H still covers the face-down 2C, so no card turns up and nothing is scored.
    EXPECT_EQ(t.board.Score(), 0);
    EXPECT_EQ(testing::CheckStatusInvariant(t.board), "");

    ASSERT_TRUE(t.board.RestoreToLastState());
    EXPECT_EQ(t.ColumnText(1), "#2C #7S 9H");
}

TEST(MagicWandTest, AmongSeveralMatchesTheLowestCardIdIsFetched) {
    TestBoard t;
    Layout layout;
    layout.columns = {"#3C 8D 5S", "#8D 9S", "TD 9D", "", "", "", "", "", "", ""};
    t.Set(layout);
    // Two decks give two 8Ds. This makes sure that column 0 holds the lower id, without which the
    // expected result would not follow.
    ASSERT_LT(t.CardIn(0, "8D"), t.CardIn(1, "8D"));
    t.board.MagicWand(0.0f);
    t.board.RunPendingWork();
    EXPECT_EQ(t.ColumnText(2), "TD 9D 8D");
    EXPECT_EQ(t.ColumnText(0), "#3C 5S");
    EXPECT_EQ(t.ColumnText(1), "#8D 9S");
}

TEST(MagicWandTest, FetchedCardExtendsTheFirstRankedColumnWithAMatch) {
    struct Case {
        std::array<std::string, 10> columns;
        int targetColumn;
        const char* targetAfter;
        const char* sourceAfter;
        int sourceColumn;
    };
    // In the second case the 5C comes first but would need a 4C, which is not there, so the 8D
    // goes to column 2. In the third the ace takes the 2H beneath it.
    const Case cases[] = {
        {{"TD 9D", "#3C 8D 5S", "KH", "", "", "", "", "", "", ""}, 0, "TD 9D 8D", "#3C 5S", 1},
        {{"5C", "#3C 8D 5S", "TD 9D", "4H", "", "", "", "", "", ""}, 2, "TD 9D 8D", "#3C 5S", 1},
        {{"AH", "#9H 2H 5S", "KC", "", "", "", "", "", "", ""}, 0, "2H AH", "#9H 5S", 1},
    };
    for (const Case& c : cases) {
        TestBoard t;
        Layout layout;
        layout.columns = c.columns;
        t.Set(layout);
        t.board.MagicWand(0.0f);
        t.board.RunPendingWork();
        EXPECT_EQ(t.ColumnText(c.targetColumn), c.targetAfter);
        EXPECT_EQ(t.ColumnText(c.sourceColumn), c.sourceAfter);
    }
}

TEST(MagicWandTest, UncoveredFaceDownCardTurnsUpAndScores) {
    TestBoard t;
    Layout layout;
    layout.columns = {"AH", "#9S #2H", "KC", "", "", "", "", "", "", ""};
    t.Set(layout);
    // A face-down 2H on top of its column (a position play itself never leaves):
    // taking it uncovers the 9S, which turns up and scores.
    t.board.MagicWand(0.0f);
    t.board.RunPendingWork();
    EXPECT_EQ(t.ColumnText(1), "9S");
    // The 10 points come from the 9S turning up, since the fetch itself is worth nothing.
    EXPECT_EQ(t.board.Score(), 10);
    EXPECT_EQ(testing::CheckStatusInvariant(t.board), "");
}

// The AH completes thirteen hearts, which leave for the foundation. Its removal also lets the 9S
// meet the 8S 7S, so the source run must be counted again: it was 2 and becomes 3.
TEST(MagicWandTest, SourceColumnIsRefreshedWhenTheWandCompletesASuit) {
    TestBoard t;
    Layout layout;
    layout.columns = {
        "KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H", "#3C 9S AH 8S 7S", "KC", "", "", "", "", "", "", ""};
    t.Set(layout);
    t.board.MagicWand(0.0f);
    t.board.RunPendingWork();
    EXPECT_EQ(t.board.Foundations()[0].GetSize(), 13);
    EXPECT_EQ(t.ColumnText(1), "#3C 9S 8S 7S");
    EXPECT_EQ(t.Column(1).SortedSize(), 3);
    EXPECT_EQ(testing::CheckStatusInvariant(t.board), "");
    EXPECT_EQ(t.board.Phase(), GameBoardState::Playing);
}

class UnconfirmedHost : public BasicBoardHost {
public:
    // Counts the request and leaves usedWand alone, so the test decides when the wait ends.
    void ShowMagicWandInfo() override { ++wandInfoShown; }
};

TEST(MagicWandTest, FirstUseWaitsForTheExplanationUnlessAScreenIsOpen) {
    struct Case {
        bool screenOpen;
        int shown;
        bool waits;
    };
    for (const Case& c : {Case{false, 1, true}, Case{true, 0, false}}) {
        UnconfirmedHost host;
        GameState state(1, DealType::Normal, DealSuitType::Four, 1);
        GameBoard board(host);
        host.board = &board;
        host.usedWand = false;
        host.screenOpen = c.screenOpen;
        board.Init(state);
        int next = 0;
        // Piles go in the order foundations, stocks, columns, and one counter numbers the cards
        // across both columns.
        std::vector<Pile> piles;
        for (int i = 0; i < 8; ++i) piles.emplace_back(PileType::Foundation, i);
        for (int i = 0; i < 5; ++i) piles.emplace_back(PileType::Stock, i);
        piles.push_back(testing::MakePile(PileType::Tableau, 0, "TD 9D", next));
        piles.push_back(testing::MakePile(PileType::Tableau, 1, "#8D 5S", next));
        board.SetBoardState(BoardState(piles, Move(), 0));

        board.MagicWand(0.0f);
        board.RunPendingWork();
        EXPECT_EQ(host.wandInfoShown, c.shown);
        EXPECT_EQ(board.HasPendingWork(), c.waits);
        EXPECT_EQ(state.MagicWands(), c.waits ? 0 : 1);
        if (c.waits) {
            EXPECT_EQ(board.Phase(), GameBoardState::MagicWand);
            // Setting the flag is enough: the step still waiting goes through on the next run, and
            // the wand is counted once.
            host.usedWand = true;
            board.RunPendingWork();
            EXPECT_FALSE(board.HasPendingWork());
            EXPECT_EQ(state.MagicWands(), 1);
        }
        EXPECT_EQ(board.Tableaus()[0].GetSize(), 3);
    }
}

TEST(MagicWandTest, StepsWaitTheAnimationTimes) {
    TestBoard t;
    Layout layout;
    layout.columns = {"TD 9D", "#8D 5S", "", "", "", "", "", "", "", ""};
    t.Set(layout);
    t.board.MagicWand(1.5f);
    std::vector<float> delays;
    while (t.board.HasPendingWork()) {
        // The delay is read before the step runs, because running it removes it from the queue.
        // The assertion below also keeps a step that refuses to run from looping forever.
        delays.push_back(t.board.NextStepDelay());
        ASSERT_TRUE(t.board.RunNextStep());
    }
    EXPECT_EQ(delays, (std::vector<float>{1.5f, 0.0f, Constants::MagicWandDuration}));
}

}  // namespace
}  // namespace quillory::lindrel
