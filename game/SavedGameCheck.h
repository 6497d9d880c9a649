#pragma once

#include <string>

namespace quillory::lindrel {

class BoardState;
class GameState;

// The checks a saved game passes before it is continued. A stored game is
// read from a file that may be damaged or edited; every value the board later
// uses as an index, an enumeration or a counter is checked here once, so that
// the board itself can trust it.

// Counters stored in a record (moves, undos, hints, wands, scores) stay below
// this, so that adding to them during a session cannot overflow.
inline constexpr int MaxStoredCount = 1'000'000'000;
// A stored game time, in seconds (about three years of play).
inline constexpr float MaxStoredSeconds = 1.0e8f;

// "" for a snapshot the board can be rebuilt from: all 23 piles, each of a
// known type and id exactly once, the 104 cards with distinct ids 0-103, each
// of a known suit, rank, colour and status, placed in the pile that holds it
// (its pile type, pile id and 1-based index agree), a run length within its
// pile, a known move type and a score in range. Otherwise what is wrong.
std::string BoardStateProblem(const BoardState& state);

// "" for a game record whose enumerations, deal, counters, time and every
// snapshot (the history and the last one) are within range; otherwise what is
// wrong, naming the field.
std::string GameStateProblem(const GameState& state);

}  // namespace quillory::lindrel
