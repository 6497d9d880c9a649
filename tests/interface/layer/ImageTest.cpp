/*
 * Checks the shapes an image element puts into the draw list: nine slices, partial fills, fitted
 * textures and a plain colour. The fixture places a 60 x 40 texture in a 300 x 100 rectangle; a
 * test changes the type or fill, builds the list and compares the geometry with values worked out
 * by hand. Nothing is rendered. Screen y grows upwards and texture v downwards, which is why lower
 * parts of an image have larger v values.
 */
#include <gtest/gtest.h>

#include "interface/layer/Canvas.h"
#include "interface/layer/Image.h"
#include "interface/layer/TextMeasure.h"

namespace quillory::lindrel::ui {
namespace {

// A canvas at reference size, so reference pixels are screen pixels.
struct ImageFixture {
    FixedAdvanceMeasure measure;
    Canvas canvas;
    Image& image;
    ImageFixture() : image(canvas.Root().Add<Image>("Image")) {
        canvas.SetScreenSize({1080, 1920});
        image.Rect().Place({0, 0}, {300, 100}, {100, 100});  // x 100..400, y 100..200
        image.SetTexture(engine::TextureId{7}, {60, 40});
    }
    // Builds the list afresh and copies out the sprites in draw order, leaving other shapes aside,
    // so an image that draws nothing gives an empty vector.
    std::vector<engine::SpriteDraw> Sprites() {
        engine::DrawList list;
        canvas.BuildDrawList(list, measure);
        std::vector<engine::SpriteDraw> sprites;
        for (const auto& item : list.Sorted()) {
            if (const auto* s = std::get_if<engine::SpriteDraw>(&item.shape)) sprites.push_back(*s);
        }
        return sprites;
    }
};

struct Quad {
    float left, bottom, width, height;      // drawn, screen pixels
    float u, v, regionWidth, regionHeight;  // source, texture pixels from the top-left
};

void ExpectQuad(const engine::SpriteDraw& s, const Quad& q, const std::string& what) {
    // A sprite's position is its centre, so half the size is taken off to reach the lower left
    // corner: centre 110 and width 20 give left 100.
    EXPECT_NEAR(s.position.x - s.size.x * 0.5f, q.left, 1e-3f) << what;
    EXPECT_NEAR(s.position.y - s.size.y * 0.5f, q.bottom, 1e-3f) << what;
    EXPECT_NEAR(s.size.x, q.width, 1e-3f) << what;
    EXPECT_NEAR(s.size.y, q.height, 1e-3f) << what;
    EXPECT_NEAR(s.source.x, q.u, 1e-3f) << what;
    EXPECT_NEAR(s.source.y, q.v, 1e-3f) << what;
    EXPECT_NEAR(s.source.width, q.regionWidth, 1e-3f) << what;
    EXPECT_NEAR(s.source.height, q.regionHeight, 1e-3f) << what;
}

TEST(ImageTest, NineSliceKeepsCornersAndStretchesEdgesAndCentre) {
    ImageFixture f;
    f.image.SetType(ImageType::Sliced);
    // Borders are left, bottom, right, top in texture pixels, drawn at twice their size. That
    // leaves a centre of 300 - 20 - 24 = 256 by 100 - 16 - 12 = 72, cut from 60 - 10 - 12 = 38 by
    // 40 - 8 - 6 = 26 texture pixels.
    f.image.SetSliceBorders({10, 8, 12, 6}, 2.0f);  // drawn 20, 16, 24, 12
    const auto sprites = f.Sprites();
    ASSERT_EQ(sprites.size(), 9u);
    // Bottom row first, left to right; the texture's bottom border is its last rows.
    const Quad expected[9] = {
        {100, 100, 20, 16, 0, 32, 10, 8},   {120, 100, 256, 16, 10, 32, 38, 8},
        {376, 100, 24, 16, 48, 32, 12, 8},  {100, 116, 20, 72, 0, 6, 10, 26},
        {120, 116, 256, 72, 10, 6, 38, 26}, {376, 116, 24, 72, 48, 6, 12, 26},
        {100, 188, 20, 12, 0, 0, 10, 6},    {120, 188, 256, 12, 10, 0, 38, 6},
        {376, 188, 24, 12, 48, 0, 12, 6},
    };
    for (int i = 0; i < 9; ++i) ExpectQuad(sprites[i], expected[i], "piece " + std::to_string(i));
}

TEST(ImageTest, NineSliceBordersShrinkTogetherInATooSmallRectangle) {
    ImageFixture f;
    f.image.Rect().SetSizeDelta({30, 100});  // narrower than the 20 + 24 borders
    f.image.SetType(ImageType::Sliced);
    f.image.SetSliceBorders({10, 8, 12, 6}, 2.0f);
    // The middle column has no width left and is not drawn: two columns of three rows.
    const auto sprites = f.Sprites();
    ASSERT_EQ(sprites.size(), 6u);
    // The side borders scale by 30 / 44, to about 13.6 and 16.4, which fills the width and keeps
    // their ratio; these two sprites are the bottom row.
    EXPECT_NEAR(sprites[0].size.x + sprites[1].size.x, 30.0f, 1e-3f);
    EXPECT_NEAR(sprites[0].size.x / sprites[1].size.x, 20.0f / 24.0f, 1e-3f);
}

TEST(ImageTest, FilledImagesShowTheirShareFromTheirOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        FillOrigin origin;
        float amount;
        Quad quad;
    };
    // A share cuts the drawn size and the source region alike: a quarter is 300 / 4 = 75 wide and
    // shows 60 / 4 = 15 texture pixels. From the right it starts at 400 - 75 = 325 and u 60 - 15 =
    // 45. The bottom half takes v 20 to 40, as v counts from the top.
    const Case cases[] = {
        {"left quarter",
         FillMethod::Horizontal,
         FillOrigin::Start,
         0.25f,
         {100, 100, 75, 100, 0, 0, 15, 40}},
        {"right quarter",
         FillMethod::Horizontal,
         FillOrigin::End,
         0.25f,
         {325, 100, 75, 100, 45, 0, 15, 40}},
        {"bottom half",
         FillMethod::Vertical,
         FillOrigin::Start,
         0.5f,
         {100, 100, 300, 50, 0, 20, 60, 20}},
        {"top half",
         FillMethod::Vertical,
         FillOrigin::End,
         0.5f,
         {100, 150, 300, 50, 0, 0, 60, 20}},
        {"clamped above one",
         FillMethod::Horizontal,
         FillOrigin::Start,
         1.5f,
         {100, 100, 300, 100, 0, 0, 60, 40}},
    };
    for (const Case& c : cases) {
        ImageFixture f;
        f.image.SetType(ImageType::Filled);
        f.image.SetFill(c.method, c.origin);
        f.image.SetFillAmount(c.amount);
        const auto sprites = f.Sprites();
        ASSERT_EQ(sprites.size(), 1u) << c.name;
        ExpectQuad(sprites[0], c.quad, c.name);
    }
    ImageFixture empty;
    empty.image.SetType(ImageType::Filled);
    empty.image.SetFillAmount(0.0f);
    EXPECT_TRUE(empty.Sprites().empty());
}

TEST(ImageTest, RadialFillsSweepFromTwelveOClock) {
    struct Case {
        const char* name;
        FillOrigin origin;
        float amount;
        std::vector<Vec2> points;  // hub first, screen pixels
    };
    // The outline starts above the hub and gains a point where it passes a corner. An eighth ends
    // exactly on the corner, 45 degrees round in a square, so the corner is not listed twice; the
    // full turn passes four corners and closes on its first outline point.
    const Case cases[] = {
        {"quarter, clockwise",
         FillOrigin::Start,
         0.25f,
         {{150, 150}, {150, 200}, {200, 200}, {200, 150}}},
        {"quarter, counter-clockwise",
         FillOrigin::End,
         0.25f,
         {{150, 150}, {150, 200}, {100, 200}, {100, 150}}},
        {"a little", FillOrigin::Start, 0.125f, {{150, 150}, {150, 200}, {200, 200}}},
        {"all",
         FillOrigin::Start,
         1.0f,
         {{150, 150}, {150, 200}, {200, 200}, {200, 100}, {100, 100}, {100, 200}, {150, 200}}},
    };
    for (const Case& c : cases) {
        ImageFixture f;
        f.image.Rect().SetSizeDelta({100, 100});  // x 100..200, y 100..200
        f.image.SetType(ImageType::Filled);
        f.image.SetFill(FillMethod::Radial, c.origin);
        f.image.SetFillAmount(c.amount);
        engine::DrawList list;
        f.canvas.BuildDrawList(list, f.measure);
        ASSERT_EQ(list.Size(), 1u) << c.name;
        const auto& fan = std::get<engine::FanDraw>(list.Sorted()[0].shape);
        ASSERT_EQ(fan.points.size(), c.points.size()) << c.name;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const Vec2 p = fan.position + fan.points[i];
            EXPECT_NEAR(p.x, c.points[i].x, 1e-3f) << c.name << " point " << i;
            EXPECT_NEAR(p.y, c.points[i].y, 1e-3f) << c.name << " point " << i;
        }
        ASSERT_EQ(fan.uvs.size(), fan.points.size()) << c.name;
        // The top middle of the rectangle is the top middle of the texture.
        EXPECT_NEAR(fan.uvs[1].x, 0.5f, 1e-3f) << c.name;
        EXPECT_NEAR(fan.uvs[1].y, 0.0f, 1e-3f) << c.name;
    }
}

TEST(ImageTest, PreserveAspectFitsTheTextureInsideAndNoTextureDrawsTheColour) {
    ImageFixture f;
    f.image.SetPreserveAspect(true);  // 60 × 40 into 300 × 100: 150 × 100, centred
    auto sprites = f.Sprites();
    ASSERT_EQ(sprites.size(), 1u);
    // The scale is the smaller of 300 / 60 = 5 and 100 / 40 = 2.5, and the spare width of 150 is
    // split in two, so the left edge is 100 + 75 = 175.
    ExpectQuad(sprites[0], {175, 100, 150, 100, 0, 0, 60, 40}, "fitted");

    f.image.SetTexture({}, {});
    f.image.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    engine::DrawList list;
    f.canvas.Root().SetAlpha(0.5f);
    f.canvas.BuildDrawList(list, f.measure);
    ASSERT_EQ(list.Size(), 1u);
    const auto& rect = std::get<engine::RectDraw>(list.Sorted()[0].shape);
    EXPECT_NEAR(rect.color.a, 0.25f, 1e-5f) << "tint alpha × group alpha";
    EXPECT_NEAR(rect.rect.center.x, 250.0f, 1e-3f);
}

}  // namespace
}  // namespace quillory::lindrel::ui
