/*
 * Draws small scenes into an offscreen renderer and checks the pixels read back, along with PNG
 * handling and the text cache counters. The fixture tests queue sprites, rectangles or text in a
 * shared draw list; Draw() renders it over opaque black, empties it and returns the picture, so a
 * pixel that nothing covered reads (0,0,0,255). World y points up while pixel rows count
 * downwards, so a positive y lands in the upper half of the image. The text tests build on the
 * same fixture and need the font file to be installed. The last test uses a renderer and camera of
 * its own and compares a whole scene with a stored image.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2D.h"

namespace quillory::engine {
namespace {

constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

RgbaImage Solid(int w, int h, Pixel p) {
    return RgbaImage(w, h, p);
}

// A small card-like picture: white, a red two-pixel frame and a black diagonal.
RgbaImage CardPicture() {
    // The diagonal is set after the frame, so it wins where they cross: pixel (0, 0) is black, not
    // red. The integer division gives one black pixel per row, for example x = 2 in row 3 and x =
    // 15 in row 23. The frame alone is symmetrical, so only the diagonal shows whether the picture
    // was mirrored.
    RgbaImage image(16, 24, {255, 255, 255, 255});
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 16; ++x) {
            if (x < 2 || x >= 14 || y < 2 || y >= 22) image.Set(x, y, {200, 20, 30, 255});
            if (x == y * 16 / 24) image.Set(x, y, {0, 0, 0, 255});
        }
    return image;
}

// The tolerance is inclusive and applies to each channel by itself, alpha included; differences
// are not added up.
bool Near(Pixel a, Pixel b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::string Describe(Pixel p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

// 100 × 100 pixels showing world -1..1 both ways: 50 pixels per unit, the origin at (50, 50).
class RendererFixture : public testing::Test {
protected:
    // Runs before each test, so the text cache counters and texture ids start afresh. The textures
    // are of one solid colour, which keeps the choice of sampled texel from affecting the colour
    // inside a sprite.
    void SetUp() override {
        renderer = Renderer2D::CreateOffscreen(100, 100);
        red = renderer->CreateTexture(Solid(4, 4, {255, 0, 0, 255}));
        blue = renderer->CreateTexture(Solid(4, 4, {0, 0, 255, 255}));
        white = renderer->CreateTexture(Solid(4, 4, {255, 255, 255, 255}));
    }
    // Clearing the list here lets a test call Draw() several times without the earlier items
    // showing up again; whatever should stay visible must be added anew.
    RgbaImage Draw() {
        renderer->Render(list, camera, Color{0, 0, 0, 1});
        list.Clear();
        return renderer->ReadPixels();
    }

    std::unique_ptr<Renderer2D> renderer;
    OrthoCamera camera{1.0f, 100, 100};
    DrawList list;
    TextureId red, blue, white;
};

TEST_F(RendererFixture, TheHigherOrderIsDrawnOnTopWhateverTheInsertionOrder) {
    struct Case {
        int redOrder, blueOrder;
        bool redOnTop;
    };
    // Red is always added first. With orders 2 and 1 it still ends on top, so the order decides;
    // with 5 and 5 the tie goes to the item added later, blue.
    for (const Case& c : {Case{1, 2, false}, Case{2, 1, true}, Case{5, 5, false}}) {
        list.Add(c.redOrder, SpriteDraw{red, {0, 0}, {1, 1}});
        list.Add(c.blueOrder, SpriteDraw{blue, {0, 0}, {1, 1}});
        const Pixel centre = Draw().At(50, 50);
        EXPECT_EQ(centre, (c.redOnTop ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255}))
            << c.redOrder << " vs " << c.blueOrder << ": " << Describe(centre);
    }
}

TEST_F(RendererFixture, SpritesArePlacedAndSizedInWorldUnits) {
    // 0.4 × 0.2 units scaled by 2 at (0.5, 0.5): 40 × 20 pixels centred on pixel (75, 25).
    list.Add(0, SpriteDraw{white, {0.5f, 0.5f}, {0.4f, 0.2f}, {2, 2}});
    const RgbaImage image = Draw();
    // The sprite covers x 55 to 95 and y 15 to 35, so 57 is just inside its left edge while 53 and
    // row 13 are just outside. The origin stays black, which shows that the position moved the
    // sprite rather than stretched it.
    EXPECT_EQ(image.At(75, 25), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(image.At(57, 25), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(image.At(53, 25), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(image.At(75, 13), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(image.At(50, 50), (Pixel{0, 0, 0, 255}));
}

TEST_F(RendererFixture, RotationTurnsTheSpriteAboutItsCentre) {
    // A bar 1.2 wide and 0.2 high; turned a quarter it covers the point 0.5 above the centre.
    list.Add(0, SpriteDraw{white, {0, 0}, {1.2f, 0.2f}});
    // Unturned, the bar covers x 20 to 80 and y 45 to 55, so it reaches (75, 50) but not (50, 25).
    // After 90 degrees the two swap. A quarter turn either way looks the same, so this does not
    // pin down the direction of rotation.
    RgbaImage image = Draw();
    EXPECT_EQ(image.At(50, 25), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(image.At(75, 50), (Pixel{255, 255, 255, 255}));
    list.Add(0, SpriteDraw{white, {0, 0}, {1.2f, 0.2f}, {1, 1}, 90.0f});
    image = Draw();
    EXPECT_EQ(image.At(50, 25), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(image.At(75, 50), (Pixel{0, 0, 0, 255}));
}

TEST_F(RendererFixture, TintAndAlphaScaleTheTexture) {
    struct Case {
        Color tint;
        float alpha;
        Pixel expected;
    };
    // Tint alpha and sprite alpha multiply: 0.5 × 0.5 leaves a quarter of 255, about 64, in the
    // green case. The result's own alpha stays 255 because the blend is over an opaque background.
    for (const Case& c :
         {Case{{1, 1, 1, 1}, 1.0f, {255, 255, 255, 255}},
          Case{{1, 0, 0, 1}, 1.0f, {255, 0, 0, 255}},
          Case{{1, 1, 1, 1}, 0.5f, {128, 128, 128, 255}},
          Case{{0, 1, 0, 0.5f}, 0.5f, {0, 64, 0, 255}}, Case{{1, 1, 1, 1}, 0.0f, {0, 0, 0, 255}}}) {
        list.Add(0, SpriteDraw{white, {0, 0}, {1, 1}, {1, 1}, 0.0f, c.tint, c.alpha});
        const Pixel p = Draw().At(50, 50);
        EXPECT_TRUE(Near(p, c.expected, 2)) << Describe(p) << " expected " << Describe(c.expected);
    }
}

TEST_F(RendererFixture, RoundedCornersLeaveTheCornersUncovered) {
    const Color green{0, 1, 0, 1};
    // A 1.6 × 1.6 square (pixels 10..90) with a 0.4 radius (20 pixels).
    list.Add(0, RectDraw{{{0, 0}, {1.6f, 1.6f}}, 0.4f, green});
    RgbaImage image = Draw();
    // The corner's arc is centred on (30, 30) with radius 20. Pixel (11, 11) lies about 27 away
    // and stays uncovered, while (24, 24) is about 8 away and is filled.
    EXPECT_EQ(image.At(11, 11), (Pixel{0, 0, 0, 255})) << "corner";
    EXPECT_EQ(image.At(50, 11), (Pixel{0, 255, 0, 255})) << "top edge";
    EXPECT_EQ(image.At(11, 50), (Pixel{0, 255, 0, 255})) << "left edge";
    EXPECT_EQ(image.At(24, 24), (Pixel{0, 255, 0, 255})) << "inside the arc";
    EXPECT_EQ(image.At(50, 5), (Pixel{0, 0, 0, 255})) << "outside";

    list.Add(0, RectDraw{{{0, 0}, {1.6f, 1.6f}}, 0.0f, green});
    image = Draw();
    EXPECT_EQ(image.At(11, 11), (Pixel{0, 255, 0, 255})) << "square corner";

    // A radius beyond half the side makes a circle, not a shape folded over itself.
    list.Add(0, RectDraw{{{0, 0}, {1.6f, 1.6f}}, 5.0f, green});
    image = Draw();
    // The radius is held to half the side, 40 pixels around (50, 50): (50, 12) is 38 away and
    // covered, (20, 20) is about 42 away and not.
    EXPECT_EQ(image.At(50, 50), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(image.At(50, 12), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(image.At(20, 20), (Pixel{0, 0, 0, 255}));
}

TEST_F(RendererFixture, HalfTransparentRectsBlendOverWhatIsBelow) {
    list.Add(0, SpriteDraw{blue, {0, 0}, {2, 2}});
    // Half of red over opaque blue gives about (128, 0, 127). The blue sprite fills the frame and
    // has the lower order, so it is already there when the rectangle blends.
    list.Add(1, RectDraw{{{0, 0}, {1, 1}}, 0.0f, {1, 0, 0, 0.5f}});
    const Pixel p = Draw().At(50, 50);
    EXPECT_TRUE(Near(p, {128, 0, 127, 255}, 2)) << Describe(p);
}

TEST_F(RendererFixture, DestroyedAndUnknownTexturesDrawNothing) {
    renderer->DestroyTexture(red);
    EXPECT_FALSE(renderer->TextureSize(red).has_value());
    list.Add(0, SpriteDraw{red, {0, 0}, {1, 1}});
    // A default TextureId stands for no texture; it is skipped just as the destroyed one is, and
    // neither upsets the frame.
    list.Add(0, SpriteDraw{TextureId{}, {0, 0}, {1, 1}});
    EXPECT_EQ(Draw().At(50, 50), (Pixel{0, 0, 0, 255}));
    renderer->DestroyTexture(red);  // twice is harmless
}

TEST_F(RendererFixture, PngBytesBecomeTexturesAndGarbageDoesNot) {
    const RgbaImage card = CardPicture();
    const std::vector<std::uint8_t> png = EncodePng(card);
    ASSERT_FALSE(png.empty());
    const std::optional<RgbaImage> decoded = DecodePng(png);
    ASSERT_TRUE(decoded.has_value());
    // PNG is lossless, so the round trip must give back exactly the same pixels, with no
    // tolerance.
    EXPECT_EQ(decoded->pixels, card.pixels);

    const TextureId id = renderer->LoadPng(png);
    EXPECT_EQ(renderer->TextureSize(id), (std::pair{16, 24}));

    const std::vector<std::uint8_t> notPng{'G', 'I', 'F', '8', '9', 'a', 0, 1, 2, 3};
    EXPECT_FALSE(renderer->LoadPng(notPng));
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    EXPECT_FALSE(renderer->LoadPng(truncated));
    EXPECT_FALSE(renderer->LoadPng({}));

    // The header alone gives the size (a sized texture is made before anything is decoded);
    // bytes that do not start as a PNG's give none.
    EXPECT_EQ(PngSize(png), (std::pair{16, 24}));
    // The signature takes 8 bytes, the first chunk's length and type 8 more, then come width
    // (bytes 16 to 19) and height (20 to 23). So 24 bytes are the least that suffice, and 23 cut
    // off the last byte of the height.
    EXPECT_EQ(PngSize(std::span(png.data(), 24)), (std::pair{16, 24}));
    EXPECT_FALSE(PngSize(std::span(png.data(), 23)));
    EXPECT_FALSE(PngSize(notPng));
    std::vector<std::uint8_t> zeroWidth(png.begin(), png.begin() + 24);
    // Clears the four bytes of the width: a header that is otherwise well formed but has an empty
    // side gives no size.
    zeroWidth[16] = zeroWidth[17] = zeroWidth[18] = zeroWidth[19] = 0;
    EXPECT_FALSE(PngSize(zeroWidth));
}

class TextFixture : public RendererFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, as it creates the renderer that loads the font. If
        // the assertion below fails, the test body is not run, so the tests can rely on a valid
        // font.
        RendererFixture::SetUp();
        font = renderer->LoadFontFile(FontPath);
        ASSERT_TRUE(font) << "install fonts-dejavu-core";
    }
    FontId font;
};

TEST_F(TextFixture, FilesAndBytesThatAreNoFontGiveNoFont) {
    EXPECT_FALSE(renderer->LoadFontFile("/nonexistent/font.ttf"));
    EXPECT_FALSE(renderer->LoadFont(std::vector<std::uint8_t>(200, 7)));
    // An id that no load returned gives an empty result, unlike an empty string in a known font,
    // which measures 0 wide.
    EXPECT_FALSE(renderer->MeasureText(FontId{999}, 20, "x").has_value());
}

TEST_F(TextFixture, TextIsAlignedOnItsPosition) {
    const auto size = renderer->MeasureText(font, 25, "Wg");
    ASSERT_TRUE(size.has_value());
    EXPECT_GT(size->first, 10);
    EXPECT_EQ(renderer->MeasureText(font, 25, "")->first, 0);

    // Height 0.5 units = 25 pixels. Count lit columns left and right of the position x = 0.
    auto litColumns = [&](TextAlign align) {
        // The position is the origin, pixel column 50, so the anchor falls exactly on the split
        // between the two counts.
        list.Add(0, TextDraw{font, "Wg", {0, 0}, 0.5f, {1, 1, 1, 1}, align});
        const RgbaImage image = Draw();
        std::pair<int, int> lit{0, 0};
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y)
                if (image.At(x, y).r > 128) {
                    (x < 50 ? lit.first : lit.second)++;
                    // One bright pixel is enough, so each column counts once however tall the
                    // glyph is there. The threshold of 128 leaves out faint antialiased edges.
                    break;
                }
        return lit;
    };
    EXPECT_EQ(litColumns(TextAlign::Left).first, 0);
    EXPECT_GT(litColumns(TextAlign::Left).second, 5);
    EXPECT_GT(litColumns(TextAlign::Right).first, 5);
    EXPECT_EQ(litColumns(TextAlign::Right).second, 0);
    const auto centred = litColumns(TextAlign::Center);
    EXPECT_GT(centred.first, 3);
    EXPECT_GT(centred.second, 3);
}

TEST_F(TextFixture, TheCacheKeysOnFontSizeTextAndColour) {
    const Color black{0, 0, 0, 1};
    auto frame = [&](std::initializer_list<TextDraw> texts) {
        for (const TextDraw& t : texts) list.Add(0, t);
        Draw();
        return renderer->TextCache();
    };
    // The counters add up over the frames of this test rather than restarting with each one, so
    // the numbers expected below are running totals.
    TextCacheStats s = frame({{font, "Score", {0, 0}, 0.4f, black}});
    EXPECT_EQ(s.entries, 1u);
    EXPECT_EQ(s.misses, 1u);
    s = frame({{font, "Score", {0.5f, 0.5f}, 0.4f, black}});
    EXPECT_EQ(s.entries, 1u) << "a new position reuses the texture";
    EXPECT_EQ(s.hits, 1u);
    // Each text differs from the first in one thing only: colour, height or wording. All three
    // miss, which takes both entries and misses from 1 to 4.
    s = frame({{font, "Score", {0, 0}, 0.4f, {1, 0, 0, 1}},
               {font, "Score", {0, 0}, 0.6f, black},
               {font, "Moves", {0, 0}, 0.4f, black}});
    EXPECT_EQ(s.entries, 4u);
    EXPECT_EQ(s.misses, 4u);
    // Heights that round to the same pixel size share the texture.
    s = frame({{font, "Score", {0, 0}, 0.401f, black}});
    // At 50 pixels per unit 0.401 is 20.05 pixels, which rounds to the same 20 as 0.4.
    EXPECT_EQ(s.hits, 2u);
}

TEST_F(TextFixture, TheCacheDropsTheLeastRecentlyDrawnBeyondItsCapacity) {
    const Color black{0, 0, 0, 1};
    renderer->SetTextCacheCapacity(2);
    // Each text gets a frame of its own, since what is drawn within one frame is not dropped.
    for (const char* text : {"a", "b", "c"}) {
        list.Add(0, TextDraw{font, text, {0, 0}, 0.4f, black});
        Draw();
    }
    EXPECT_EQ(renderer->TextCache().entries, 2u);
    // "a" was dropped (a miss), "c" was kept (a hit).
    const auto before = renderer->TextCache();
    // "c" is drawn before "a" because bringing "a" back pushes out another entry; the checks
    // compare against the counts taken beforehand, not fixed totals.
    list.Add(0, TextDraw{font, "c", {0, 0}, 0.4f, black});
    Draw();
    EXPECT_EQ(renderer->TextCache().hits, before.hits + 1);
    list.Add(0, TextDraw{font, "a", {0, 0}, 0.4f, black});
    Draw();
    EXPECT_EQ(renderer->TextCache().misses, before.misses + 1);

    // What one frame draws stays, even beyond the capacity.
    for (const char* text : {"x", "y", "z", "w"})
        list.Add(0, TextDraw{font, text, {0, 0}, 0.4f, black});
    Draw();
    // Exactly four also means that "a" and "c" from the earlier frames are gone.
    EXPECT_EQ(renderer->TextCache().entries, 4u);
}

// A small scene of cards, panels and text drawn by the software renderer, compared with the
// committed image. When they differ the drawn image is written next to the test binary; set
// LINDREL_UPDATE_GOLDEN=1 to replace the committed one after checking it by eye.
TEST(RendererGolden, SpritesShapesAndTextMatchTheCommittedImage) {
    auto renderer = Renderer2D::CreateOffscreen(160, 120);
    const FontId font = renderer->LoadFontFile(FontPath);
    ASSERT_TRUE(font) << "install fonts-dejavu-core";
    // The card goes through the PNG encoder and loader rather than straight to a texture, so the
    // stored image depends on that path as well.
    const TextureId card = renderer->LoadPng(EncodePng(CardPicture()));
    ASSERT_TRUE(card);

    OrthoCamera camera(3.0f, 160, 120);  // 20 pixels per unit, 8 × 6 units
    DrawList list;
    list.Add(0, RectDraw{{{0, -0.6f}, {7, 4}}, 0.5f, {0.93f, 0.93f, 0.86f, 1}});
    // Items are deliberately not added in drawing order. The order 3 card overlaps the order 1
    // card by 0.1 units, 2 pixels, so a mistake in sorting changes the picture.
    list.Add(3, SpriteDraw{card, {-2.6f, -0.6f}, {0.8f, 1.2f}});
    list.Add(1, SpriteDraw{card, {-1.9f, -0.6f}, {0.8f, 1.2f}, {1, 1}, 0, {0.5f, 0.7f, 1, 1}});
    list.Add(2, SpriteDraw{card, {-1.1f, -0.5f}, {0.8f, 1.2f}, {1.2f, 1.2f}, 20.0f});
    // The scale of -1 mirrors the card, which its diagonal makes visible, and it is drawn at half
    // alpha over the panel.
    list.Add(4, SpriteDraw{card, {0.6f, -0.8f}, {0.8f, 1.2f}, {-1, 1}, 0, {1, 1, 1, 1}, 0.5f});
    list.Add(4, RectDraw{{{2.2f, -1.2f}, {1.4f, 1.4f}}, 0.3f, {0.8f, 0.1f, 0.1f, 0.6f}});
    list.Add(5, TextDraw{font, "Lindrel 42", {0, 2.0f}, 0.9f, {1, 1, 1, 1}, TextAlign::Center});
    list.Add(5,
             TextDraw{font, "left", {-3.3f, 0.9f}, 0.5f, {0.1f, 0.1f, 0.1f, 1}, TextAlign::Left});
    list.Add(5,
             TextDraw{font, "right", {3.3f, 0.9f}, 0.5f, {0.1f, 0.3f, 0.6f, 1}, TextAlign::Right});
    renderer->Render(list, camera, Color{0.05f, 0.35f, 0.2f, 1});
    const RgbaImage actual = renderer->ReadPixels();

    const std::string goldenPath = std::string(LINDREL_SDL_GOLDEN_DIR) + "/sprite_text_scene.png";
    const std::string actualPath =
        std::string(LINDREL_SDL_OUTPUT_DIR) + "/sprite_text_scene.actual.png";
    // Only the first character is looked at. After writing, the test is skipped rather than
    // passed, since nothing was compared.
    if (const char* update = std::getenv("LINDREL_UPDATE_GOLDEN"); update && *update == '1') {
        ASSERT_TRUE(SavePngFile(actual, goldenPath));
        GTEST_SKIP() << "golden image written to " << goldenPath;
    }
    const std::optional<RgbaImage> golden = LoadPngFile(goldenPath);
    // The size check comes before any pixel is read, as At() is called on both images with the
    // same coordinates. With a missing image or another size the comparison is skipped, and the
    // failure message then reports 0 differing pixels.
    bool same = golden && golden->width == actual.width && golden->height == actual.height;
    int worst = 0, differing = 0;
    if (same) {
        // Allow a few levels per channel for rounding differences between builds.
        constexpr int Tolerance = 6;
        for (int y = 0; y < actual.height; ++y)
            for (int x = 0; x < actual.width; ++x) {
                const Pixel a = actual.At(x, y), g = golden->At(x, y);
                // A pixel is judged by its worst channel: a difference of 6 still passes, 7
                // counts. A single such pixel fails the test.
                const int d = std::max({std::abs(a.r - g.r), std::abs(a.g - g.g),
                                        std::abs(a.b - g.b), std::abs(a.a - g.a)});
                // Tracks differences within the tolerance too, so it can be above 0 while no pixel
                // counts as differing.
                worst = std::max(worst, d);
                if (d > Tolerance) ++differing;
            }
        same = differing == 0;
    }
    if (!same) SavePngFile(actual, actualPath);
    EXPECT_TRUE(same) << (golden ? "" : "no readable golden image at " + goldenPath + "; ")
                      << differing << " pixels differ (worst by " << worst << "); drawn image in "
                      << actualPath;
}

}  // namespace
}  // namespace quillory::engine
