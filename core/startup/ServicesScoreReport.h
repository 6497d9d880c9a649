#pragma once

#include <functional>

namespace quillory::lindrel {

class GameState;

// The store's score report as a game-services request: a ReportScoreService for the game and
// its outcome, sent through the game-services tracker; its answer is not used.
std::function<void(const GameState& gameState, bool success)> ServicesScoreReport();

}  // namespace quillory::lindrel
