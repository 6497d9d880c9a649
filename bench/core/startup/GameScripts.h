#pragma once

#include <string>
#include <vector>

namespace quillory::lindrel::bench {

// One player move of a scripted game, as the headless protocol writes it ("move F T N" or
// "deal"), with what it sets off on the board.
struct ScriptedMove {
    std::string Command;
    bool IsStockDeal = false;
    // The move completes a run, which then flies to the foundation (about a second).
    bool FillsFoundation = false;
};

// The first game of a new player (deal 343, one suit) made exactly `totalMoves` long: the stored
// winning moves, with one card carried to an empty column and back as often as needed at the
// first point where that can be done. With `win`, the rest of the winning moves follow and the
// last move wins the game (`totalMoves` must then leave an even number of extra moves); without
// it the game stops after `totalMoves` moves, still in play. Empty, with `error` set, when the
// authored deal files do not read or the game cannot be made that long.
std::vector<ScriptedMove> StretchedFirstGame(int totalMoves, bool win, std::string* error);

// The script lines that play `moves` at a player's pace: each move is followed by `run`
// for `secondsPerMove`, or for as long as its foundation fill or stock interval needs when
// that is longer.
std::vector<std::string> PacedScript(const std::vector<ScriptedMove>& moves, double secondsPerMove);

}  // namespace quillory::lindrel::bench
