#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/Enums.h"
#include "game/Move.h"

namespace quillory::lindrel::solver {

// Bounds of one solve; whichever is reached first ends it.
struct SolverLimits {
    std::uint64_t maxNodes = 4'000'000;  // positions expanded
    double maxMs = 10'000.0;             // wall-clock milliseconds
    // When set, the solve gives up soon after it reads true.
    const std::atomic<bool>* cancel = nullptr;
};

struct SolveResult {
    // True only when the move list, replayed through a real GameBoard, wins the game.
    bool solved = false;
    // The player's moves from the opening deal to the win: TableauToTableau drags and stock
    // deals (StockToTableau, From 0, To 0, Size 1). Completed runs leave by themselves.
    std::vector<Move> moves;
    std::uint64_t nodes = 0;  // positions the search expanded
    double ms = 0.0;          // wall-clock time of the search and the replay
    // Set when the search claimed a win that the board did not confirm; a fault of the
    // solver's model, never expected. `failure` then says which move went wrong.
    bool replayRejected = false;
    std::string failure;
};

// Solves a deal with every card known, face-down ones included. `deck` is a deck string
// (tokens "rank-suit" joined by '*'); `suits` is the deal's suit count, used by the replay.
// An unreadable deck gives solved = false with `failure` set.
SolveResult Solve(std::string_view deck, DealSuitType suits, const SolverLimits& limits = {});

// Plays `moves` on a fresh GameBoard dealt from `deck`, checking each for legality first,
// and running the foundation fills each move sets off. True when the board is completed
// after the last move; otherwise false with the reason in `why` (when given).
bool ReplayWins(std::string_view deck, DealSuitType suits, const std::vector<Move>& moves,
                std::string* why = nullptr);

}  // namespace quillory::lindrel::solver
