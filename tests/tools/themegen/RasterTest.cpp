#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/themegen/Raster.h"
#include "tools/themegen/Suits.h"
#include "tools/themegen/Text.h"

namespace quillory::lindrel::themegen {
namespace {

constexpr double kPi = 3.14159265358979;

// Each shape's total coverage must equal its true area: too little means holes or a shrunken
// edge, too much a bloated edge or double counting. Under an art scale the same design-unit
// shape covers the scale squared times as many pixels (scales that keep these shapes on the
// pixel grid, where the tolerances hold).
TEST(RasterCoverageTest, ShapesCoverTheirArea) {
    struct Case {
        std::string name;
        std::function<Mask()> shape;
        double area;
        double tolerance;
    };
    Path triangle;
    triangle.MoveTo(0, 0).LineTo(20, 0).LineTo(0, 20).Close();
    Path squareWithHole;
    squareWithHole.Polygon({{0, 0}, {30, 0}, {30, 30}, {0, 30}})
        .Polygon({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
    Path outline;
    outline.Polygon({{10, 10}, {30, 10}, {30, 30}, {10, 30}});
    Path curve;  // a half disc of radius 10 from two quarter-circle cubics
    const float k = 0.5523f * 10;
    curve.MoveTo(40, 50)
        .CubicTo(40, 50 - k, 50 - k, 40, 50, 40)
        .CubicTo(50 + k, 40, 60, 50 - k, 60, 50)
        .Close();
    const std::vector<Case> cases = {
        {"pixel-aligned square", [] { return RoundedRect(10, 10, 20, 20, 0); }, 400, 1e-3},
        {"square off the pixel grid", [] { return RoundedRect(10.25f, 10.5f, 20, 20, 0); }, 400,
         1e-3},
        {"rounded rectangle", [] { return RoundedRect(0, 0, 40, 30, 8); }, 40 * 30 - (4 - kPi) * 64,
         0.5},
        {"circle", [] { return Circle(50, 50, 10); }, kPi * 100, 0.3},
        {"ellipse", [] { return Ellipse(50, 50, 20, 10); }, kPi * 200, 1.5},
        {"ring", [] { return Ring(50, 50, 10, 2); }, 2 * kPi * 10 * 2, 1.0},
        {"capsule",
         [] {
             return Capsule({10, 10}, {30, 10}, 4);
         },
         20 * 4 + kPi * 4, 0.3},
        {"rounded outline", [] { return RoundedRectOutline(0, 0, 40, 30, 0, 2); },
         40 * 30 - 36 * 26, 1e-3},
        {"triangle path", [&] { return Fill(triangle); }, 200, 0.05},
        {"even-odd hole", [&] { return Fill(squareWithHole, FillRule::EvenOdd); }, 900 - 100, 0.05},
        {"non-zero keeps the hole filled", [&] { return Fill(squareWithHole, FillRule::NonZero); },
         900, 0.05},
        {"stroked square", [&] { return Stroke(outline, 2); }, 22 * 22 - (4 - kPi) - 18 * 18, 0.6},
        {"cubic half disc", [&] { return Fill(curve); }, kPi * 100 / 2, 0.5},
    };
    for (float scale : {1.0f, 1.5f, 2.0f}) {
        const ScopedArtScale pixelsPerUnit(scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " at scale " + std::to_string(scale));
            EXPECT_NEAR(c.shape().Area(), c.area * scale * scale, c.tolerance * scale * scale);
        }
    }
    EXPECT_EQ(ArtScale(), 1.0f);  // the scope gives the previous scale back
}

// Pixels inside are fully covered, outside not at all, and pixels an edge crosses get the share
// of their area that lies inside: that share is the anti-aliasing.
TEST(RasterCoverageTest, EdgePixelsGetTheirInsideShare) {
    struct Case {
        std::string name;
        std::function<Mask()> shape;
        int x, y;
        float coverage;
        float tolerance;
    };
    Path diagonal;  // the hypotenuse x + y = 20 runs through pixel (5, 14)'s centre
    diagonal.MoveTo(0, 0).LineTo(20, 0).LineTo(0, 20).Close();
    const std::vector<Case> cases = {
        {"inside", [] { return RoundedRect(10, 10, 20, 20, 0); }, 15, 15, 1, 0},
        {"outside", [] { return RoundedRect(10, 10, 20, 20, 0); }, 5, 15, 0, 0},
        {"edge at a quarter pixel", [] { return RoundedRect(10.25f, 10, 20, 20, 0); }, 10, 15,
         0.75f, 1e-4f},
        {"edge at half a pixel", [] { return RoundedRect(10, 10.5f, 20, 20, 0); }, 15, 10, 0.5f,
         1e-4f},
        {"path edge at a third",
         [] {
             Path p;
             p.Polygon({{3.33333f, 0}, {10, 0}, {10, 10}, {3.33333f, 10}});
             return Fill(p);
         },
         3, 5, 0.66667f, 1e-3f},
        {"diagonal through the centre", [&] { return Fill(diagonal); }, 5, 14, 0.5f, 0.04f},
        {"circle centre", [] { return Circle(50, 50, 10); }, 49, 49, 1, 0},
        {"circle rim at half a pixel", [] { return Circle(50.5f, 50.5f, 10); }, 60, 50, 0.5f,
         0.02f},
        {"ring hole", [] { return Ring(50, 50, 10, 2); }, 50, 50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.shape().At(c.x, c.y), c.coverage, c.tolerance);
    }
}

TEST(RasterCoverageTest, SuitsAreSolidAndAntiAliased) {
    for (int suit = 0; suit < 4; ++suit) {
        SCOPED_TRACE(suit);
        const Mask m = SuitMask(static_cast<CardSuit>(suit), 50, 50, 40);
        EXPECT_FLOAT_EQ(m.At(50, 45), 1.0f);  // solid body near the middle
        EXPECT_EQ(m.At(50, 5), 0.0f);         // nothing far above
        int partial = 0;
        for (float c : m.coverage) partial += c > 0.05f && c < 0.95f;
        EXPECT_GT(partial, 40);  // a soft rim all round, not a stair-stepped one
        // About as wide as the symbols are drawn: 0.6 to 1 of the height.
        EXPECT_GT(m.Area(), 40 * 40 * 0.3);
        EXPECT_LT(m.Area(), 40 * 40 * 0.8);
    }
}

TEST(CanvasTest, CompositesOverInPremultipliedAlpha) {
    struct Case {
        std::string name;
        Color background;
        float coverage;
        engine::Pixel expected;
    };
    const std::vector<Case> cases = {
        {"half-covered red over nothing", {0, 0, 0, 0}, 0.5f, {255, 0, 0, 128}},
        {"half-covered red over white", {1, 1, 1, 1}, 0.5f, {255, 128, 128, 255}},
        {"fully covered red over white", {1, 1, 1, 1}, 1, {255, 0, 0, 255}},
        {"uncovered leaves white", {1, 1, 1, 1}, 0, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(4, 4);
        canvas.Clear(c.background);
        Mask m(1, 1, 1, 1);
        m.Cell(1, 1) = c.coverage;
        canvas.Fill(m, Hex(0xFF0000));
        EXPECT_EQ(canvas.ToImage().At(1, 1), c.expected);
        EXPECT_EQ(canvas.ToImage().At(2, 2), canvas.ToImage().At(0, 0));
    }
}

TEST(CanvasTest, ClipLeavesOnlyWhatTheMaskCovers) {
    Canvas canvas(20, 20);
    canvas.Clear(Hex(0x336699));
    canvas.ClipTo(RoundedRect(0, 0, 20, 20, 6));
    const engine::RgbaImage image = canvas.ToImage();
    EXPECT_EQ(image.At(0, 0).a, 0);  // the rounded corner is cut away
    EXPECT_EQ(image.At(10, 10).a, 255);
    EXPECT_EQ(image.At(10, 10).b, 0x99);  // colour kept where covered
    EXPECT_GT(image.At(1, 1).a, 0);       // the corner's rim is soft
    EXPECT_LT(image.At(1, 1).a, 255);
}

TEST(CanvasTest, GradientsInterpolateBetweenStops) {
    const Paint linear = Paint::Linear({0, 0}, {100, 0}, {{0, Hex(0x000000)}, {1, Hex(0xFFFFFF)}});
    EXPECT_NEAR(linear.At(25, 7).r, 0.25f, 1e-5f);
    EXPECT_NEAR(linear.At(-10, 0).g, 0.0f, 1e-5f);  // clamped before the first stop
    EXPECT_NEAR(linear.At(150, 0).b, 1.0f, 1e-5f);  // and after the last
    const Paint radial = Paint::Radial(
        {50, 50}, 10, {{0, Hex(0xFF0000)}, {0.5f, Hex(0x00FF00)}, {1, Hex(0x0000FF)}});
    EXPECT_NEAR(radial.At(55, 50).g, 1.0f, 1e-5f);
    EXPECT_NEAR(radial.At(50, 57.5f).b, 0.5f, 1e-5f);
    EXPECT_NEAR(radial.At(50, 57.5f).g, 0.5f, 1e-5f);
}

TEST(CanvasTest, DrawScalesDownByAveraging) {
    // A fine checkerboard scaled to a quarter of its size averages to mid grey instead of
    // aliasing to one of its colours.
    Canvas checks(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const float v = ((x + y) & 1) ? 1.0f : 0.0f;
            float* p = checks.PixelAt(x, y);
            p[0] = p[1] = p[2] = v, p[3] = 1;
        }
    Canvas small(10, 10);
    small.Draw(checks, Affine::Scale(0.25f, 0.25f));
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 9; ++x) EXPECT_NEAR(small.PixelAt(x, y)[0], 0.5f, 0.08f);
}

TEST(CanvasTest, DitheredOutputAveragesToTheTrueLevel) {
    // A level between two 8-bit steps comes out as a mix of both whose mean is the level.
    Canvas c(16, 16);
    c.Clear({100.25f / 255, 0, 0, 1});
    const engine::RgbaImage plain = c.ToImage(false), dithered = c.ToImage(true);
    double sum = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(plain.At(x, y).r, 100);
            sum += dithered.At(x, y).r;
        }
    EXPECT_NEAR(sum / 256, 100.25, 0.02);
}

TEST(TextTest, InkLandsAtTheRequestedHeightAndPlace) {
    SetFontFolder(LINDREL_THEMEGEN_FONTS);
    std::string why;
    ASSERT_TRUE(FontsAvailable(&why)) << why;
    for (float height : {20.0f, 46.0f, 96.0f}) {
        SCOPED_TRACE(height);
        const Mask k = TextAt("K", Face::SansBold, height, 30, 40);
        EXPECT_NEAR(k.height, height, 1.0f);
        EXPECT_EQ(k.x0, 30);
        EXPECT_EQ(k.y0, 40);
        // The ink box is tight: its first row and first column both carry ink.
        float topRow = 0, leftColumn = 0;
        for (int x = k.x0; x < k.x0 + k.width; ++x) topRow = std::max(topRow, k.At(x, k.y0));
        for (int y = k.y0; y < k.y0 + k.height; ++y)
            leftColumn = std::max(leftColumn, k.At(k.x0, y));
        EXPECT_GT(topRow, 0);
        EXPECT_GT(leftColumn, 0);
    }
    const Mask centred = TextCentred("10", Face::SerifCondensedBold, 40, 100, 100);
    EXPECT_NEAR(centred.x0 + centred.width / 2.0, 100, 1.0);
    EXPECT_NEAR(centred.y0 + centred.height / 2.0, 100, 1.0);
}

}  // namespace
}  // namespace quillory::lindrel::themegen
