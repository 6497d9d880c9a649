/*
 * Plays games with a simple greedy player and scores how far each one gets. PlayOnce rates the
 * legal tableau moves with Liking and applies the best one that leads to a position not yet met in
 * that game; it turns to the stock when no such move rates 0 or more, and stops when neither is
 * left. RunPlayouts repeats this with a seed per try and averages the shares. Random numbers are
 * drawn in move order, so reordering LegalMoves changes the results for a seed.
 */
#include "game/solver/Playout.h"

#include <unordered_set>
#include <vector>

#include "game/solver/DeckShuffle.h"

namespace quillory::lindrel::solver {
namespace {

constexpr int kMoveCap = 1500;
// Far below a real score: the lowest liking is 1 - 30 = -29, which scales to -464.
constexpr int kNoMove = -1'000'000;

// The player's liking for a tableau move, judged from face-up cards only; kNoMove for a
// move it never makes.
int Liking(const Position& position, SolverMove move) {
    const int size = position.length[move.from];
    const int below = size - move.count - 1;
    const SolverCard bottom = position.At(move.from, size - move.count);
    const bool toEmpty = position.length[move.to] == 0;
    const bool revealsCard = below >= 0 && below < position.down[move.from];
    const bool emptiesColumn = below < 0;
    if (toEmpty && emptiesColumn) return kNoMove;
    int liking = move.count;
    if (below >= 0 && !revealsCard) {
        const SolverCard under = position.At(move.from, below);
        const bool fits = RankOf(under) == RankOf(bottom) + 1;
        if (fits && SuitOf(under) == SuitOf(bottom)) return kNoMove;
        // Cards already resting on the next rank of another suit move only to join their own suit.
        if (fits && (toEmpty || SuitOf(position.Top(move.to)) != SuitOf(bottom))) return kNoMove;
        if (fits) liking += 10;
    }
    if (revealsCard) liking += 60;
    if (emptiesColumn) liking += 40;
    if (toEmpty) {
        liking -= 30;
    } else if (SuitOf(position.Top(move.to)) == SuitOf(bottom)) {
        liking += 25;
    } else {
        liking += 5;
    }
    return liking;
}

double Progress(const Position& start, const Position& end) {
    const int hidden = start.Hidden();
    // With 8 runs of 13 and 44 cards hidden at the start, two finished runs and 20 cards turned up
    // give 46 / 148, about 0.31.
    const int done = end.completed * kRunLength + (hidden - end.Hidden());
    return static_cast<double>(done) / (kSuitRuns * kRunLength + hidden);
}

}  // namespace

double PlayOnce(const Deal& deal, std::uint64_t seed) {
    SplitMix64 random(seed);
    const Position start = Position::Start(deal);
    Position position = start;
    std::unordered_set<std::uint64_t> seen{position.Key()};
    std::vector<SolverMove> moves;
    for (int step = 0; step < kMoveCap && !position.Won(); ++step) {
        LegalMoves(position, moves);
        int bestLiking = kNoMove;
        SolverMove best{};
        for (SolverMove move : moves) {
            if (move.IsStock()) continue;
            int liking = Liking(position, move);
            if (liking == kNoMove) continue;
            // Scaling by 16 leaves room for a random 0 to 15 that settles ties but cannot outweigh
            // one point of liking.
            liking = liking * 16 + static_cast<int>(random.Below(16));
            if (liking <= bestLiking) continue;
            Position next = position;
            next.Apply(deal, move);
            // Refusing seen positions keeps the player from moving cards back and forth until the
            // cap.
            if (seen.count(next.Key())) continue;
            bestLiking = liking;
            best = move;
        }
        // A move to an empty column that turns nothing up does not help; the stock is better.
        if ((bestLiking == kNoMove || bestLiking < 0) && position.CanDeal()) {
            best = SolverMove::Stock();
        } else if (bestLiking == kNoMove) {
            break;
        }
        position.Apply(deal, best);
        seen.insert(position.Key());
    }
    return position.Won() ? 1.0 : Progress(start, position);
}

PlayoutSummary RunPlayouts(const Deal& deal, int tries, std::uint64_t seed) {
    PlayoutSummary summary;
    summary.tries = tries;
    double total = 0.0;
    for (int t = 0; t < tries; ++t) {
        const double share =
            PlayOnce(deal, seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(t));
        if (share >= 1.0) ++summary.wins;
        total += share;
    }
    summary.progress = tries > 0 ? total / tries : 0.0;
    return summary;
}

}  // namespace quillory::lindrel::solver
