/*
 * Checks what RestoreToLastState gives back and when it refuses, on small laid-out positions and
 * on seeded games. A move puts a snapshot in the history; an undo makes that snapshot the live
 * position, charges five points and drops the entry. The ContinueTest fixture carries a game
 * through JSON into a second board and checks where play resumes. A fill, deal or wand stays
 * unfinished until RunPendingWork is called, so the place of that call decides what a test sees.
 */
#include <gtest/gtest.h>

#include "engine/json/Record.h"
#include "game/GameBoard.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using testing::Layout;
using testing::TestBoard;

// Hearts from king to two, one ace short: moving AH onto this run completes the suit and starts a
// fill.
constexpr const char* kHearts12 = "KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H";
constexpr const char* kSpadesSuit = "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS";

// Copies the live piles in the order a snapshot lists them, foundations, stock packets, then
// columns, so the result can be compared with Piles(). Being copies, they do not follow later
// moves.
std::vector<Pile> LivePiles(const GameBoard& board) {
    std::vector<Pile> piles(board.Foundations());
    piles.insert(piles.end(), board.Stocks().begin(), board.Stocks().end());
    piles.insert(piles.end(), board.Tableaus().begin(), board.Tableaus().end());
    return piles;
}

TEST(UndoTest, UndoingATableauMovePutsTheCardsBackAndCostsFivePoints) {
    struct Case {
        int startScore;
        int afterUndo;
    };
    // The five points come off the score in the snapshot, not the live one: 20 rises to 30 with
    // the move, and the undo gives 20 - 5 = 15. From 3 the result would be -2, so it stops at 0.
    for (const Case& c : {Case{20, 15}, Case{3, 0}}) {
        TestBoard t;
        Layout layout;
        layout.columns = {"#4C 8H", "9S", "", "", "", "", "", "", "", ""};
        t.Set(layout, Move(), c.startScore);
        const auto before = LivePiles(t.board);
        const Move move(MoveType::TableauToTableau, 0, 1, 1);
        t.board.ExecuteMove(move);
        EXPECT_EQ(t.board.Score(), c.startScore + 10);
        ASSERT_TRUE(t.board.RestoreToLastState());
        EXPECT_EQ(LivePiles(t.board), before);
        EXPECT_EQ(t.board.Score(), c.afterUndo);
        EXPECT_EQ(t.state.Undos(), 1);
        // The undo counts as a move as well, so one move and its undo make 2.
        EXPECT_EQ(t.state.Moves(), 2);
        // The snapshot pairs the position before the move with the move itself, so after the undo
        // LastMove names the move just undone and not the empty Move() given to Set.
        EXPECT_EQ(t.board.LastMove(), move);
        EXPECT_EQ(t.host.scoreEvents.back(), ScoreAction::Undo);
        EXPECT_TRUE(t.state.BoardStates().empty());
        EXPECT_FALSE(t.board.HintMoves().empty());
    }
}

TEST(UndoTest, UndoAfterAFillReturnsToThePositionBeforeTheCompletingMove) {
    TestBoard t;
    Layout layout;
    layout.columns = {std::string("#5C ") + kHearts12, "#9D AH", "KC", "", "", "", "", "", "", ""};
    t.Set(layout, Move(), 40);
    const auto before = LivePiles(t.board);
    t.board.ExecuteMove(Move(MoveType::TableauToTableau, 1, 0, 1));
    t.board.RunPendingWork();
    // 130 for the filled suit and 10 for each # card uncovered, 9D and 5C.
    EXPECT_EQ(t.board.Score(), 40 + 150);
    // One undo takes back both the move and the fill, because the fill adds no snapshot of its
    // own. The score becomes 40 - 5 = 35.
    ASSERT_TRUE(t.board.RestoreToLastState());
    EXPECT_EQ(LivePiles(t.board), before);
    EXPECT_TRUE(t.board.Foundations()[0].IsEmpty());
    EXPECT_EQ(t.board.Score(), 35);
}

TEST(UndoTest, RefusedWhileAFlowWorksOrWithNothingToUndo) {
    enum class Situation { EmptyHistory, Dealing, Filling, MagicWand, Completed };
    for (Situation situation : {Situation::EmptyHistory, Situation::Dealing, Situation::Filling,
                                Situation::MagicWand, Situation::Completed}) {
        TestBoard t;
        Layout layout;
        if (situation == Situation::Completed)
            for (int i = 0; i < 7; ++i)
                layout.foundations[static_cast<std::size_t>(i)] = kSpadesSuit;
        layout.columns = {kHearts12, "#3D AH", "#2D 9C", "8C", "", "", "", "", "", ""};
        t.Set(layout);
        switch (situation) {
            case Situation::EmptyHistory:
                break;
            case Situation::Dealing:
                // This move puts an entry in the history first, so the refusal comes from the deal
                // in progress and not from having nothing to undo. The wand case does the same,
                // and the filling case gets its entry from the completing move.
                t.board.ExecuteMove(Move(MoveType::TableauToTableau, 3, 2, 1));
                t.board.DealCards();
                break;
            case Situation::Filling:
                t.board.ExecuteMove(Move(MoveType::TableauToTableau, 1, 0, 1));
                break;
            case Situation::MagicWand:
                t.board.ExecuteMove(Move(MoveType::TableauToTableau, 3, 2, 1));
                t.board.MagicWand(0.0f);
                break;
            case Situation::Completed:
                t.board.ExecuteMove(Move(MoveType::TableauToTableau, 1, 0, 1));
                t.board.RunPendingWork();
                ASSERT_EQ(t.board.Phase(), GameBoardState::Completed);
                break;
        }
        // Taken after the setup, so the checks below see only what the refused undo did.
        const auto before = LivePiles(t.board);
        const std::size_t history = t.state.BoardStates().size();
        EXPECT_FALSE(t.board.RestoreToLastState()) << static_cast<int>(situation);
        EXPECT_EQ(t.state.Undos(), 0);
        EXPECT_EQ(LivePiles(t.board), before);
        EXPECT_EQ(t.state.BoardStates().size(), history);
    }
}

TEST(UndoTest, GameWithAnUndoStillEarnsItsFinishBonus) {
    TestBoard t(DealSuitType::Two);
    Layout layout;
    for (int i = 0; i < 7; ++i) layout.foundations[static_cast<std::size_t>(i)] = kSpadesSuit;
    layout.columns = {kHearts12, "AH", "", "", "", "", "", "", "", ""};
    t.Set(layout);
    t.board.ExecuteMove(Move(MoveType::TableauToTableau, 1, 2, 1));
    // A snapshot stores a score but no suit type, so the restore must change the number and leave
    // the suit type as it was.
    ASSERT_TRUE(t.board.RestoreToLastState());
    EXPECT_EQ(t.state.GetScoring().SuitType(), DealSuitType::Two);
    t.board.ExecuteMove(Move(MoveType::TableauToTableau, 1, 0, 1));
    t.board.RunPendingWork();
    ASSERT_EQ(t.board.Phase(), GameBoardState::Completed);
    // The undo left the score at 0, since it cannot fall below that. The fill then adds 130 and
    // the finish 2000000.
    EXPECT_EQ(t.board.Score(), 130 + 2000000);
}

class ContinueTest : public ::testing::Test {
protected:
    // Plays `moves` hint moves of a seeded deal and returns the saved record's text.
    std::string PlayAndSave(int moves) { return PlayAndSave(m_Game, moves); }
    std::string PlayAndSave(StandaloneBoard& game, int moves) {
        EXPECT_TRUE(game.Start(m_Deck, DealSuitType::Four));
        for (int i = 0; i < moves; ++i) {
            // front() needs a non-empty list, so a new seed or a larger count must still offer a
            // hint before every move.
            game.board.ExecuteMove(game.board.HintMoves().front());
            game.board.RunPendingWork();
            game.board.Tick(1.0f);
        }
        return engine::json::ToJson(game.state);
    }
    // The same record as a file written before the position the player left was kept.
    std::string PlayAndSaveWithoutPosition(int moves) {
        PlayAndSave(moves);
        // The position is removed from a copy, so m_Game keeps its own state for the tests to
        // compare with.
        GameState old = m_Game.state;
        old.SetCurrentState(SnapshotRef());
        return engine::json::ToJson(old);
    }
    // Fills the state from the text first, then hands it to Init, and loads the position last. The
    // reference returned is the board passed in, not a new one.
    StandaloneBoard& Continue(StandaloneBoard& again, const std::string& saved) {
        EXPECT_TRUE(engine::json::FromJson(saved, again.state));
        again.board.Init(again.state);
        EXPECT_TRUE(again.board.CreateCardsFromDeck(m_Deck, false));
        again.board.LoadGameState(again.state);
        return again;
    }

    std::string m_Deck = testing::RandomDeck(DealSuitType::Four, 21);
    StandaloneBoard m_Game;
};

// Without the position the player left, the newest snapshot is used. After one move that is the
// opening, so the move is gone from the board, though Moves still says 1 and the history still has
// one entry.
TEST_F(ContinueTest, OldRecordSavedAfterOneMoveContinuesAtTheOpeningPosition) {
    const std::string saved = PlayAndSaveWithoutPosition(1);
    const auto opening = m_Game.state.BoardStates().front()->Piles();

    StandaloneBoard again;
    ASSERT_TRUE(engine::json::FromJson(saved, again.state));
    again.board.Init(again.state);
    ASSERT_TRUE(again.board.CreateCardsFromDeck(m_Deck, false));
    again.board.LoadGameState(again.state);
    EXPECT_EQ(LivePiles(again.board), opening);
    EXPECT_EQ(again.state.BoardStates().size(), 1u);
    EXPECT_EQ(again.state.LastState(), nullptr);
    EXPECT_EQ(again.state.Moves(), 1);
    EXPECT_TRUE(again.host.scoreEvents.empty());
    EXPECT_EQ(again.state.GetScoring().SuitType(), DealSuitType::Four);
    EXPECT_FALSE(again.board.HintMoves().empty());
}

TEST_F(ContinueTest, OldLongerRecordContinuesBeforeItsLastMove) {
    const std::string saved = PlayAndSaveWithoutPosition(3);
    const auto& history = m_Game.state.BoardStates();
    ASSERT_EQ(history.size(), 3u);
    // history[2] was taken before the third move. Continuing makes it the live position and takes
    // it out of the history, which leaves two entries with history[1] as the newest.
    const auto beforeLast = history[2]->Piles();
    const std::string olderId = history[1]->ID();

    StandaloneBoard again;
    ASSERT_TRUE(engine::json::FromJson(saved, again.state));
    again.board.Init(again.state);
    // CreateCardsFromDeck is not called here: the load alone has to supply the cards, which
    // CheckCardIds confirms.
    again.board.LoadGameState(again.state);
    EXPECT_EQ(LivePiles(again.board), beforeLast);
    EXPECT_EQ(again.state.BoardStates().size(), 2u);
    ASSERT_NE(again.state.LastState(), nullptr);
    EXPECT_EQ(again.state.LastState()->ID(), olderId);
    EXPECT_EQ(again.board.LastMove(), history[2]->LastMove());
    EXPECT_EQ(testing::CheckCardIds(again.board), "");
}

TEST_F(ContinueTest, ContinuesAtThePositionLeftWithScoreCountersAndTheWholeHistory) {
    for (int moves : {1, 3, 13}) {
        SCOPED_TRACE(moves);
        StandaloneBoard left;
        const std::string saved = PlayAndSave(left, moves);
        StandaloneBoard again;
        Continue(again, saved);
        EXPECT_EQ(LivePiles(again.board), LivePiles(left.board));
        EXPECT_EQ(again.board.Score(), left.board.Score());
        EXPECT_EQ(again.board.LastMove(), left.board.LastMove());
        EXPECT_EQ(again.state.Moves(), moves);
        ASSERT_EQ(again.state.BoardStates().size(), static_cast<std::size_t>(moves));
        for (std::size_t i = 0; i < again.state.BoardStates().size(); ++i)
            EXPECT_EQ(*again.state.BoardStates()[i], *left.state.BoardStates()[i]) << i;
        ASSERT_NE(again.state.LastState(), nullptr);
        EXPECT_EQ(again.state.LastState()->ID(), left.state.LastState()->ID());
        EXPECT_TRUE(again.host.scoreEvents.empty());
        EXPECT_EQ(testing::CheckCardIds(again.board), "");

        // The same undo from here as in the game that was left.
        ASSERT_TRUE(again.board.RestoreToLastState());
        // Undoing on both boards shows that the loaded history can be played from, beyond being
        // equal in content.
        ASSERT_TRUE(left.board.RestoreToLastState());
        EXPECT_EQ(LivePiles(again.board), LivePiles(left.board));
        EXPECT_EQ(again.board.Score(), left.board.Score());
    }
}

TEST_F(ContinueTest, AnUndoIsSavedWithThePositionItGaveBack) {
    PlayAndSave(4);
    // Read after the four moves, so the difference below is the one save made by the undo.
    const int savesBefore = m_Game.host.saves;
    ASSERT_TRUE(m_Game.board.RestoreToLastState());
    EXPECT_EQ(m_Game.host.saves, savesBefore + 1);
    StandaloneBoard again;
    Continue(again, engine::json::ToJson(m_Game.state));
    EXPECT_EQ(LivePiles(again.board), LivePiles(m_Game.board));
    EXPECT_EQ(again.state.Undos(), 1);
    EXPECT_EQ(again.state.BoardStates().size(), 3u);
}

TEST(UndoTest, DamagedHistoryEntryIsDroppedWithoutTouchingTheBoard) {
    TestBoard t;
    Layout layout;
    layout.columns = {"#4C 8H", "9S", "", "", "", "", "", "", "", ""};
    t.Set(layout);
    t.board.ExecuteMove(Move(MoveType::TableauToTableau, 0, 1, 1));
    const auto after = LivePiles(t.board);
    // A null on top of the history makes the first undo return false, drop that entry and report
    // one non-fatal. The second call reaches the real snapshot under it, so false does not mean
    // that the history is empty.
    t.state.BoardStates().push_back(nullptr);
    EXPECT_FALSE(t.board.RestoreToLastState());
    EXPECT_EQ(LivePiles(t.board), after);
    EXPECT_EQ(t.state.BoardStates().size(), 1u);
    EXPECT_EQ(t.host.nonFatals.size(), 1u);
    EXPECT_TRUE(t.board.RestoreToLastState());
}

TEST_F(ContinueTest, RestrictedStockDealContinuesAfterTheDeal) {
    // In this mode a stock deal empties the undo history, so the position after the deal can be
    // restored only from the current state in the record.
    m_Game.host.unrestricted = false;
    PlayAndSave(2);
    m_Game.board.Tick(1.0f);
    m_Game.board.OnStockClicked();
    ASSERT_TRUE(m_Game.state.BoardStates().empty());
    const auto afterDeal = LivePiles(m_Game.board);
    const std::string saved = engine::json::ToJson(m_Game.state);

    StandaloneBoard again;
    ASSERT_TRUE(engine::json::FromJson(saved, again.state));
    again.board.Init(again.state);
    again.board.LoadGameState(again.state);
    EXPECT_EQ(LivePiles(again.board), afterDeal);
    EXPECT_TRUE(again.state.BoardStates().empty());
    // The newest snapshot is the one the deal took, as it was when the game was left.
    ASSERT_NE(again.state.LastState(), nullptr);
    EXPECT_EQ(*again.state.LastState(), *m_Game.state.LastState());
}

// Reset clears what play changes and keeps what identifies the deal: id, type, suit count,
// difficulty and time stamp. The counters are set to non-zero values first, so that zeros
// afterwards prove the clearing.
TEST(GameStateTest, ResetReplaysTheSameDealFromTheStart) {
    GameState state(42, DealType::Daily, DealSuitType::Two, 3);
    state.SetTimeStamp(99);
    state.GetScoring().ChangeScore(ScoreAction::ToFoundation);
    state.SetMoves(8);
    state.SetUndos(2);
    state.SetHints(1);
    state.SetMagicWands(1);
    state.SetMagicWandsGained(1);
    state.SetMagicWandsRemaining(4);
    state.SetGameTime(30.0f);
    state.BoardStates().push_back(std::make_shared<BoardState>());
    state.SetLastState(SnapshotRef(state.BoardStates().back()));
    state.Reset();
    EXPECT_EQ(state.GetScoring().Score(), 0);
    EXPECT_EQ(state.GetScoring().SuitType(), DealSuitType::Two);
    EXPECT_TRUE(state.BoardStates().empty());
    EXPECT_EQ(state.LastState(), nullptr);
    EXPECT_EQ(state.Moves() + state.Undos() + state.Hints() + state.MagicWands() +
                  state.MagicWandsGained() + state.MagicWandsRemaining(),
              0);
    EXPECT_EQ(state.GameTime(), 0.0f);
    EXPECT_EQ(state.Progress(), GameProgressState::Playing);
    EXPECT_EQ(state.State(), GameBoardState::Playing);
    EXPECT_EQ(state.DealID(), 42);
    EXPECT_EQ(state.GetDealType(), DealType::Daily);
    EXPECT_EQ(state.Difficulty(), 3);
    EXPECT_EQ(state.TimeStamp(), 99);
}

TEST(SetBoardStateTest, SnapshotBecomesTheLivePositionWithAFreshHistory) {
    TestBoard t;
    Layout layout;
    layout.columns = {"#4C 8H", "9S", "", "", "", "", "", "", "", ""};
    t.Set(layout, Move(MoveType::TableauToTableau, 3, 4, 2), 77);
    EXPECT_EQ(t.board.LastMove(), Move(MoveType::TableauToTableau, 3, 4, 2));
    EXPECT_EQ(t.board.Score(), 77);
    EXPECT_EQ(t.board.Phase(), GameBoardState::Playing);
    EXPECT_TRUE(t.state.BoardStates().empty());
    EXPECT_EQ(t.state.LastState(), nullptr);
    // Both calls must agree as soon as the position is set, with no move or tick needed first.
    EXPECT_EQ(t.board.HintMoves(), t.board.GetHintMoves());
    EXPECT_FALSE(t.board.HintMoves().empty());
}

}  // namespace
}  // namespace quillory::lindrel
