/*
 * Swaps a saved game that fails its check for an empty one and reports the record as repaired.
 */
#include "core/records/SavedGameOnLoad.h"

#include "game/GameState.h"
#include "game/SavedGameCheck.h"

namespace quillory::lindrel {

brackenkit::essentials::LoadCheck DropUnusableGame(GameState& game, std::string& dropped) {
    const std::string problem = GameStateProblem(game);
    if (problem.empty()) return brackenkit::essentials::LoadCheck::Whole();
    // Must follow the check, because the reset erases the state that `problem` describes.
    game = GameState();
    dropped = "The saved game cannot be continued and a new one is dealt: " + problem;
    return brackenkit::essentials::LoadCheck::Repaired(dropped);
}

}  // namespace quillory::lindrel
