/*
 * Compares a picture with its stored PNG by the largest channel difference of each pixel, and
 * leaves the drawn picture on disk when the check fails.
 */
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/sdl/PngCodec.h"

namespace quillory::testing {

void ExpectMatchesGolden(const engine::RgbaImage& actual, const std::string& goldenDir,
                         const std::string& outputDir, const std::string& name, int tolerance) {
    const std::string goldenPath = goldenDir + "/" + name + ".png";
    const std::string actualPath = outputDir + "/" + name + ".actual.png";
    // The value must begin with 1. Both macros in this branch return from this function only, so a
    // caller that checks several pictures carries on after the first is written.
    if (const char* update = std::getenv("LINDREL_UPDATE_GOLDEN"); update && *update == '1') {
        ASSERT_TRUE(engine::SavePngFile(actual, goldenPath));
        GTEST_SKIP() << "golden image written to " << goldenPath;
    }
    const auto golden = engine::LoadPngFile(goldenPath);
    // If the golden image is unreadable or has another size, the loop is skipped and the failure
    // reports 0 differing pixels.
    bool same = golden && golden->width == actual.width && golden->height == actual.height;
    int worst = 0, differing = 0;
    if (same) {
        for (int y = 0; y < actual.height; ++y) {
            for (int x = 0; x < actual.width; ++x) {
                const engine::Pixel a = actual.At(x, y), g = golden->At(x, y);
                // Channel differences of 3, 9, 0 and 0 give 9, which exceeds the default tolerance
                // of 8.
                const int d = std::max({std::abs(a.r - g.r), std::abs(a.g - g.g),
                                        std::abs(a.b - g.b), std::abs(a.a - g.a)});
                worst = std::max(worst, d);
                if (d > tolerance) ++differing;
            }
        }
        same = differing == 0;
    }
    if (!same) engine::SavePngFile(actual, actualPath);
    EXPECT_TRUE(same) << (golden ? "" : "no readable golden image at " + goldenPath + "; ")
                      << differing << " pixels differ (worst by " << worst << "); drawn image in "
                      << actualPath;
}

}  // namespace quillory::testing
