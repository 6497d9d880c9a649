#pragma once

// The four suit symbols, drawn from our own outlines.

#include "game/Enums.h"
#include "tools/themegen/Raster.h"

namespace quillory::lindrel::themegen {

// The suit's symbol with its centre at (cx, cy) and the given full height in pixels; hearts,
// spades and clubs are about as wide as they are high, the diamond four fifths of that.
// `upsideDown` turns it half a turn, as on the lower half of a card.
Mask SuitMask(CardSuit suit, float cx, float cy, float height, bool upsideDown = false);

}  // namespace quillory::lindrel::themegen
