// A long undo history keeps the piles a move did not touch as one object shared by the
// snapshots around it. Sharing must never let one snapshot's position leak into another's:
// each undo gives back exactly the board its snapshot was taken of, compared here with a full
// copy of the board made before every move, through the live history and through one read
// back from its stored form.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/json/Record.h"
#include "game/GameBoard.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using testing::LegalMoves;
using testing::LivePiles;

namespace json = engine::json;

constexpr int kMoves = 3000;

// The board as it stood before one move, held as full copies.
struct Position {
    std::vector<Pile> piles;
    int score = 0;
};

// Plays random legal moves (and a stock deal now and then) until the history holds kMoves
// snapshots; the positions before each move, oldest first.
std::vector<Position> PlayLongGame(StandaloneBoard& game, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<Position> before;
    GameBoard& board = game.board;
    while (static_cast<int>(game.state.BoardStates().size()) < kMoves) {
        if (board.Phase() != GameBoardState::Playing) break;
        const auto legal = LegalMoves(board);
        const bool stockLeft = std::any_of(board.Stocks().begin(), board.Stocks().end(),
                                           [](const Pile& p) { return !p.IsEmpty(); });
        const bool deal = stockLeft && (legal.empty() || random() % 40 == 0);
        if (!deal && legal.empty()) break;
        Position position{LivePiles(board), board.Score()};
        const std::size_t historyBefore = game.state.BoardStates().size();
        if (deal) {
            board.Tick(1.0f);
            board.OnStockClicked();
        } else {
            board.ExecuteMove(legal[random() % legal.size()]);
        }
        board.RunPendingWork();
        if (game.state.BoardStates().size() == historyBefore + 1)
            before.push_back(std::move(position));
    }
    return before;
}

// Every pile equal to the one in the same slot of the snapshot before is that very object.
void ExpectUnchangedPilesShared(const GameState& state) {
    const auto& history = state.BoardStates();
    for (std::size_t i = 1; i < history.size(); ++i) {
        const auto& was = history[i - 1]->SharedPiles();
        const auto& now = history[i]->SharedPiles();
        ASSERT_EQ(was.size(), now.size());
        for (std::size_t slot = 0; slot < now.size(); ++slot)
            if (*was[slot] == *now[slot]) {
                ASSERT_EQ(was[slot], now[slot]) << "snapshot " << i << " slot " << slot;
            }
    }
}

void UndoAllAndCompare(StandaloneBoard& game, const std::vector<Position>& before) {
    for (std::size_t i = before.size(); i-- > 0;) {
        ASSERT_TRUE(game.board.RestoreToLastState()) << "undo of move " << i;
        ASSERT_EQ(LivePiles(game.board), before[i].piles) << "undo of move " << i;
        ASSERT_EQ(game.state.LastState()->Piles(), before[i].piles) << "undo of move " << i;
    }
    EXPECT_TRUE(game.state.BoardStates().empty());
}

TEST(LongHistoryTest, UndoThroughThousandsOfMovesGivesBackEveryEarlierBoard) {
    for (const DealSuitType suit : {DealSuitType::One, DealSuitType::Four}) {
        SCOPED_TRACE("suits " + std::to_string(static_cast<int>(suit)));
        StandaloneBoard game;
        game.host.unrestricted = true;
        ASSERT_TRUE(game.Start(testing::RandomDeck(suit, 343), suit));
        const std::vector<Position> before = PlayLongGame(game, 343u + static_cast<int>(suit));
        ASSERT_EQ(before.size(), static_cast<std::size_t>(kMoves));
        for (std::size_t i = 0; i < before.size(); i += 97)
            ASSERT_EQ(game.state.BoardStates()[i]->Score(), before[i].score);
        ExpectUnchangedPilesShared(game.state);
        UndoAllAndCompare(game, before);
    }
}

TEST(LongHistoryTest, AHistoryReadBackSharesItsPilesAndUndoesExactly) {
    StandaloneBoard game;
    game.host.unrestricted = true;
    ASSERT_TRUE(game.Start(testing::RandomDeck(DealSuitType::Two, 7), DealSuitType::Two));
    const std::vector<Position> before = PlayLongGame(game, 7u);
    ASSERT_EQ(before.size(), static_cast<std::size_t>(kMoves));
    const std::string text = json::ToJson(game.state);

    StandaloneBoard continued;
    ASSERT_TRUE(json::FromJson(text, continued.state));
    // Sharing changes nothing that is written: the record reads back to the same text.
    EXPECT_EQ(json::ToJson(continued.state), text);
    ExpectUnchangedPilesShared(continued.state);
    continued.board.Init(continued.state);
    continued.board.LoadGameState(continued.state);
    EXPECT_EQ(LivePiles(continued.board), LivePiles(game.board));
    UndoAllAndCompare(continued, before);
}

}  // namespace
}  // namespace quillory::lindrel
