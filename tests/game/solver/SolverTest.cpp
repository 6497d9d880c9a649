/*
 * Runs the solver on seeded decks and checks its answers from outside: a move list counts as a
 * proof only if ReplayWins accepts it for the same deck and suit count. The first tests cover
 * solved, unreadable, limited and cancelled searches. The fixture then solves one deal, and the
 * last test spoils that proof in several ways which the replay must reject with a reason.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "game/solver/DeckShuffle.h"
#include "game/solver/Solver.h"

namespace quillory::lindrel::solver {
namespace {

// The first number caps the positions searched, as StopsAtTheNodeLimit shows with 100. The cancel
// pointer is not given here, so a test that needs it sets it on a copy.
const SolverLimits kTestLimits{2'000'000, 20'000.0};

TEST(SolveTest, ProvesSeededDealsAndTheProofWinsOnTheBoard) {
    struct Case {
        int suits;
        std::uint64_t seed;
    };
    const Case cases[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {4, 26}};
    for (const Case& c : cases) {
        const std::string deck = ShuffledDeck(c.suits, c.seed);
        const auto suits = static_cast<DealSuitType>(c.suits);
        const SolveResult result = Solve(deck, suits, kTestLimits);
        // The checks below only mean something for a solved deal, so an unsolved one ends the
        // whole test and later cases do not run.
        ASSERT_TRUE(result.solved)
            << c.suits << " suits, seed " << c.seed << ": " << result.failure;
        EXPECT_FALSE(result.replayRejected);
        EXPECT_GT(result.nodes, 0u);
        std::string why;
        EXPECT_TRUE(ReplayWins(deck, suits, result.moves, &why)) << why;
        for (const Move& move : result.moves) {
            // A proof holds two kinds of move only, and a stock deal has one fixed spelling, which
            // the replay tests reuse when they insert deals.
            const bool stock = move.Type == MoveType::StockToTableau;
            EXPECT_TRUE(stock || move.Type == MoveType::TableauToTableau);
            if (stock) {
                EXPECT_EQ(move, Move(MoveType::StockToTableau, 0, 0, 1));
            }
        }
    }
}

TEST(SolveTest, UnreadableDeckIsNotSolved) {
    const SolveResult result = Solve("1-2*3-4", DealSuitType::One, kTestLimits);
    EXPECT_FALSE(result.solved);
    EXPECT_FALSE(result.failure.empty());
    EXPECT_TRUE(result.moves.empty());
}

TEST(SolveTest, StopsAtTheNodeLimit) {
    // This four-suit deal needs far more than a hundred positions.
    const SolveResult result = Solve(ShuffledDeck(4, 32), DealSuitType::Four, {100, 20'000.0});
    EXPECT_FALSE(result.solved);
    // The limit is inclusive: 100 counted nodes pass, 101 do not.
    EXPECT_LE(result.nodes, 100u);
}

TEST(SolveTest, GivesUpWhenCancelled) {
    // The flag is set before Solve starts, so the search must notice it early: under 1000 nodes,
    // although the limits allow 2'000'000. The limits hold only its address, so the flag has to
    // outlive the call.
    std::atomic<bool> cancel{true};
    SolverLimits limits = kTestLimits;
    limits.cancel = &cancel;
    const SolveResult result = Solve(ShuffledDeck(4, 32), DealSuitType::Four, limits);
    EXPECT_FALSE(result.solved);
    EXPECT_LT(result.nodes, 1000u);
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        deck = ShuffledDeck(1, 5);
        const SolveResult result = Solve(deck, DealSuitType::One, kTestLimits);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests never edit the
        // moves of an unsolved deal.
        ASSERT_TRUE(result.solved);
        proof = result.moves;
    }
    std::string deck;
    std::vector<Move> proof;
};

TEST_F(ReplayTest, RejectsProofsThatDoNotWin) {
    std::vector<Move> shortened(proof.begin(), proof.end() - 1);
    std::vector<Move> sixDeals = proof;
    // The deals go in front, so the replay must run out of packets before it reaches the solver's
    // own moves.
    for (int i = 0; i < 6; ++i)
        sixDeals.insert(sixDeals.begin(), Move(MoveType::StockToTableau, 0, 0, 1));
    std::vector<Move> illegal = proof;
    illegal.insert(illegal.begin(), Move(MoveType::TableauToTableau, 0, 0, 1));
    std::vector<Move> tooMany = proof;
    tooMany.insert(tooMany.begin(), Move(MoveType::TableauToTableau, 0, 1, 13));
    std::vector<Move> foundation = proof;
    foundation.insert(foundation.begin(), Move(MoveType::TableauToFoundation, 0, 0, 1));
    std::vector<Move> afterWin = proof;
    afterWin.push_back(Move(MoveType::StockToTableau, 0, 0, 1));
    const struct {
        const char* what;
        const std::vector<Move>& moves;
    } cases[] = {
        {"last move missing", shortened},
        {"more stock deals than packets", sixDeals},
        {"a move onto its own column", illegal},
        {"more cards than the run holds", tooMany},
        {"a move the player never makes", foundation},
        {"a move after the win", afterWin},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(ReplayWins(deck, DealSuitType::One, c.moves, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // The unchanged proof still wins, which ties the rejections above to the edits. It also shows
    // that the reason argument may be left out.
    EXPECT_TRUE(ReplayWins(deck, DealSuitType::One, proof));
    EXPECT_FALSE(ReplayWins("not a deck", DealSuitType::One, proof));
}

}  // namespace
}  // namespace quillory::lindrel::solver
