#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/sdl/RoundedPanel.h"

namespace quillory::engine {
namespace {

// The full image, the band's row repeated for every row between the corners.
std::vector<std::uint32_t> Expanded(const RoundedPanelImage& image) {
    std::vector<std::uint32_t> rows;
    auto append = [&](int keptRow) {
        const auto* row = image.pixels.data() + static_cast<std::size_t>(keptRow) * image.width;
        rows.insert(rows.end(), row, row + image.width);
    };
    for (int y = 0; y < image.topRows; ++y) append(y);
    for (int y = 0; y < image.BandRows(); ++y) append(image.topRows);
    const int below = image.topRows + image.tileRows;
    for (int y = 0; y < image.bottomRows; ++y) append(below + y);
    return rows;
}

float Alpha(std::uint32_t argb) {
    return static_cast<float>(argb >> 24) / 255.0f;
}

RoundedPanel Single(float left, float top, float width, float height, float radius,
                    std::uint32_t argb) {
    RoundedPanel panel;
    panel.layers[0] = {left, top, width, height, radius, argb};
    panel.count = 1;
    return panel;
}

TEST(RoundedPanel, ThePixelsCoverThePanelsAreaWhereverItLies) {
    struct Case {
        const char* name;
        RoundedLayer panel;
    };
    const Case cases[] = {
        {"on whole pixels", {0, 0, 120, 80, 16, 0xff3080c0}},
        {"off the grid", {0.37f, 0.81f, 97.5f, 41.25f, 9.3f, 0xff3080c0}},
        {"a circle", {0.5f, 0.25f, 40, 40, 20, 0xffffffff}},
        {"a pill", {0.1f, 0.6f, 200, 30, 15, 0xff000000}},
        {"tall, small corners", {0.9f, 0.1f, 30, 700, 3, 0xff102030}},
    };
    for (const Case& c : cases) {
        const RoundedLayer& l = c.panel;
        const RoundedPanelImage image =
            RasterisePanel(Single(l.left, l.top, l.width, l.height, l.radius, l.argb));
        const std::vector<std::uint32_t> pixels = Expanded(image);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(image.width) * image.height) << c.name;
        double covered = 0;
        for (std::uint32_t p : pixels) covered += Alpha(p);
        const double r = l.radius;
        const double area = l.width * l.height - (4 - std::numbers::pi) * r * r;
        // Each pixel's alpha is rounded to 1/255 and the corners' coverage is estimated.
        EXPECT_NEAR(covered, area, 0.002 * area + 0.02 * r + 1.0) << c.name;
        // Every pixel the panel touches carries its colour; only its alpha varies.
        for (std::uint32_t p : pixels) {
            if (p >> 24 == 0) continue;
            ASSERT_EQ(p & 0xffffffu, l.argb & 0xffffffu) << c.name;
        }
    }
}

TEST(RoundedPanel, StraightEdgesAreCoveredByTheShareOfEachPixelInside) {
    // Edges a quarter and three quarters into their pixels: the first column is 3/4 covered,
    // the last 1/2 (the right edge at 0.25 + 60.25 = 60.5), the first row 1/4 and the last 1/2.
    const RoundedPanelImage image =
        RasterisePanel(Single(0.25f, 0.75f, 60.25f, 40.75f, 4, 0xff000000));
    ASSERT_EQ(image.width, 61);
    ASSERT_EQ(image.height, 42);
    const std::vector<std::uint32_t> pixels = Expanded(image);
    auto at = [&](int x, int y) {
        return Alpha(pixels[static_cast<std::size_t>(y) * 61 + x]);
    };
    constexpr float Step = 1.0f / 255.0f;
    EXPECT_NEAR(at(0, 20), 0.75f, Step);
    EXPECT_NEAR(at(60, 20), 0.5f, Step);
    EXPECT_NEAR(at(30, 0), 0.25f, Step);
    EXPECT_NEAR(at(30, 41), 0.5f, Step);
    EXPECT_EQ(at(30, 20), 1.0f);
    // Past the corner's curve nothing is covered.
    EXPECT_EQ(at(0, 0), 0.0f);
    EXPECT_EQ(at(60, 41), 0.0f);
}

TEST(RoundedPanel, OnWholePixelsTheImageIsMirrorSymmetric) {
    const RoundedPanelImage image = RasterisePanel(Single(0, 0, 90, 50, 12.5f, 0xc0804020));
    const std::vector<std::uint32_t> pixels = Expanded(image);
    const int w = image.width, h = image.height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * w + x];
            ASSERT_EQ(p, pixels[static_cast<std::size_t>(y) * w + (w - 1 - x)]) << x << "," << y;
            ASSERT_EQ(p, pixels[static_cast<std::size_t>(h - 1 - y) * w + x]) << x << "," << y;
        }
}

TEST(RoundedPanel, TheBandIsKeptAsATileAndTheCoverOnlyForOpaqueColours) {
    const RoundedPanelImage tall = RasterisePanel(Single(0.5f, 0.5f, 100, 1000, 10, 0xffffffff));
    EXPECT_EQ(tall.tileRows, 16);
    EXPECT_GT(tall.BandRows(), 900);
    EXPECT_LT(tall.pixels.size(), static_cast<std::size_t>(tall.width) * 60);
    // The cover holds fully opaque pixels only: the band's columns inside the edges.
    EXPECT_EQ(tall.cover.y, tall.topRows);
    EXPECT_EQ(tall.cover.height, tall.BandRows());
    EXPECT_EQ(tall.cover.x, 1);
    EXPECT_EQ(tall.cover.Right(), 100);

    EXPECT_TRUE(RasterisePanel(Single(0, 0, 100, 100, 10, 0xfeffffff)).cover.Empty());
    const RoundedPanelImage circle = RasterisePanel(Single(0, 0, 31, 31, 15.5f, 0xffffffff));
    EXPECT_EQ(circle.BandRows(), 1);
    EXPECT_TRUE(RasterisePanel(Single(0, 0, 0, 40, 5, 0xffffffff)).pixels.empty());
}

TEST(RoundedPanel, AShadowAnOutlineAndAFillComeOutAsBlendingThemInTurnWould) {
    // A shadow 12 px soft, moved 5 px down; a 3 px outline; an opaque fill within it.
    RoundedPanel panel;
    panel.layers[0] = {12 + 4.8f, 17 + 4.8f, 100 - 9.6f, 60 - 9.6f, 10, 0x80000000, 12};
    panel.layers[1] = {12, 12, 100, 60, 10, 0xff204060};
    panel.layers[2] = {15, 15, 94, 54, 7, 0xfff0e0d0};
    panel.count = 3;
    const RoundedPanelImage image = RasterisePanel(panel);
    // The image reaches the shadow's fade below and right of it.
    EXPECT_EQ(image.width, static_cast<int>(std::ceil(12 + 4.8f + 100 - 9.6f + 12)));
    EXPECT_EQ(image.height, static_cast<int>(std::ceil(17 + 4.8f + 60 - 9.6f + 12)));
    const std::vector<std::uint32_t> pixels = Expanded(image);
    auto at = [&](int x, int y) {
        return pixels[static_cast<std::size_t>(y) * image.width + x];
    };
    EXPECT_EQ(at(60, 40), 0xfff0e0d0u);  // the fill hides the shadow
    EXPECT_EQ(at(60, 13), 0xff204060u);  // the outline
    EXPECT_EQ(at(12, 40) >> 24, 0xffu);  // the outline's edge over the shadow
    // Below the panel the shadow alone: black, fading with the distance, gone past its fade.
    float previous = 1.0f;
    for (int y = 73; y < image.height; ++y) {
        const std::uint32_t p = at(60, y);
        EXPECT_EQ(p & 0xffffffu, 0u) << y;
        EXPECT_LE(Alpha(p), previous) << y;
        previous = Alpha(p);
    }
    EXPECT_GT(Alpha(at(60, 73)), 0.2f);
    EXPECT_EQ(at(60, image.height - 1) >> 24, 0u);
    // What the panel hides: the fill and outline's opaque band, not the shadow.
    EXPECT_EQ(image.cover.x, 12);
    EXPECT_EQ(image.cover.Right(), 112);
}

TEST(RoundedPanel, AShadowIsAsDarkInsideAsFiveRingsOfAFifthOfItsAlpha) {
    RoundedPanel panel;
    panel.layers[0] = {10, 10, 40, 40, 5, 0x40000000, 10};
    panel.count = 1;
    const RoundedPanelImage image = RasterisePanel(panel);
    const std::vector<std::uint32_t> pixels = Expanded(image);
    const float inside = Alpha(pixels[static_cast<std::size_t>(30) * image.width + 30]);
    EXPECT_NEAR(inside, 1.0f - std::pow(1.0f - 0x40 / 255.0f / 5.0f, 5.0f), 1.0f / 255.0f);
}

}  // namespace
}  // namespace quillory::engine
