// Many seeded random games of random legal moves, stock deals, undos, wands,
// hints and taps. After every action the 104 cards are all on the board once,
// the statuses follow the board's rule, and every undo gives back exactly the
// position its snapshot recorded.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "engine/json/Record.h"
#include "game/GameBoard.h"
#include "game/SavedGameCheck.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using testing::LegalMoves;
using testing::LivePiles;

struct GameRun {
    DealSuitType suit;
    std::uint32_t seed;
    bool unrestricted;
};

// What the random games actually did, so that a change which quietly stops
// them from undoing, using wands or filling foundations shows up.
struct Coverage {
    int undos = 0;
    int wands = 0;
    int fills = 0;
    int stockDeals = 0;
};

void PlayRandomGame(const GameRun& run, Coverage& coverage) {
    SCOPED_TRACE("seed " + std::to_string(run.seed) + " suits " +
                 std::to_string(static_cast<int>(run.suit)));
    StandaloneBoard game;
    game.host.unrestricted = run.unrestricted;
    ASSERT_TRUE(game.Start(testing::RandomDeck(run.suit, run.seed), run.suit));
    GameBoard& board = game.board;
    std::mt19937 random(run.seed * 7919u + 1u);
    const auto pick = [&](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };

    for (int step = 0; step < 160 && board.Phase() != GameBoardState::Completed; ++step) {
        ASSERT_EQ(board.Phase(), GameBoardState::Playing) << "step " << step;
        const int action = pick(20);
        std::string what;
        if (action < 10) {
            // A random legal move, often the best hint.
            const auto legal = LegalMoves(board);
            const auto& hints = board.HintMoves();
            if (action < 5 && !hints.empty() && hints.front().Type == MoveType::TableauToTableau) {
                what = "hint move";
                board.ExecuteMove(hints.front());
            } else if (!legal.empty()) {
                what = "move";
                board.ExecuteMove(
                    legal[static_cast<std::size_t>(pick(static_cast<int>(legal.size())))]);
            }
            if (!what.empty()) {
                // The snapshot the move took is the position before it.
                ASSERT_FALSE(game.state.BoardStates().empty());
            }
        } else if (action < 12) {
            what = "stock";
            board.Tick(0.6f);
            board.OnStockClicked();
        } else if (action < 16) {
            what = "undo";
            const auto& history = game.state.BoardStates();
            if (!history.empty()) {
                const std::vector<Pile> expected = history.back()->Piles();
                const int expectedScore = history.back()->Score();
                const Move expectedMove = history.back()->LastMove();
                ASSERT_TRUE(board.RestoreToLastState());
                ASSERT_EQ(LivePiles(board), expected) << "undo at step " << step;
                ASSERT_EQ(board.LastMove(), expectedMove);
                ASSERT_LE(board.Score(), expectedScore);
                ASSERT_EQ(game.state.LastState()->Piles(), expected);
            } else {
                ASSERT_FALSE(board.RestoreToLastState());
            }
        } else if (action < 17) {
            what = "wand";
            board.MagicWand(0.0f);
        } else if (action < 18) {
            what = "hint";
            board.ShowHint(pick(2) == 0);
        } else {
            what = "tap";
            const auto& column = board.Tableaus()[static_cast<std::size_t>(pick(10))];
            if (!column.IsEmpty())
                board.OnCardTapped(
                    column.Cards()[static_cast<std::size_t>(pick(column.GetSize()))].ID());
        }
        if (what != "undo") {
            // Whatever the action left pending runs to its end before the next one.
            board.RunPendingWork();
        }
        ASSERT_FALSE(board.HasPendingWork()) << what << " at step " << step;
        ASSERT_EQ(testing::CheckCardIds(board), "") << what << " at step " << step;
        ASSERT_EQ(testing::CheckStatusInvariant(board), "") << what << " at step " << step << "\n"
                                                            << board.ToString();
        ASSERT_GE(board.Score(), 0);
        if (!game.state.BoardStates().empty()) {
            ASSERT_TRUE(game.state.BoardStates().back()->IsValid());
            // Every snapshot play takes passes the checks a continued game must pass.
            ASSERT_EQ(BoardStateProblem(*game.state.BoardStates().back()), "")
                << what << " at step " << step;
        }
    }
    // And so does the whole record, read back as a continued game would be.
    GameState saved;
    ASSERT_TRUE(engine::json::FromJson(engine::json::ToJson(game.state), saved));
    ASSERT_EQ(GameStateProblem(saved), "");
    coverage.undos += game.state.Undos();
    coverage.wands += game.state.MagicWands();
    for (const auto& slot : board.Foundations()) coverage.fills += slot.IsEmpty() ? 0 : 1;
    for (const auto& packet : board.Stocks()) coverage.stockDeals += packet.IsEmpty() ? 1 : 0;
}

TEST(RandomGamesTest, BoardStaysConsistentThroughRandomPlay) {
    Coverage coverage;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        for (DealSuitType suit : {DealSuitType::One, DealSuitType::Two, DealSuitType::Four}) {
            // The flag is off for every fourth seed, which makes 10 of the 40 seeds and 30 of the
            // 120 games.
            PlayRandomGame(GameRun{suit, seed, seed % 4 != 0}, coverage);
            // A failed ASSERT leaves only the function it is in. Without this line the remaining
            // games would still be played.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    EXPECT_GT(coverage.undos, 0);
    EXPECT_GT(coverage.wands, 0);
    EXPECT_GT(coverage.fills, 0);
    EXPECT_GT(coverage.stockDeals, 0);
    std::printf("random games: %d undos, %d wands, %d suits filled, %d packets dealt\n",
                coverage.undos, coverage.wands, coverage.fills, coverage.stockDeals);
}

// Replaying a whole game by its snapshots: undoing everything returns to the opening position.
TEST(RandomGamesTest, UndoingEveryMoveReturnsToTheOpeningDeal) {
    for (std::uint32_t seed = 100; seed < 110; ++seed) {
        StandaloneBoard game;
        ASSERT_TRUE(game.Start(testing::RandomDeck(DealSuitType::Two, seed), DealSuitType::Two));
        // Holds its own copies of the piles, so later moves do not change it.
        const auto opening = LivePiles(game.board);
        std::mt19937 random(seed);
        for (int i = 0; i < 60; ++i) {
            const auto legal = LegalMoves(game.board);
            // Clicks the stock at steps 8, 17, 26, 35, 44 and 53, and also whenever no move
            // between columns is left.
            if (legal.empty() || i % 9 == 8) {
                game.board.Tick(1.0f);
                game.board.OnStockClicked();
            } else {
                game.board.ExecuteMove(legal[random() % legal.size()]);
            }
            game.board.RunPendingWork();
            if (game.board.Phase() == GameBoardState::Completed) break;
        }
        // Only unfinished games are rewound, so a completed one adds no check for its seed.
        if (game.board.Phase() == GameBoardState::Completed) continue;
        // The call does the work and returns false once no snapshot is left, which ends the loop.
        while (game.board.RestoreToLastState()) {
        }
        EXPECT_EQ(LivePiles(game.board), opening) << "seed " << seed;
        EXPECT_EQ(game.board.Score(), 0);
    }
}

}  // namespace
}  // namespace quillory::lindrel
