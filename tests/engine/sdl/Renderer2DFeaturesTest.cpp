#include <gtest/gtest.h>

#include "engine/sdl/DrawList.h"
#include "engine/sdl/Renderer2D.h"

namespace quillory::engine {
namespace {

constexpr const char* LatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* DevanagariFont =
    "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";

// A 40 × 40 image whose camera maps one world unit to one pixel, origin at the bottom-left.
struct PixelScene {
    std::unique_ptr<Renderer2D> renderer = Renderer2D::CreateOffscreen(40, 40);
    OrthoCamera camera{20.0f, 40, 40};
    PixelScene() { camera.SetPosition({20, 20}); }
    RgbaImage Draw(DrawList& list) {
        renderer->Render(list, camera, Color{0, 0, 0, 1});
        return renderer->ReadPixels();
    }
};

bool IsRed(const Pixel& p) {
    return p.r > 200 && p.g < 50 && p.b < 50;
}
bool IsBlack(const Pixel& p) {
    return p.r < 30 && p.g < 30 && p.b < 30;
}

TEST(DrawClipTest, ItemsKeepTheirClipThroughSorting) {
    DrawList list;
    const CenteredRect clip{{5, 5}, {10, 10}};
    list.Add(2, RectDraw{}, clip);
    list.Add(1, RectDraw{});
    const auto& sorted = list.Sorted();
    EXPECT_FALSE(sorted[0].clip.has_value());
    ASSERT_TRUE(sorted[1].clip.has_value());
    EXPECT_EQ(*sorted[1].clip, clip);
}

TEST(DrawClipTest, TheRendererDrawsOnlyInsideAnItemsClip) {
    struct Case {
        const char* name;
        std::optional<CenteredRect> clip;
        Vec2 redProbe, blackProbe;  // world pixels
    };
    const Case cases[] = {
        {"left half", CenteredRect{{10, 20}, {20, 40}}, {5, 20}, {35, 20}},
        {"top band", CenteredRect{{20, 35}, {40, 10}}, {20, 37}, {20, 10}},
        {"no clip", std::nullopt, {35, 5}, {-1, -1}},
        {"empty clip hides all", CenteredRect{{20, 20}, {0, 0}}, {-1, -1}, {20, 20}},
    };
    for (const Case& c : cases) {
        PixelScene scene;
        DrawList list;
        list.Add(0, RectDraw{{{20, 20}, {40, 40}}, 0.0f, {1, 0, 0, 1}}, c.clip);
        const RgbaImage image = scene.Draw(list);
        // Screen rows count from the top.
        auto at = [&](Vec2 w) {
            return image.At(static_cast<int>(w.x), 39 - static_cast<int>(w.y));
        };
        if (c.redProbe.x >= 0) {
            EXPECT_TRUE(IsRed(at(c.redProbe))) << c.name;
        }
        if (c.blackProbe.x >= 0) {
            EXPECT_TRUE(IsBlack(at(c.blackProbe))) << c.name;
        }
    }
}

TEST(DrawClipTest, AClipEndsWithItsItemAndDoesNotReachTheNextList) {
    PixelScene scene;
    DrawList list;
    list.Add(0, RectDraw{{{20, 20}, {40, 40}}, 0.0f, {1, 0, 0, 1}}, CenteredRect{{5, 5}, {10, 10}});
    list.Add(1, RectDraw{{{30, 30}, {10, 10}}, 0.0f, {1, 0, 0, 1}});
    RgbaImage image = scene.Draw(list);
    EXPECT_TRUE(IsRed(image.At(30, 9))) << "the unclipped item after a clipped one";
    DrawList next;
    next.Add(0, RectDraw{{{35, 5}, {10, 10}}, 0.0f, {1, 0, 0, 1}});
    image = scene.Draw(next);
    EXPECT_TRUE(IsRed(image.At(35, 34))) << "the next frame starts unclipped";
}

TEST(SpriteRegionTest, ASourceRegionStretchesThatPartOfTheTexture) {
    PixelScene scene;
    RgbaImage picture(2, 1);
    picture.Set(0, 0, {255, 0, 0, 255});
    picture.Set(1, 0, {0, 0, 255, 255});
    const TextureId texture = scene.renderer->CreateTexture(picture);
    ASSERT_TRUE(texture);
    DrawList list;
    SpriteDraw right{texture, {20, 20}, {40, 40}};
    right.source = {1, 0, 1, 1};
    list.Add(0, right);
    RgbaImage image = scene.Draw(list);
    EXPECT_GT(image.At(2, 20).b, 200);
    EXPECT_LT(image.At(2, 20).r, 50);
    EXPECT_GT(image.At(37, 20).b, 200);

    DrawList whole;
    whole.Add(0, SpriteDraw{texture, {20, 20}, {40, 40}});
    image = scene.Draw(whole);
    EXPECT_GT(image.At(2, 20).r, 200) << "an empty region is the whole texture";
    EXPECT_GT(image.At(37, 20).b, 200);
}

TEST(FanDrawTest, AFanFillsItsTrianglesAndMapsItsTexture) {
    PixelScene scene;
    // A quarter of the picture: the hub at the centre, then the top middle, the top-right
    // corner and the right middle.
    DrawList list;
    // Given relative to the centre, as a fan moved by its position.
    list.Add(0, FanDraw{{}, {20, 20}, {{0, 0}, {0, 20}, {20, 20}, {20, 0}}, {}, {1, 0, 0, 1}});
    RgbaImage image = scene.Draw(list);
    EXPECT_TRUE(IsRed(image.At(30, 10))) << "inside the top-right quarter";
    EXPECT_TRUE(IsBlack(image.At(10, 30))) << "the bottom-left quarter stays empty";
    EXPECT_TRUE(IsBlack(image.At(10, 10))) << "the top-left quarter stays empty";

    // Left half red, right half blue.
    RgbaImage picture(8, 8, {255, 0, 0, 255});
    for (int y = 0; y < 8; ++y) {
        for (int x = 4; x < 8; ++x) picture.Set(x, y, {0, 0, 255, 255});
    }
    const TextureId texture = scene.renderer->CreateTexture(picture);
    DrawList mapped;
    // The whole image as two triangles of one fan, the texture's left half on the left.
    mapped.Add(0, FanDraw{texture,
                          {},
                          {{0, 0}, {0, 40}, {40, 40}, {40, 0}},
                          {{0, 1}, {0, 0}, {1, 0}, {1, 1}},
                          {1, 1, 1, 1}});
    image = scene.Draw(mapped);
    EXPECT_GT(image.At(3, 20).r, 200);
    EXPECT_GT(image.At(36, 20).b, 200);
    DrawList tooFew;
    tooFew.Add(0, FanDraw{{}, {}, {{0, 0}, {40, 40}}, {}, {1, 0, 0, 1}});
    image = scene.Draw(tooFew);
    EXPECT_TRUE(IsBlack(image.At(20, 20))) << "fewer than three points make no triangle";
}

TEST(ShapedTextTest, NamingTheScriptShapesDevanagariConjuncts) {
    auto renderer = Renderer2D::CreateOffscreen(8, 8);
    const FontId font = renderer->LoadFontFile(DevanagariFont);
    if (!font) GTEST_SKIP() << "install fonts-lohit-deva";
    // क + ् + ष forms one conjunct glyph when shaped as Devanagari, and three glyphs (with a
    // visible virama) when not.
    const std::string text = "क्ष";
    const auto plain = renderer->MeasureText(font, 40, text, "", false);
    const auto shaped = renderer->MeasureText(font, 40, text, "Deva", false);
    ASSERT_TRUE(plain && shaped);
    EXPECT_LT(shaped->first, plain->first);
    // The setting belongs to one measure: the plain one after it is plain again.
    EXPECT_EQ(renderer->MeasureText(font, 40, text, "", false)->first, plain->first);
}

TEST(ShapedTextTest, RightToLeftPiecesAreDrawnAndCachedApartFromLeftToRightOnes) {
    auto renderer = Renderer2D::CreateOffscreen(200, 60);
    const FontId font = renderer->LoadFontFile(LatinFont);
    if (!font) GTEST_SKIP() << "install fonts-dejavu-core";
    OrthoCamera camera(30.0f, 200, 60);
    DrawList list;
    list.Add(0, TextDraw{font, "שלום", {0, 10}, 24, {1, 1, 1, 1}, TextAlign::Center, "Hebr", true});
    list.Add(0, TextDraw{font, "שלום", {0, -10}, 24, {1, 1, 1, 1}, TextAlign::Center, "", false});
    renderer->Render(list, camera, Color{0, 0, 0, 1});
    EXPECT_EQ(renderer->TextCache().entries, 2u);
    // Shaped right to left, the first letter (shin) is at the right end of the word: the two
    // lines are mirror orders of the same glyphs, so their pixels differ.
    const RgbaImage image = renderer->ReadPixels();
    int differing = 0;
    for (int x = 0; x < 200; ++x) {
        for (int dy = -10; dy <= 10; ++dy) {
            const Pixel a = image.At(x, 20 + dy), b = image.At(x, 40 + dy);
            if (std::abs(a.r - b.r) > 60) ++differing;
        }
    }
    EXPECT_GT(differing, 20);
}

}  // namespace
}  // namespace quillory::engine
