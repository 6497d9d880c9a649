#pragma once

#include <string>
#include <string_view>

#include "game/GameState.h"

namespace quillory::lindrel {

// What changed in a game record between two saves, as a small JSON text: the counters, how
// much of the undo history stayed, the snapshots added, the newest snapshot and the position
// left. A snapshot or position is written as the piles that differ from the one before it
// (the previous position, or the snapshot written just before in the same text), each as the
// number of bottom cards it keeps and the cards above them, so a move costs a few cards
// whatever the length of the history.
//
// Both functions see the history as a list that only grows or shrinks at its end, which is how
// the board keeps it; `after` may also have dropped all of it.

// The change from `before` to `after` (two records of the same deal).
std::string DescribeChange(const GameState& before, const GameState& after);
// Applies a text of DescribeChange to the `before` it was made from, giving `after`. False,
// with `state` unspecified, when the text does not read or does not fit the record.
bool ApplyChange(GameState& state, std::string_view change);

}  // namespace quillory::lindrel
