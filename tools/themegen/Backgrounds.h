#pragma once

// Table backgrounds: soft, low-contrast felt, wood and gradient tables with a vignette.

#include <string>

#include "tools/themegen/Raster.h"

namespace quillory::lindrel::themegen {

inline constexpr int kBackgroundLong = 1920;
inline constexpr int kBackgroundShort = 1080;

// The background of the id ("bg_1", ...) at the given size: portrait images are
// kBackgroundShort × kBackgroundLong, landscape ones the other way round. The same id gives the
// same table in both, its texture laid out for the orientation.
Canvas DrawBackground(const std::string& id, int width, int height);

}  // namespace quillory::lindrel::themegen
