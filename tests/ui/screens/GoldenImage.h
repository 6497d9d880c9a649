#pragma once

#include <string>

#include "engine/sdl/RgbaImage.h"
#include "tests/support/GoldenImage.h"

namespace quillory::lindrel::testing {

// Compares with the committed image under the screens' golden/ folder.
inline void ExpectMatchesGolden(const engine::RgbaImage& actual, const std::string& name) {
    quillory::testing::ExpectMatchesGolden(actual, LINDREL_SCREENS_GOLDEN_DIR,
                                           LINDREL_SCREENS_OUTPUT_DIR, name);
}

}  // namespace quillory::lindrel::testing
