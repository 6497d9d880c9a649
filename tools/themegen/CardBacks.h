#pragma once

// Card backs: a patterned panel inside a light margin, one design per back theme id.

#include <string>

#include "tools/themegen/Raster.h"

namespace quillory::lindrel::themegen {

// The back of the id ("bc_25", ...), kCardWidth × kCardHeight with rounded corners. Ids outside
// the catalogue still get a back, picked from their characters.
Canvas DrawBack(const std::string& id);

}  // namespace quillory::lindrel::themegen
