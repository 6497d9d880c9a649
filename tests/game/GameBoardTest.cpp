/*
 * Drives a game board through its public calls and compares piles, phase, score, undo history and
 * host events with worked positions. Boards are either played from a seeded random deck or set up
 * from column, stock and foundation texts in which a leading # marks a face-down card and the last
 * card is the top one. Opening deals and moves of completed suits wait in a queue, so a test
 * checks the waiting phase first, then calls RunPendingWork and checks the result. Time passes
 * through Tick, which lets the tap and timer cases run without real waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameBoard.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using testing::Layout;
using testing::TestBoard;

// King down to two without the ace, so a single ace of hearts landing on this column completes the
// suit. With " AS" appended, the spade text below makes a full foundation.
constexpr const char* kHearts12 = "KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H";
constexpr const char* kSpades12 = "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S";
// Ten cards, one for each column. The stock gives out its top card first, so JD goes to column 0
// and 2D to column 9.
constexpr const char* kPacket = "2D 3D 4D 5D 6D 7D 8D 9D TD JD";

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

int Count(const std::vector<ScoreAction>& events, ScoreAction action) {
    return static_cast<int>(std::count(events.begin(), events.end(), action));
}

TEST(OpeningDealTest, DealTurnsEveryColumnTopFaceUpWithoutPoints) {
    StandaloneBoard game;
    game.state = GameState(1, DealType::Normal, DealSuitType::Four, 1);
    game.board.Init(game.state);
    ASSERT_TRUE(game.board.CreateCardsFromDeck(testing::RandomDeck(DealSuitType::Four, 11), true));
    EXPECT_EQ(game.board.Phase(), GameBoardState::Playing);

    game.board.DealCards();
    // The repeated call comes while the first deal is still waiting and must not queue another.
    // The single deal_cards sound counted below shows that.
    game.board.DealCards();
    EXPECT_EQ(game.board.Phase(), GameBoardState::Dealing);
    EXPECT_EQ(game.board.NextTask(), BoardTask::OpeningDeal);
    // Hints stay empty while the deal is waiting, although the cards already exist.
    EXPECT_TRUE(game.board.HintMoves().empty());
    game.board.RunPendingWork();

    EXPECT_FALSE(game.board.HasPendingWork());
    EXPECT_EQ(game.board.Phase(), GameBoardState::Playing);
    EXPECT_EQ(std::count(game.host.sounds.begin(), game.host.sounds.end(), "deal_cards"), 1);
    EXPECT_EQ(game.board.Score(), 0);
    EXPECT_TRUE(game.host.scoreEvents.empty());
    EXPECT_FALSE(game.board.HintMoves().empty());
    EXPECT_EQ(testing::CheckStatusInvariant(game.board), "");
    for (const auto& column : game.board.Tableaus()) {
        // Stops one short of the top card, because that one is checked separately as the face-up
        // card.
        for (int i = 0; i + 1 < column.GetSize(); ++i)
            EXPECT_EQ(column.Cards()[static_cast<std::size_t>(i)].Status(), CardStatus::Hidden);
        EXPECT_EQ(column.GetTopCard()->Status(), CardStatus::Movable);
    }
}

TEST(StockDealTest, PutsOneFaceUpCardOnEveryColumnEmptyOnesIncluded) {
    TestBoard t;
    Layout layout;
    layout.columns = {"", "#4C 9H", "KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S"};
    layout.stocks = {kPacket, kPacket, "", "", ""};
    t.Set(layout);
    t.board.OnStockClicked();
    EXPECT_EQ(t.Column(0).GetSize(), 1);
    EXPECT_EQ(t.Column(0).GetTopCard()->ToString(), "JD");
    EXPECT_EQ(t.Column(9).GetTopCard()->ToString(), "2D");
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(t.Column(c).GetTopCard()->Status(), CardStatus::Movable) << c;
    EXPECT_TRUE(t.board.Stocks()[0].IsEmpty());
    EXPECT_EQ(t.board.Stocks()[1].GetSize(), 10);
    // Dealt cards arrive face up, so they must not earn the points given for turning up a hidden
    // card.
    EXPECT_EQ(Count(t.host.scoreEvents, ScoreAction::CardReveal), 0);
    EXPECT_EQ(t.state.Moves(), 1);
    EXPECT_TRUE(Contains(t.host.sounds, "card_move"));
    // The whole deal is recorded as one move with a count of 1, and raises the move counter by
    // one, although ten cards travel. MovedCards is where all ten are found.
    EXPECT_EQ(t.board.LastMove(), Move(MoveType::StockToTableau, 0, 0, 1));
    EXPECT_EQ(t.board.MovedCards().size(), 10u);
    EXPECT_EQ(testing::CheckStatusInvariant(t.board), "");
    EXPECT_EQ(t.host.saves, 1);
}

TEST(StockDealTest, TapsCloserThanHalfASecondAreIgnored) {
    struct Case {
        float gap;
        bool dealt;
    };
    // The limit itself counts as late enough: 0.49 is ignored and 0.5 deals. Each case needs a
    // fresh board, since the gap is measured from the tap before.
    for (const Case& c : {Case{0.0f, false}, Case{0.25f, false}, Case{0.49f, false},
                          Case{0.5f, true}, Case{3.0f, true}}) {
        TestBoard t;
        Layout layout;
        layout.columns = {"KS", "KS", "KS", "KS", "KS", "KS", "KS", "KS", "KS", "KS"};
        layout.stocks = {kPacket, kPacket, "", "", ""};
        t.Set(layout);
        t.board.OnStockClicked();
        t.board.Tick(c.gap);
        t.board.OnStockClicked();
        // The first tap empties stock 0 in every case, so stock 1 shows whether the second tap was
        // taken.
        EXPECT_EQ(t.board.Stocks()[1].IsEmpty(), c.dealt) << c.gap;
        EXPECT_EQ(t.state.Moves(), c.dealt ? 2 : 1) << c.gap;
    }
}

TEST(StockDealTest, PacketsGoInIdOrderAndAnEmptyStockIgnoresTaps) {
    StandaloneBoard game;
    ASSERT_TRUE(game.Start(testing::RandomDeck(DealSuitType::Four, 5), DealSuitType::Four));
    for (int deal = 0; deal < 5; ++deal) {
        // Before deal number 2, packets 0 and 1 are gone and 2, 3 and 4 are still there, hence p <
        // deal.
        for (int p = 0; p < 5; ++p)
            EXPECT_EQ(game.board.Stocks()[static_cast<std::size_t>(p)].IsEmpty(), p < deal) << deal;
        game.board.OnStockClicked();
        game.board.RunPendingWork();
        // Moves past the half-second limit so that the next tap is not dropped. After the fifth
        // deal it also ensures that the tap below is ignored because the stock is empty and not
        // because it came too soon.
        game.board.Tick(1.0f);
    }
    const int moves = game.state.Moves();
    const std::size_t history = game.state.BoardStates().size();
    game.board.OnStockClicked();
    EXPECT_EQ(game.state.Moves(), moves);
    EXPECT_EQ(game.state.BoardStates().size(), history);
}

TEST(StockDealTest, RestrictedDealClearsTheHistory) {
    struct Case {
        bool unrestricted;
        bool undoable;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        TestBoard t;
        t.host.unrestricted = c.unrestricted;
        Layout layout;
        layout.columns = {"#2C 9H", "8S", "KS", "QS", "JS", "TS", "9S", "8S", "7S", ""};
        layout.stocks = {kPacket, "", "", "", ""};
        t.Set(layout, Move(), 250);
        // Puts 8S on 9H, which leaves an earlier move in the history before the deal and empties
        // column 1. A restricted deal must therefore drop that older entry as well as its own.
        t.board.ExecuteMove(Move(MoveType::TableauToTableau, 1, 0, 1));
        t.board.OnStockClicked();
        // With either setting a deal reaches the empty columns too (the tutorial says so).
        EXPECT_EQ(t.board.Tableaus()[1].GetSize(), 1);
        EXPECT_EQ(t.board.Tableaus()[9].GetSize(), 1);
        EXPECT_EQ(t.state.BoardStates().empty(), !c.undoable);
        // LastState must exist even when the history is empty, because it holds the current
        // position and not an undo step.
        ASSERT_NE(t.state.LastState(), nullptr);
        if (!c.unrestricted) {
            // The newest snapshot is the position after the deal.
            EXPECT_TRUE(t.state.LastState()->Piles()[8].IsEmpty());
            // Piles are listed as 8 foundations, 5 stocks, then the columns, so index 8 is stock 0
            // and 13 + 2 is column 2. That column held KS and received one card, which makes 2.
            EXPECT_EQ(t.state.LastState()->Piles()[13 + 2].GetSize(), 2);
        }
        const int score = t.board.Score();
        EXPECT_EQ(t.board.RestoreToLastState(), c.undoable);
        if (c.undoable) {
            EXPECT_EQ(t.board.Stocks()[0].GetSize(), 10);
            // The deal changed no points, so undoing it takes the 100 point cost straight off the
            // score read before the undo.
            EXPECT_EQ(t.board.Score(), score - 100);
            EXPECT_EQ(t.host.scoreEvents.back(), ScoreAction::UndoStock);
        } else {
            EXPECT_TRUE(t.board.Stocks()[0].IsEmpty());
            EXPECT_EQ(t.board.Score(), score);
        }
    }
}

TEST(MoveRestrictionTest, ReverseOfAPartialRunMoveStaysOutOfHintsUntilAColumnIsTouched) {
    TestBoard t;
    Layout layout;
    // Moving 8S 7S from 9S to 9H gains nothing that moving them back would not undo, since both
    // nines accept the run. The 4D and 5C in columns 5 and 6 give one unrelated move to hint at.
    layout.columns = {"#3C 9S 8S 7S", "9H", "KD", "KD", "KD", "4D", "5C", "KD", "KD", "KD"};
    t.Set(layout);
    const Move first(MoveType::TableauToTableau, 0, 1, 2);
    const Move reverse(MoveType::TableauToTableau, 1, 0, 2);
    t.board.ExecuteMove(first);
    EXPECT_EQ(t.ColumnText(1), "9H 8S 7S");
    EXPECT_FALSE(t.board.AllowTableauToTableau(1, 0));
    EXPECT_EQ(t.board.HintMoves(), std::vector<Move>{Move(MoveType::TableauToTableau, 5, 6, 1)});

    // Touches neither column 0 nor column 1, so the bar on the way back must survive it.
    t.board.ExecuteMove(Move(MoveType::TableauToTableau, 5, 6, 1));
    EXPECT_FALSE(t.board.AllowTableauToTableau(1, 0));
    for (const Move& hint : t.board.HintMoves()) EXPECT_NE(hint, reverse);

    // The player may still make it, and it lifts the bar.
    const Pile& from = t.Column(1);
    // The bar affects hints only. The rule check on the pile itself still accepts the move.
    EXPECT_TRUE(from.CanMove(t.Column(0), 2));
    t.board.ExecuteMove(reverse);
    EXPECT_EQ(t.ColumnText(0), "#3C 9S 8S 7S");
    EXPECT_TRUE(t.board.AllowTableauToTableau(1, 0));
    // Only the bar of the emptying 5 -> 6 move is left.
    ASSERT_EQ(t.board.GetForbiddenMoves().Size(), 1);
    // A barred move is stored as source * 16 + target. The move 5 -> 6 bars its reverse, from 6 to
    // 5, which gives 101.
    EXPECT_EQ(t.board.GetForbiddenMoves().ItemAt(0), 6 * 16 + 5);
}

TEST(MoveRestrictionTest, WholeRunLeavingAFaceDownCardBarsNothing) {
    TestBoard t;
    Layout layout;
    layout.columns = {"#3C 8S 7S", "9H", "", "", "", "", "", "", "", ""};
    t.Set(layout);
    t.board.ExecuteMove(Move(MoveType::TableauToTableau, 0, 1, 2));
    EXPECT_EQ(t.board.GetForbiddenMoves().Size(), 0);
    EXPECT_EQ(t.Column(0).GetTopCard()->Status(), CardStatus::Movable);
    // The 10 points come from turning up 3C. Exposing a card is what sets this move apart from a
    // partial run, whose reverse is barred.
    EXPECT_EQ(t.board.Score(), 10);
}

TEST(FoundationFillTest, CompletedSuitGoesToTheFirstFreeSlotThenPlayResumes) {
    TestBoard t;
    Layout layout;
    // AH completes the hearts in column 0 and also uncovers 9D in column 1. Once the suit has
    // left, 5C is uncovered too, so both reveals can be followed in the score.
    layout.columns = {std::string("#5C ") + kHearts12, "#9D AH", "KC", "", "", "", "", "", "", ""};
    layout.foundations = {kSpades12 + std::string(" AS"), "", "", "", "", "", "", ""};
    t.Set(layout);
    t.board.ExecuteMove(Move(MoveType::TableauToTableau, 1, 0, 1));

    EXPECT_EQ(t.board.Phase(), GameBoardState::Filling);
    EXPECT_EQ(t.state.State(), GameBoardState::Filling);
    // Only the reveal of 9D has scored so far. The suit's points are added when the waiting fill
    // runs.
    EXPECT_EQ(t.board.Score(), 10);
    EXPECT_EQ(t.board.NextTask(), BoardTask::FoundationFill);
    const int cardInColumn2 = t.CardIn(2, "KC");
    // While the fill is waiting, taps, drags and undo must all be refused, or the columns could
    // change under the suit about to leave.
    t.board.OnCardTapped(cardInColumn2);
    EXPECT_TRUE(t.board.OnCardBeginDrag(cardInColumn2).empty());
    EXPECT_FALSE(t.board.RestoreToLastState());
    EXPECT_EQ(t.Column(2).GetSize(), 1);

    t.board.RunPendingWork();
    EXPECT_EQ(t.board.Phase(), GameBoardState::Playing);
    const Pile& slot = t.board.Foundations()[1];
    ASSERT_EQ(slot.GetSize(), 13);
    EXPECT_EQ(slot.Cards().front().ToString(), "KH");
    EXPECT_EQ(slot.GetTopCard()->ToString(), "AH");
    EXPECT_EQ(t.ColumnText(0), "5C");
    // 10 for 9D, 10 for 5C and 130 for the suit, which is scored by one ToFoundation event and not
    // card by card.
    EXPECT_EQ(t.board.Score(), 10 + 10 + 130);
    EXPECT_EQ(Count(t.host.scoreEvents, ScoreAction::ToFoundation), 1);
    ASSERT_EQ(t.host.tooltips.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the message open.
    EXPECT_EQ(t.host.tooltips[0].rfind("encouragement:", 0), 0u);
    EXPECT_EQ(testing::CheckStatusInvariant(t.board), "");
    EXPECT_EQ(t.host.gameWonEvents, 0);
}

TEST(FoundationFillTest, OneStockDealCompletingTwoColumnsFillsOnlyTheLowerOne) {
    TestBoard t;
    Layout layout;
    layout.columns = {kHearts12, kSpades12, "KC", "KC", "KC", "KC", "KC", "KC", "KC", "KC"};
    // The last two cards matter: AH is dealt first and completes column 0, then AS completes
    // column 1. The eight 2C cards are filler for the other columns.
    layout.stocks = {"2C 2C 2C 2C 2C 2C 2C 2C AS AH", "", "", "", ""};
    t.Set(layout);
    t.board.OnStockClicked();
    t.board.RunPendingWork();
    EXPECT_EQ(t.board.Foundations()[0].GetSize(), 13);
    EXPECT_TRUE(t.board.Foundations()[1].IsEmpty());
    EXPECT_EQ(t.Column(1).GetSize(), 13);
    EXPECT_TRUE(t.Column(0).IsEmpty());

    // Moves the dealt 2C into the emptied column 0. Column 1 is not involved, yet its waiting
    // spade suit is found, because the move makes the board look for completed suits again.
    t.board.ExecuteMove(Move(MoveType::TableauToTableau, 2, 0, 1));
    t.board.RunPendingWork();
    EXPECT_EQ(t.board.Foundations()[1].GetSize(), 13);
    EXPECT_TRUE(t.Column(1).IsEmpty());
}

TEST(FoundationFillTest, CompletedSuitWithoutAFreeSlotStaysOnTheTableau) {
    TestBoard t;
    Layout layout;
    // Fills all eight slots, so the finished hearts have nowhere to go and no fill may be queued.
    for (auto& f : layout.foundations) f = kSpades12 + std::string(" AS");
    layout.columns = {kHearts12, "AH", "", "", "", "", "", "", "", ""};
    t.Set(layout);
    t.board.ExecuteMove(Move(MoveType::TableauToTableau, 1, 0, 1));
    EXPECT_FALSE(t.board.HasPendingWork());
    EXPECT_EQ(t.Column(0).GetSize(), 13);
}

TEST(FoundationFillTest, EighthSuitCompletesTheBoard) {
    TestBoard t;
    Layout layout;
    for (int i = 0; i < 7; ++i)
        layout.foundations[static_cast<std::size_t>(i)] = kSpades12 + std::string(" AS");
    layout.columns = {kHearts12, "AH", "", "", "", "", "", "", "", ""};
    // 2C can go on 3D, which gives ShowHint something to show. Both cards are still in the columns
    // at the end, so winning depends on the eight foundations and not on an empty tableau.
    layout.columns[2] = "3D";
    layout.columns[3] = "2C";
    t.Set(layout);
    t.board.StartTimer();
    t.board.Tick(250.9f);
    // Leaves hint work in the queue on purpose. Completing the board must clear it along with the
    // timer and the tooltip.
    t.board.ShowHint(false);
    ASSERT_TRUE(t.board.HasPendingWork());
    t.board.ExecuteMove(Move(MoveType::TableauToTableau, 1, 0, 1));
    t.board.RunPendingWork();
    EXPECT_EQ(t.board.Phase(), GameBoardState::Completed);
    EXPECT_EQ(t.host.gameWonEvents, 1);
    EXPECT_TRUE(Contains(t.host.sounds, "complete_board"));
    EXPECT_EQ(t.host.tooltipStops, 1);
    EXPECT_FALSE(t.board.IsTimerRunning());
    // The time bonus uses whole seconds: 250.9 counts as 250, giving 16000, and the suit adds 130
    // for a total of 16130.
    EXPECT_EQ(t.board.Score(), 130 + 4000000 / 250);
    EXPECT_FALSE(t.board.HasPendingWork());

    // Input and undo are over.
    const int moves = t.state.Moves();
    t.board.ShowHint(false);
    t.board.MagicWand(0.0f);
    EXPECT_FALSE(t.board.RestoreToLastState());
    EXPECT_FALSE(t.board.HasPendingWork());
    EXPECT_EQ(t.state.Moves(), moves);
}

TEST(DragTest, OnlyTheTopRunOfAColumnCanBePickedUp) {
    TestBoard t;
    Layout layout;
    layout.columns = {"#3C 9S 8H", "#2D 9C 8C 7C", "", "", "", "", "", "", "", ""};
    layout.stocks = {kPacket, "", "", "", ""};
    layout.foundations = {kSpades12 + std::string(" AS"), "", "", "", "", "", "", ""};
    t.Set(layout);
    // 9S and 8H follow in rank but differ in suit, so 9S cannot be lifted with the card on it. 8C
    // and 7C share a suit and come up together, even though 9C stays behind.
    EXPECT_TRUE(t.board.OnCardBeginDrag(t.CardIn(0, "9S")).empty());
    EXPECT_EQ(t.board.OnCardBeginDrag(t.CardIn(0, "8H")), std::vector<int>{t.CardIn(0, "8H")});
    EXPECT_EQ(t.board.OnCardBeginDrag(t.CardIn(1, "8C")),
              (std::vector<int>{t.CardIn(1, "8C"), t.CardIn(1, "7C")}));
    t.board.ResetDragCards();
    EXPECT_TRUE(t.board.OnCardBeginDrag(t.board.Stocks()[0].GetTopCard()->ID()).empty());
    EXPECT_TRUE(t.board.OnCardBeginDrag(t.board.Foundations()[0].GetTopCard()->ID()).empty());
    // StartTimer is not called here; picking up a card has started the clock.
    EXPECT_TRUE(t.board.IsTimerRunning());
}

TEST(DragTest, DropsAreCheckedAgainstTheTarget) {
    struct Case {
        const char* picked;
        std::optional<PileRef> target;
        bool accepted;
    };
    const Case cases[] = {
        {"8C", PileRef{PileType::Tableau, 0}, true},   // 8C 7C onto 9S
        {"7C", PileRef{PileType::Tableau, 2}, true},   // onto an empty column
        {"7C", PileRef{PileType::Tableau, 0}, false},  // 7C onto 9S
        {"8C", PileRef{PileType::Tableau, 1}, false},  // back onto its own column
        {"7C", PileRef{PileType::Foundation, 1}, false},
        {"7C", PileRef{PileType::Stock, 0}, false},
        {"7C", std::nullopt, false},
    };
    for (const Case& c : cases) {
        TestBoard t;
        Layout layout;
        layout.columns = {"#3C 9S", "#2D 9C 8C 7C", "", "8D", "8D", "8D", "8D", "8D", "8D", "8D"};
        layout.stocks = {kPacket, "", "", "", ""};
        t.Set(layout);
        const int card = t.CardIn(1, c.picked);
        ASSERT_FALSE(t.board.OnCardBeginDrag(card).empty()) << c.picked;
        EXPECT_EQ(t.board.OnCardEndDrag(c.target), c.accepted) << c.picked;
        EXPECT_TRUE(t.board.DragCards().empty());
        // Each drop plays exactly one of the two sounds, and a refused drop leaves the move
        // counter at 0.
        EXPECT_EQ(Contains(t.host.sounds, "card_wrong"), !c.accepted) << c.picked;
        EXPECT_EQ(Contains(t.host.sounds, "card_move"), c.accepted) << c.picked;
        EXPECT_EQ(t.state.Moves(), c.accepted ? 1 : 0);
    }
}

TEST(TapTest, FaceDownCardsDoNothingAndStockCardsDealWhateverTheSetting) {
    TestBoard t;
    t.host.tapToMove = false;
    Layout layout;
    layout.columns = {"#3C 9S", "8H", "", "", "", "", "", "", "", ""};
    layout.stocks = {kPacket, "", "", "", ""};
    t.Set(layout);
    // 8H could go on 9S, so the setting alone stops this tap. An ignored tap must not start the
    // clock either.
    t.board.OnCardTapped(t.CardIn(1, "8H"));
    EXPECT_EQ(t.state.Moves(), 0);
    EXPECT_FALSE(t.board.IsTimerRunning());

    t.host.tapToMove = true;
    t.board.OnCardTapped(t.CardIn(0, "3C"));
    EXPECT_EQ(t.state.Moves(), 0);
    // Empty columns are also open to 8H, but the tap chooses the 9S it can build on.
    t.board.OnCardTapped(t.CardIn(1, "8H"));
    EXPECT_EQ(t.state.Moves(), 1);
    EXPECT_EQ(t.ColumnText(0), "#3C 9S 8H");
    EXPECT_TRUE(Contains(t.host.sounds, "card_pickup"));
    EXPECT_TRUE(t.board.IsTimerRunning());

    t.host.tapToMove = false;
    t.board.OnCardTapped(t.board.Stocks()[0].GetTopCard()->ID());
    EXPECT_EQ(t.state.Moves(), 2);
    EXPECT_TRUE(t.board.Stocks()[0].IsEmpty());
}

TEST(ExecuteMoveTest, MovesThatCannotBeExecutedAreRefusedAndReported) {
    for (const Move& move :
         {Move(MoveType::TableauToFoundation, 0, 0, 13), Move(MoveType::None, 0, 1, 1),
          Move(MoveType::TableauToTableau, 12, 1, 1), Move(MoveType::TableauToTableau, 0, 10, 1)}) {
        TestBoard t;
        Layout layout;
        // 9S fits on TH, so the None move from 0 to 1 fails only because of its type. Columns run
        // from 0 to 9, which puts 12 and 10 out of range.
        layout.columns = {"9S", "TH", "", "", "", "", "", "", "", ""};
        t.Set(layout);
        t.board.ExecuteMove(move);
        EXPECT_EQ(t.state.Moves(), 0) << move.ToString();
        EXPECT_TRUE(t.state.BoardStates().empty()) << move.ToString();
        // A refused move is reported exactly once and leaves no snapshot, so undo never meets a
        // step that did not happen.
        EXPECT_EQ(t.host.nonFatals.size(), 1u) << move.ToString();
    }
}

TEST(BoardTextTest, ListsFoundationTopsThenTheColumnsRowByRow) {
    TestBoard t;
    Layout layout;
    layout.foundations = {kHearts12 + std::string(" AH"), "", "", "", "", "", "", ""};
    // The face-down 5C is printed like any other card, without the # mark. Columns of unequal
    // length show that gaps are filled with blanks, which keeps 2C under its own column.
    layout.columns = {"#5C KS", "QD", "", "", "", "", "", "", "", "2C"};
    t.Set(layout);
    EXPECT_EQ(
        t.board.ToString(),
        "HH CC DD SS\nAH -- -- -- -- -- -- --\n\n00 01 02 03 04 05 06 07\n-- -- -- -- -- -- -- --\n"
        "5C QD                    2C\n"
        "KS                         ");
}

}  // namespace
}  // namespace quillory::lindrel
