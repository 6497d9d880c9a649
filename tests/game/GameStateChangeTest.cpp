#include <gtest/gtest.h>

#include <random>

#include "engine/json/Record.h"
#include "game/GameBoard.h"
#include "game/GameStateChange.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

std::vector<Move> LegalMoves(const GameBoard& board) {
    std::vector<Move> moves;
    for (const auto& from : board.Tableaus())
        for (const auto& to : board.Tableaus())
            for (int n = 1; n <= from.SortedSize(); ++n)
                if (from.CanMove(to, n))
                    moves.emplace_back(MoveType::TableauToTableau, from.ID(), to.ID(), n);
    return moves;
}

// Random play (moves, undos, stock deals, with the stock's undo barred or not): after every
// step the change from the record before to the record after, applied to a copy of the record
// before, gives the record after, field for field.
TEST(GameStateChange, EveryStepOfRandomGamesIsRebuiltExactlyFromItsChange) {
    for (bool unrestricted : {true, false}) {
        for (std::uint32_t seed : {3u, 11u}) {
            SCOPED_TRACE(::testing::Message()
                         << "seed " << seed << " unrestricted " << unrestricted);
            StandaloneBoard game;
            game.host.unrestricted = unrestricted;
            ASSERT_TRUE(
                game.Start(testing::RandomDeck(DealSuitType::Two, seed), DealSuitType::Two));
            std::mt19937 random(seed);
            GameState before = game.state;
            for (int step = 0; step < 300; ++step) {
                const auto legal = LegalMoves(game.board);
                const unsigned pick = random() % 10;
                if (pick == 0 && !game.state.BoardStates().empty()) {
                    game.board.RestoreToLastState();
                } else if ((pick == 1 || legal.empty()) && !game.board.Stocks()[4].IsEmpty()) {
                    game.board.Tick(1.0f);
                    game.board.OnStockClicked();
                } else if (!legal.empty()) {
                    game.board.ExecuteMove(legal[random() % legal.size()]);
                } else {
                    break;
                }
                game.board.RunPendingWork();
                game.state.SetHints(step % 7);
                const std::string change = DescribeChange(before, game.state);
                ASSERT_FALSE(change.empty()) << step;
                GameState rebuilt = before;
                ASSERT_TRUE(ApplyChange(rebuilt, change)) << step;
                ASSERT_EQ(engine::json::ToJson(rebuilt), engine::json::ToJson(game.state))
                    << "step " << step;
                // Once the record holds a position, a step's change holds the cards it moved,
                // not the board.
                if (step > 0) {
                    EXPECT_LT(change.size(), 8000u) << step;
                }
                before = game.state;
            }
        }
    }
}

TEST(GameStateChange, ATextThatDoesNotFitItsRecordIsRefused) {
    // Not JSON; more history kept than the record has; a newest snapshot named as the
    // history's newest in a record without history; a pile keeping cards its base lacks.
    for (const char* text :
         {"{", R"({"kept":5})", R"({"kept":0,"last":1})",
          R"({"kept":0,"added":[{"i":"a","n":23,"d":[{"s":3,"k":4,"p":{}}]}]})"}) {
        GameState target;
        EXPECT_FALSE(ApplyChange(target, text)) << text;
    }
}

}  // namespace
}  // namespace quillory::lindrel
