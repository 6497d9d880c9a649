#pragma once

#include <string>

#include "essentials/persistence/PersistentDataHelper.h"

namespace quillory::lindrel {

class GameState;

// The load check of a game mode's record for its game in progress: a game that fails its
// checks (game/SavedGameCheck.h) is replaced by a zero-valued one, so that the player gets a
// new deal, and `dropped` says why for the mode's non-fatal report; the rest of the record is
// kept. A game that passes leaves both untouched.
brackenkit::essentials::LoadCheck DropUnusableGame(GameState& game, std::string& dropped);

}  // namespace quillory::lindrel
