#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "game/solver/Position.h"

namespace quillory::lindrel::solver {

// How a search values a position: higher is more promising.
struct Weights {
    int completedRun = 2000;
    int hiddenCard = -14;
    int suitedLink = 9;
    int plainLink = -2;
    int brokenLink = -8;
    int emptyColumn = 40;
    int stockDealt = 30;
};
// Bounds of one search. Whichever is reached first ends it.
struct SearchLimits {
    std::uint64_t maxNodes = 4'000'000;  // positions expanded
    double maxMs = 10'000.0;             // wall-clock milliseconds
    Weights weights;
    // When set, the search gives up as soon as it reads true (checked with the clock).
    const std::atomic<bool>* cancel = nullptr;
};

struct SearchResult {
    bool solved = false;
    // True when the search looked at every position it could reach (under its pruning) without
    // finding a win, rather than stopping at a limit.
    bool exhausted = false;
    std::vector<SolverMove> moves;  // from the opening position to the win
    std::uint64_t nodes = 0;        // positions expanded
    double ms = 0.0;
};

// Searches for a win with every card known: a short best-first run, then two searches
// taking turns, each retried wider until a limit is reached: a search by stock phases and a
// beam over move depth (see Search.cpp). All keep a table of position keys, so no position
// is expanded twice within one try, and leave out moves that cannot bring anything new.
SearchResult Search(const Deal& deal, const SearchLimits& limits);

int Evaluate(const Position& position, const Weights& weights);

}  // namespace quillory::lindrel::solver
