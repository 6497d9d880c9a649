#pragma once

// The board's own images for the "game" bundle: highlight, shadow, empty-column marker and the
// stock and foundation areas.

#include <string>
#include <utility>
#include <vector>

#include "tools/themegen/Raster.h"

namespace quillory::lindrel::themegen {

// Sizes, in pixels at the card images' scale (a card is 250 × 350):
//   card_highlight   310 × 410: a glow ring round a card, 30 px of glow each side
//   card_shadow      290 × 390: a soft shadow, the card centred with 20 px each side
//   empty_pile       250 × 350: a faint rounded outline
//   foundation_slot  250 × 350: one slot's outline with a faint fill
//   stock_area       1290 × 390: a faint strip holding five card places side by side
//   foundation_area  2040 × 390: a faint strip as long as eight slots side by side, with no
//                    slots of its own (the board outlines each slot where it puts it)
// The strips are rows; the board turns them a quarter turn in landscape.
// Each entry: the asset name under the folder ("board/card_highlight.png") and its image.
std::vector<std::pair<std::string, Canvas>> DrawBoardArt();

}  // namespace quillory::lindrel::themegen
