#pragma once

#include <string>

#include "engine/sdl/RgbaImage.h"

namespace quillory::testing {

// Compares a drawn picture with the committed image `goldenDir`/`name`.png, channel by channel
// within `tolerance` (rounding differences between builds). When they differ, the drawn picture
// is written to `outputDir`/`name`.actual.png for a look. With LINDREL_UPDATE_GOLDEN=1 the drawn
// picture replaces the committed one and the test is skipped (check it by eye first).
void ExpectMatchesGolden(const engine::RgbaImage& actual, const std::string& goldenDir,
                         const std::string& outputDir, const std::string& name, int tolerance = 8);

}  // namespace quillory::testing
