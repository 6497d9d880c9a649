#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/sdl/PngCodec.h"
#include "engine/sdl/RgbaImage.h"

namespace quillory::lindrel::testing {

// Compares with the committed image under golden/; the drawn image is written next to the test
// binary when they differ. LINDREL_UPDATE_GOLDEN=1 replaces the committed one (after checking
// it by eye).
inline void ExpectMatchesGolden(const engine::RgbaImage& actual, const std::string& name) {
    const std::string goldenPath = std::string(LINDREL_SCREENS_GOLDEN_DIR) + "/" + name + ".png";
    const std::string actualPath =
        std::string(LINDREL_SCREENS_OUTPUT_DIR) + "/" + name + ".actual.png";
    if (const char* update = std::getenv("LINDREL_UPDATE_GOLDEN"); update && *update == '1') {
        ASSERT_TRUE(engine::SavePngFile(actual, goldenPath));
        GTEST_SKIP() << "golden image written to " << goldenPath;
    }
    const auto golden = engine::LoadPngFile(goldenPath);
    bool same = golden && golden->width == actual.width && golden->height == actual.height;
    int worst = 0, differing = 0;
    if (same) {
        constexpr int Tolerance = 8;  // rounding differences between builds
        for (int y = 0; y < actual.height; ++y) {
            for (int x = 0; x < actual.width; ++x) {
                const engine::Pixel a = actual.At(x, y), g = golden->At(x, y);
                const int d = std::max({std::abs(a.r - g.r), std::abs(a.g - g.g),
                                        std::abs(a.b - g.b), std::abs(a.a - g.a)});
                worst = std::max(worst, d);
                if (d > Tolerance) ++differing;
            }
        }
        same = differing == 0;
    }
    if (!same) engine::SavePngFile(actual, actualPath);
    EXPECT_TRUE(same) << (golden ? "" : "no readable golden image at " + goldenPath + "; ")
                      << differing << " pixels differ (worst by " << worst << "); drawn image in "
                      << actualPath;
}

}  // namespace quillory::lindrel::testing
