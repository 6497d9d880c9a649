#pragma once

#include <cstdint>

namespace quillory::lindrel {

// Which part of the table a theme dresses.
enum class ThemeCategory : std::int32_t { BG = 0, Front = 1, Back = 2 };

}  // namespace quillory::lindrel
