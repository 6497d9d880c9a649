/*
 * Checks the renderer's cache of scaled sprite copies: that a sprite drawn from a copy looks like
 * one stretched directly from its texture, and which draws lead to a copy being kept. A Scene
 * joins an offscreen renderer with a camera and two gradient textures; the tests render draw lists
 * through it, then read back pixels or the cache's entry and byte counts. A copy appears only when
 * a size is drawn again, so tests that expect one render the same content at least twice first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/sdl/Renderer2D.h"

namespace quillory::engine {
namespace {

// A card-sized picture whose colours and alpha change smoothly across it, so that a resampled
// copy is comparable with a stretch pixel by pixel, and whose alpha is partial, so that
// blending mistakes (alpha lost, colours darkened by it) show.
RgbaImage Gradient(int w, int h, bool translucent) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Dividing by w - 1 makes the last column reach exactly 255, so both sides of the
            // picture must be at least 2 pixels long.
            const auto r = static_cast<std::uint8_t>(x * 255 / (w - 1));
            const auto g = static_cast<std::uint8_t>(y * 255 / (h - 1));
            // Runs from 60 in the first corner to 255 in the opposite one: for 250 × 350 the last
            // pixel gives 60 + 598 * 195 / 598.
            const auto a = translucent ? static_cast<std::uint8_t>(60 + (x + y) * 195 / (w + h - 2))
                                       : std::uint8_t{255};
            image.Set(x, y, {r, g, 128, a});
        }
    return image;
}

struct Difference {
    int largest = 0;
    int pixelsBeyond = 0;  // pixels with a channel more than the tolerance apart
};

// Walks the area of `a`, so `b` must be at least as large. A pixel counts once, by its worst
// channel, however many of its channels are off.
Difference Compare(const RgbaImage& a, const RgbaImage& b, int tolerance) {
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Pixel p = a.At(x, y), q = b.At(x, y);
            const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g),
                                       std::abs(p.b - q.b), std::abs(p.a - q.a)});
            d.largest = std::max(d.largest, most);
            if (most > tolerance) ++d.pixelsBeyond;
        }
    return d;
}

constexpr int Side = 200;  // 100 pixels per world unit, the origin in the middle

// The textures are created through `renderer`, so it has to stay declared before them: members are
// initialised in declaration order.
struct Scene {
    std::unique_ptr<Renderer2D> renderer = Renderer2D::CreateOffscreen(Side, Side);
    OrthoCamera camera{1.0f, Side, Side};
    TextureId opaque = renderer->CreateTexture(Gradient(250, 350, false));
    TextureId translucent = renderer->CreateTexture(Gradient(250, 350, true));

    RgbaImage Draw(const SpriteDraw& sprite, const std::optional<CenteredRect>& clip) {
        DrawList list;
        // An opaque fill over the whole 2 × 2 unit view, so that translucent sprites blend with a
        // known colour other than the clear colour.
        list.Add(0, RectDraw{{{0, 0}, {2, 2}}, 0.0f, Color{0.2f, 0.4f, 0.6f, 1}});
        list.Add(1, sprite, clip);
        // Drawn after the sprite with no clip of its own: the copy made for the sprite must
        // not leave the output clipped.
        list.Add(2, RectDraw{{{0.95f, -0.95f}, {0.1f, 0.1f}}, 0.0f, Color{1, 1, 0, 1}});
        renderer->Render(list, camera, Color{0, 0, 0, 1});
        return renderer->ReadPixels();
    }
};

TEST(ScaledCopies, DrawWhatTheStretchedDrawDrew) {
    struct Case {
        const char* name;
        bool translucent;
        SpriteDraw sprite;
        std::optional<CenteredRect> clip;
    };
    const Color white{1, 1, 1, 1};
    const Case cases[] = {
        {"opaque, off the pixel grid", false, {{}, {0.013f, -0.021f}, {1.0f, 1.4f}}, {}},
        {"translucent", true, {{}, {0.2f, 0.1f}, {1.0f, 1.4f}}, {}},
        {"tinted and faded",
         true,
         {{}, {0, 0}, {1.0f, 1.4f}, {1, 1}, 0.0f, Color{1, 0.5f, 0.25f, 1}, 0.6f},
         {}},
        {"opaque faded", false, {{}, {0, 0}, {1.0f, 1.4f}, {1, 1}, 0.0f, white, 0.5f}, {}},
        {"a region of the texture",
         true,
         {{}, {0, 0}, {1.0f, 1.4f}, {1, 1}, 0.0f, white, 1.0f, {10, 20, 120, 150}},
         {}},
        {"enlarged", true, {{}, {0, 0}, {1.9f, 1.9f}}, {}},
        {"partly outside the output", true, {{}, {-0.9f, 0.85f}, {1.0f, 1.4f}}, {}},
        // A size of its own, so that the copy is made while the clip is set.
        {"clipped", true, {{}, {0.1f, 0}, {1.1f, 1.3f}}, CenteredRect{{0, 0}, {0.5f, 0.5f}}},
    };
    Scene stretched, copied;
    // With no capacity this scene can keep no copy, so each of its draws is the plain stretch that
    // serves as the reference.
    stretched.renderer->SetScaledCacheCapacity(0);
    for (const Case& c : cases) {
        SpriteDraw direct = c.sprite, viaCopy = c.sprite;
        // The cases leave the texture empty because each scene has its own renderer and so its own
        // texture ids.
        direct.texture = c.translucent ? stretched.translucent : stretched.opaque;
        viaCopy.texture = c.translucent ? copied.translucent : copied.opaque;
        const RgbaImage expected = stretched.Draw(direct, c.clip);
        // The first draw stretches, the second makes the copy, the third takes it from the cache.
        for (int pass = 0; pass < 3; ++pass) {
            const RgbaImage actual = copied.Draw(viaCopy, c.clip);
            const Difference d = Compare(expected, actual, 3);
            // A channel may be off by up to 3, since resampling once into a copy and stretching on
            // the fly may round differently; one pixel beyond that fails the case.
            EXPECT_EQ(d.pixelsBeyond, 0)
                << c.name << ", pass " << pass << ": largest difference " << d.largest;
        }
        // Both scenes live through all the cases and copies pile up in the second, so only a lower
        // bound is checked here.
        EXPECT_GE(copied.renderer->ScaledCache().entries, 1u) << c.name;
        EXPECT_EQ(stretched.renderer->ScaledCache().entries, 0u) << c.name;
    }
}

TEST(ScaledCopies, AreKeptOnlyForSpritesDrawnAtAnotherSize) {
    struct Case {
        const char* name;
        SpriteDraw sprite;
        // Copies expected after the second draw; after the first there must be none in every case.
        std::size_t entries;
    };
    // 250 × 350 pixels is 2.5 × 3.5 units here.
    const Color white{1, 1, 1, 1};
    // What counts is the final size in pixels against the source: 1.25 × 1.75 units at scale 2 is
    // again 250 × 350, and a 40 × 30 region at 0.4 × 0.3 units is unscaled too. Turned and
    // mirrored sprites get no copy even at a new size.
    const Case cases[] = {
        {"its own size", {{}, {0, 0}, {2.5f, 3.5f}}, 0},
        {"its own size through the scale", {{}, {0, 0}, {1.25f, 1.75f}, {2, 2}}, 0},
        {"a region at the region's size",
         {{}, {0, 0}, {0.4f, 0.3f}, {1, 1}, 0.0f, white, 1.0f, {10, 10, 40, 30}},
         0},
        {"smaller", {{}, {0, 0}, {1.0f, 1.4f}}, 1},
        {"turned", {{}, {0, 0}, {1.0f, 1.4f}, {1, 1}, 30.0f}, 0},
        {"mirrored", {{}, {0, 0}, {1.0f, 1.4f}, {-1, 1}}, 0},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case keeps the counts starting from zero.
        Scene scene;
        SpriteDraw sprite = c.sprite;
        sprite.texture = scene.translucent;
        scene.Draw(sprite, std::nullopt);
        EXPECT_EQ(scene.renderer->ScaledCache().entries, 0u) << c.name << ": drawn once";
        scene.Draw(sprite, std::nullopt);
        EXPECT_EQ(scene.renderer->ScaledCache().entries, c.entries) << c.name;
    }
}

TEST(ScaledCopies, OneCopyServesEveryDrawOfTheSameSize) {
    Scene scene;
    DrawList list;
    for (float x : {-0.5f, 0.0f, 0.5f}) list.Add(0, SpriteDraw{scene.opaque, {x, 0}, {1, 1.4f}});
    list.Add(0, SpriteDraw{scene.opaque, {0, 0}, {0.5f, 0.7f}});
    scene.renderer->Render(list, scene.camera, Color{0, 0, 0, 1});
    scene.renderer->Render(list, scene.camera, Color{0, 0, 0, 1});
    const ScaledCacheStats stats = scene.renderer->ScaledCache();
    EXPECT_EQ(stats.entries, 2u);
    // One copy of 100 × 140 and one of 50 × 70 pixels at 4 bytes each: 70000 bytes, although the
    // list holds four sprites.
    EXPECT_EQ(stats.bytes, std::size_t{(100 * 140 + 50 * 70) * 4});
}

TEST(ScaledCopies, OfADestroyedTextureAreDropped) {
    Scene scene;
    DrawList list;
    list.Add(0, SpriteDraw{scene.opaque, {0, 0}, {1, 1.4f}});
    list.Add(0, SpriteDraw{scene.opaque, {0, 0}, {0.5f, 0.7f}});
    list.Add(0, SpriteDraw{scene.translucent, {0, 0}, {1, 1.4f}});
    scene.renderer->Render(list, scene.camera, Color{0, 0, 0, 1});
    scene.renderer->Render(list, scene.camera, Color{0, 0, 0, 1});
    // Two copies belong to the opaque texture and one to the translucent; the counts below rest on
    // this, so the test stops here if it fails.
    ASSERT_EQ(scene.renderer->ScaledCache().entries, 3u);

    scene.renderer->DestroyTexture(scene.opaque);
    EXPECT_EQ(scene.renderer->ScaledCache().entries, 1u);
    EXPECT_EQ(scene.renderer->ScaledCache().bytes, std::size_t{100 * 140 * 4});

    // A destroyed texture draws nothing, though a copy of it was drawn before.
    DrawList again;
    again.Add(0, SpriteDraw{scene.opaque, {0, 0}, {1, 1.4f}});
    scene.renderer->Render(again, scene.camera, Color{0, 0, 0, 1});
    // The middle of the output, which the sprite would cover, shows just the clear colour.
    EXPECT_EQ(scene.renderer->ReadPixels().At(100, 100), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(scene.renderer->ScaledCache().entries, 1u);
}

TEST(ScaledCopies, BeyondTheCapacityTheLeastRecentlyDrawnGoFirst) {
    Scene scene;
    const std::size_t copyBytes = 100 * 140 * 4;
    // Room for 112000 bytes, that is, two copies of the widest size.
    scene.renderer->SetScaledCacheCapacity(2 * copyBytes);
    // Renders twice so that the copy is made within one call; the height stays at 140 pixels, so
    // only the width changes the bytes.
    auto draw = [&](TextureId id, float width) {
        DrawList list;
        list.Add(0, SpriteDraw{id, {0, 0}, {width, 1.4f}});
        scene.renderer->Render(list, scene.camera, Color{0, 0, 0, 1});
        scene.renderer->Render(list, scene.camera, Color{0, 0, 0, 1});
    };
    // Copies of three widths (100, 90 and 80 pixels) tell by their bytes which two are kept.
    draw(scene.opaque, 1.0f);
    draw(scene.translucent, 0.9f);
    draw(scene.opaque, 1.0f);  // now the more recent of the two
    // The three copies would need 151200 bytes, so the 90 pixel one, now the least recently drawn,
    // goes and 100800 remain. Dropping the 100 pixel one instead would leave 95200.
    draw(scene.translucent, 0.8f);
    EXPECT_EQ(scene.renderer->ScaledCache().entries, 2u);
    EXPECT_EQ(scene.renderer->ScaledCache().bytes, std::size_t{(100 + 80) * 140 * 4});

    // Lowering the capacity empties the cache at once, with no further render needed.
    scene.renderer->SetScaledCacheCapacity(0);
    EXPECT_EQ(scene.renderer->ScaledCache().entries, 0u);
    EXPECT_EQ(scene.renderer->ScaledCache().bytes, 0u);
}

TEST(ScaledCopies, AreNotMadeForSizesThatChangeEveryFrame) {
    Scene scene;
    for (int frame = 0; frame < 10; ++frame) {
        DrawList list;
        // The widths run from 100 to 145 pixels in steps of 5, so no size comes a second time and
        // no copy is ever due.
        list.Add(0, SpriteDraw{scene.opaque, {0, 0}, {1.0f + 0.05f * frame, 1.4f}});
        scene.renderer->Render(list, scene.camera, Color{0, 0, 0, 1});
    }
    EXPECT_EQ(scene.renderer->ScaledCache().entries, 0u);
}

}  // namespace
}  // namespace quillory::engine
