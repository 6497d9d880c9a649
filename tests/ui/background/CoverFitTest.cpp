/*
 * Checks CoverFit against a table of image and area sizes: the image is scaled by one factor, the
 * larger of the two side ratios, so it fills the area and may overhang it on one axis.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/background/CoverFit.h"

namespace quillory::lindrel {
namespace {

TEST(CoverFit, ScalesByTheLargerRatioSoTheAreaIsCoveredWithoutDistortion) {
    struct Case {
        int w, h;
        engine::Vec2 area, expected;
    };
    // Second row: 17.78 / 1080 is about 0.01646 and 10 / 1920 about 0.00521; the larger factor
    // makes the height 1920 * 0.01646, about 31.61.
    const std::vector<Case> cases{
        {1080, 1920, {5.625f, 10.0f}, {5.625f, 10.0f}},     // same shape: exact fit
        {1080, 1920, {17.78f, 10.0f}, {17.78f, 31.6089f}},  // portrait image, landscape area
        {1920, 1080, {5.625f, 10.0f}, {17.7778f, 10.0f}},   // landscape image, portrait area
        {100, 100, {4.0f, 2.0f}, {4.0f, 4.0f}},
        {100, 100, {2.0f, 4.0f}, {4.0f, 4.0f}},
        {0, 100, {2.0f, 4.0f}, {2.0f, 4.0f}},  // no image size: the area itself
        {100, 100, {0.0f, 4.0f}, {0.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " over " << c.area.x << "x" << c.area.y);
        const engine::Vec2 size = CoverFit(c.w, c.h, c.area);
        EXPECT_NEAR(size.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(size.y, c.expected.y, 1e-3f);
        // A zero side gives back the area unscaled, so the image's proportions hold just for the
        // other rows.
        if (c.w > 0 && c.h > 0 && c.area.x > 0) {
            EXPECT_GE(size.x, c.area.x - 1e-4f);
            EXPECT_GE(size.y, c.area.y - 1e-4f);
            EXPECT_NEAR(size.x / size.y, static_cast<float>(c.w) / c.h, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace quillory::lindrel
