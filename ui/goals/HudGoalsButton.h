#pragma once

#include "interface/layer/Element.h"

namespace quillory::lindrel {

// Where the HUD puts its goals button on a screen of `screenPixels` (portrait when it is at
// least as tall as wide), as the HUD's own layout places it: world pixels, origin bottom-left,
// laid out left to right (a mirrored canvas mirrors it with everything else). Read from the
// layout itself, so whatever points at the button follows a change of the HUD.
ui::Rect HudGoalsButtonRect(ui::Vec2 screenPixels);

}  // namespace quillory::lindrel
