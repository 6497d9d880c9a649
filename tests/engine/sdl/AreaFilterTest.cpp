#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/AreaFilter.h"

namespace quillory::engine {
namespace {

// An image from rows of grey levels, opaque.
RgbaImage Greys(const std::vector<std::vector<int>>& rows) {
    RgbaImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto v = static_cast<std::uint8_t>(rows[y][x]);
            image.Set(x, y, {v, v, v, 255});
        }
    return image;
}

std::vector<std::vector<int>> GreysOf(const RgbaImage& image) {
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) rows[y].push_back(image.At(x, y).r);
    return rows;
}

// Each output pixel is the mean of the source area under it: a one-pixel checker reduced by two
// is an even grey (a sampled pixel would be black or white), whole blocks keep their levels,
// and a pixel split between two outputs gives each its share.
TEST(AreaReduceTest, EachPixelIsTheMeanOfTheAreaItCovers) {
    struct Case {
        std::string name;
        std::vector<std::vector<int>> source;
        int width, height;
        std::vector<std::vector<int>> expected;
    };
    const std::vector<Case> cases = {
        {"one-pixel checker, 4x4 to 2x2",
         {{0, 255, 0, 255}, {255, 0, 255, 0}, {0, 255, 0, 255}, {255, 0, 255, 0}},
         2,
         2,
         {{128, 128}, {128, 128}}},
        {"two-pixel blocks, 4x4 to 2x2",
         {{0, 0, 200, 200}, {0, 0, 200, 200}, {60, 60, 255, 255}, {60, 60, 255, 255}},
         2,
         2,
         {{0, 200}, {60, 255}}},
        {"three to two: the middle pixel is shared", {{0, 90, 180}}, 2, 1, {{30, 150}}},
        {"a thin line survives a reduction by four",
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {255, 255, 255, 255}, {0, 0, 0, 0}},
         1,
         1,
         {{64}}},
        {"same size is a copy", {{10, 20}, {30, 40}}, 2, 2, {{10, 20}, {30, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaImage out = AreaReduce(Greys(c.source), c.width, c.height);
        ASSERT_EQ(out.width, c.width);
        ASSERT_EQ(out.height, c.height);
        EXPECT_EQ(GreysOf(out), c.expected);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) EXPECT_EQ(out.At(x, y).a, 255);
    }
}

// Colours are averaged by their coverage: a transparent pixel's colour never tints the result,
// and the result's alpha is the mean alpha.
TEST(AreaReduceTest, TransparentPixelsAddCoverageNotColour) {
    RgbaImage source(2, 2);
    source.Set(0, 0, {200, 0, 0, 255});
    source.Set(1, 0, {0, 255, 0, 0});  // a green that is not there
    source.Set(0, 1, {0, 255, 0, 0});
    source.Set(1, 1, {100, 0, 0, 255});
    const RgbaImage out = AreaReduce(source, 1, 1);
    EXPECT_EQ(out.At(0, 0), (Pixel{150, 0, 0, 128}));

    const RgbaImage clear = AreaReduce(RgbaImage(4, 4, {9, 9, 9, 0}), 2, 2);
    EXPECT_EQ(clear.At(1, 1), (Pixel{0, 0, 0, 0}));
}

TEST(AreaReduceTest, NothingToReduceGivesAnEmptyImage) {
    EXPECT_TRUE(AreaReduce(RgbaImage{}, 2, 2).Empty());
    EXPECT_TRUE(AreaReduce(Greys({{1, 2}}), 0, 1).Empty());
}

}  // namespace
}  // namespace quillory::engine
