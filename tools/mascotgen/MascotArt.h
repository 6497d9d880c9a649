#pragma once

// The mascot's parts and the celebration's sprites, drawn from code by the theme generator's
// rasterizer. Sizes follow the rig (effects/art/MascotRig.h) at its art scale.

#include <string>
#include <utility>
#include <vector>

#include "engine/sdl/RgbaImage.h"

namespace quillory::lindrel::mascotgen {

// The image of the rig part `name` ("Body", "Crown", ...); empty for an unknown name.
engine::RgbaImage DrawPart(const std::string& name);

// Every image of the "mascot" bundle with its asset name: the rig's parts, then the
// celebration's card face and back, star, confetti piece and glow.
std::vector<std::pair<std::string, engine::RgbaImage>> DrawAll();

}  // namespace quillory::lindrel::mascotgen
