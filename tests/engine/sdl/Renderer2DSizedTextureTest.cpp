#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/sdl/AreaFilter.h"
#include "engine/sdl/Renderer2D.h"

namespace quillory::engine {
namespace {

constexpr int Side =
    256;  // 128 pixels per world unit (sizes exact in floats), origin in the middle

// A card-sized image of one-pixel stripes and a frame: sampled rather than averaged, the stripes
// would come out as solid bars or stripes of their own.
RgbaImage Stripes(int w, int h) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool frame = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            const auto v =
                static_cast<std::uint8_t>(frame ? 20 : ((x + 2 * y) % 3 == 0 ? 250 : 90));
            image.Set(x, y, {v, static_cast<std::uint8_t>(255 - v), 60, 255});
        }
    return image;
}

struct Scene {
    std::unique_ptr<Renderer2D> renderer = Renderer2D::CreateOffscreen(Side, Side);
    OrthoCamera camera{1.0f, Side, Side};
    int decodes = 0;

    TextureId Sized(const RgbaImage& image) {
        return renderer->CreateSizedTexture(image.width, image.height, [this, image] {
            ++decodes;
            return std::optional<RgbaImage>(image);
        });
    }
    // One frame with the texture drawn at w x h pixels, centred.
    RgbaImage Frame(TextureId texture, int w, int h) {
        DrawList list;
        list.Add(0, SpriteDraw{.texture = texture, .size = {w / 128.0f, h / 128.0f}});
        renderer->Render(list, camera, Color{0, 0, 0, 1});
        return renderer->ReadPixels();
    }
};

// The sprite's pixels are the full image reduced by area to the size shown, on the software
// renderer's drawing with and without its shortcuts.
TEST(Renderer2DSizedTextureTest, DrawsTheImageReducedByAreaToTheSizeShown) {
    const RgbaImage image = Stripes(300, 420);
    for (bool shortcuts : {true, false}) {
        SCOPED_TRACE(shortcuts ? "shortcuts on" : "shortcuts off");
        Scene scene;
        scene.renderer->SetDrawShortcuts(shortcuts);
        const TextureId texture = scene.Sized(image);
        ASSERT_TRUE(texture);
        for (const auto& size : {std::pair{60, 84}, {120, 168}, {50, 70}}) {
            const int w = size.first, h = size.second;
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            const RgbaImage expected = AreaReduce(image, w, h);
            const RgbaImage drawn = [&] {
                scene.Frame(texture, w, h);
                scene.Frame(texture, w, h);
                return scene.Frame(texture, w, h);  // the size held for three frames
            }();
            const int x0 = Side / 2 - w / 2, y0 = Side / 2 - h / 2;
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) wrong += drawn.At(x0 + x, y0 + y) != expected.At(x, y);
            EXPECT_EQ(wrong, 0);
        }
    }
}

// A copy is made when the texture is first drawn and when it is drawn at a new size in three
// frames running; a size held, a size drawn before, a sprite squeezed well narrower (a card
// turning over), a size that changes every frame (a card growing as it is picked up) and two new
// sizes by turns (many cards sharing one back) make none.
TEST(Renderer2DSizedTextureTest, MakesACopyOnlyWhenTheSizeShownChanges) {
    Scene scene;
    const TextureId texture = scene.Sized(Stripes(300, 420));
    struct Step {
        int w, h;
        int decodes;  // after the frame
    };
    const Step steps[] = {
        {60, 84, 1},   // first drawn: made at once
        {60, 84, 1},   // held
        {60, 84, 1},   //
        {90, 126, 1},  // a new size, first frame: the 60 px copy stretched
        {90, 126, 1},  //
        {90, 126, 2},  // third frame running: made
        {90, 126, 2},  // held
        {60, 84, 2},   // back to a size still kept
        {30, 84, 2},   // squeezed narrower, as a card turning over, however long: the 60 px
        {30, 84, 2},   // copy stretched
        {30, 84, 2},   //
        {70, 98, 2},   // a size changing every frame
        {66, 92, 2},   //
        {62, 87, 2},   //
        {60, 84, 2},   //
        {80, 112, 2},  // two sprites sharing the texture at new sizes by turns
        {72, 101, 2},  //
        {80, 112, 2},  //
        {72, 101, 2},  //
        {80, 112, 2},  //
        {56, 84, 2},   // a little narrower than the image (a card's shadow): a size of its own
        {56, 84, 2},   //
        {56, 84, 3},   //
    };
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("frame " + std::to_string(++frame));
        scene.Frame(texture, step.w, step.h);
        EXPECT_EQ(scene.decodes, step.decodes);
        EXPECT_LE(scene.renderer->SizedTextures().copies, 2u);
    }
    // Two copies kept: the 90 px one, drawn least lately, went.
    EXPECT_EQ(scene.renderer->SizedTextures().copiesMade, 3u);
    EXPECT_EQ(scene.renderer->SizedTextures().bytes, std::size_t{60 * 84 + 56 * 84} * 4);
}

// Textures of the same full size not drawn yet (the faces still in the stock) are prepared at
// the size the others are shown at, and the renderer says so while any is left.
TEST(Renderer2DSizedTextureTest, PreparesTheOthersAtTheSizeShown) {
    Scene scene;
    const TextureId shown = scene.Sized(Stripes(300, 420));
    const TextureId waiting = scene.Sized(Stripes(300, 420));
    const TextureId otherSize = scene.Sized(Stripes(372, 492));
    EXPECT_FALSE(scene.renderer->SizedCopiesPending());  // nothing shown: no size to prepare at
    scene.Frame(shown, 60, 84);
    EXPECT_TRUE(scene.renderer->SizedCopiesPending());
    EXPECT_TRUE(scene.renderer->PrepareSizedCopies(0.0));  // no time given: all left
    EXPECT_EQ(scene.decodes, 1);
    EXPECT_FALSE(scene.renderer->PrepareSizedCopies(10.0));
    EXPECT_EQ(scene.decodes, 2);  // `waiting`, not the image of another size
    EXPECT_FALSE(scene.renderer->SizedCopiesPending());
    EXPECT_EQ(scene.renderer->SizedTextures().copies, 2u);
    // Prepared at the size shown: drawing it there makes nothing more.
    scene.Frame(waiting, 60, 84);
    EXPECT_EQ(scene.decodes, 2);
    scene.renderer->DestroyTexture(waiting);
    scene.renderer->DestroyTexture(otherSize);
    EXPECT_EQ(scene.renderer->SizedTextures().textures, 1u);
    EXPECT_EQ(scene.renderer->SizedTextures().bytes, std::size_t{60 * 84} * 4);
}

TEST(Renderer2DSizedTextureTest, AnImageThatDoesNotDecodeDrawsNothingAndIsNotRetried) {
    Scene scene;
    int calls = 0;
    const TextureId texture = scene.renderer->CreateSizedTexture(300, 420, [&calls] {
        ++calls;
        return std::optional<RgbaImage>{};
    });
    ASSERT_TRUE(texture);
    for (int i = 0; i < 3; ++i) {
        const RgbaImage drawn = scene.Frame(texture, 60, 84);
        EXPECT_EQ(drawn.At(Side / 2, Side / 2), (Pixel{0, 0, 0, 255}));
    }
    EXPECT_FALSE(scene.renderer->PrepareSizedCopies(10.0));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scene.renderer->CreateSizedTexture(300, 420, nullptr));
    EXPECT_FALSE(
        scene.renderer->CreateSizedTexture(0, 420, [] { return std::optional<RgbaImage>{}; }));
}

}  // namespace
}  // namespace quillory::engine
