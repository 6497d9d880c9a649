#pragma once

// A PNG writer tuned for the generator's volume of output: rows filtered per row by the smallest
// sum of absolute differences (the usual heuristic), deflated at a chosen zlib level, and opaque
// images stored without their alpha channel. The result is an ordinary PNG any decoder reads.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/RgbaImage.h"

namespace quillory::lindrel::themegen {

// zlib level 1 (fastest) to 9 (smallest); empty when the image is empty.
std::vector<std::uint8_t> EncodePngFast(const engine::RgbaImage& image, int level = 6);
bool SavePngFast(const engine::RgbaImage& image, const std::string& path, int level = 6);

}  // namespace quillory::lindrel::themegen
