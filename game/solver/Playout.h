#pragma once

#include <cstdint>

#include "game/solver/Position.h"

namespace quillory::lindrel::solver {

// How a plain player fares on a deal. The player sees only face-up cards (it knows a column
// has face-down cards, not what they are), never undoes, never looks ahead, and breaks ties
// between equally good moves at random; it deals the stock only when no move helps.
struct PlayoutSummary {
    int tries = 0;
    int wins = 0;
    // Mean share of the game done when a try ended, 0 to 1: completed runs count 13 cards
    // each, face-down cards turned up one each.
    double progress = 0.0;
};

// Plays `tries` games of the deal, try t seeded from `seed` and t, so that a seed always
// gives the same summary.
PlayoutSummary RunPlayouts(const Deal& deal, int tries, std::uint64_t seed);

// One game by the plain player; returns the share of the game done (1 for a win).
double PlayOnce(const Deal& deal, std::uint64_t seed);

}  // namespace quillory::lindrel::solver
