// What each kind of draw costs the software renderer on a 1080 x 1920 portrait screen, one
// item at a time drawn over what is there (no clear), so that a frame's time can be split into
// its parts: the full-screen background, one card sprite, a rounded panel, a line of text, a
// triangle fan, and the copy of the finished frame to a window.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/sdl/Renderer2D.h"
#include "engine/sdl/SdlDriver.h"
#include "tests/engine/sdl/TestPictures.h"

namespace quillory::engine {
namespace {

constexpr int Width = 1080;
constexpr int Height = 1920;
constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One world unit is one pixel, the origin at the bottom-left corner.
OrthoCamera PixelCamera() {
    OrthoCamera camera(Height * 0.5f, Width, Height);
    camera.SetPosition({Width * 0.5f, Height * 0.5f});
    return camera;
}

RgbaImage Felt(int w, int h) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(x, y,
                      {static_cast<std::uint8_t>(20 + (x * 7 + y * 3) % 40),
                       static_cast<std::uint8_t>(90 + (x + y) % 50), 60, 255});
    return image;
}

struct Screen {
    std::unique_ptr<Renderer2D> renderer = Renderer2D::CreateOffscreen(Width, Height);
    OrthoCamera camera = PixelCamera();
    DrawList list;

    Screen() {
        DrawList clear;
        renderer->Render(clear, camera, {0.05f, 0.35f, 0.2f, 1});
    }
    // Draws `list` once untimed (so that caches are warm), then over and over.
    void Run(benchmark::State& state) {
        renderer->RenderOver(list, camera);
        renderer->RenderOver(list, camera);
        for (auto _ : state) {
            renderer->RenderOver(list, camera);
            benchmark::ClobberMemory();
        }
    }
};

// /0: a texture of the screen's size drawn 1:1; /1: a larger picture cover-fitted to the screen
// (drawn from its resampled copy).
void BM_DrawBackground(benchmark::State& state) {
    Screen screen;
    const bool fitted = state.range(0) != 0;
    const TextureId felt =
        screen.renderer->CreateTexture(fitted ? Felt(1242, 2208) : Felt(Width, Height));
    const float scale = fitted ? static_cast<float>(Height) / 2208.0f : 1.0f;
    screen.list.Add(0, SpriteDraw{.texture = felt,
                                  .position = {Width * 0.5f, Height * 0.5f},
                                  .size = {(fitted ? 1242.0f : Width) * scale,
                                           (fitted ? 2208.0f : Height) * scale}});
    screen.Run(state);
    state.SetLabel(fitted ? "cover-fitted copy" : "1:1");
}
BENCHMARK(BM_DrawBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A 104 x 146 card, the size of a column card at this width: /0 blended 1:1, /1 tinted darker
// (a disabled card), /2 faded to 60 %, /3 a fully opaque texture (copied without blending).
void BM_DrawCardSprite(benchmark::State& state) {
    Screen screen;
    const int kind = static_cast<int>(state.range(0));
    const TextureId card = screen.renderer->CreateTexture(
        kind == 3 ? RgbaImage(104, 146, {240, 238, 230, 255}) : pictures::Card(104, 146, 9.0f));
    SpriteDraw sprite{.texture = card, .position = {300, 900}, .size = {104, 146}};
    if (kind == 1) sprite.tint = {0.8f, 0.8f, 0.8f, 1};
    if (kind == 2) sprite.alpha = 0.6f;
    screen.list.Add(0, sprite);
    screen.Run(state);
    const char* labels[] = {"blended", "tinted", "faded", "opaque"};
    state.SetLabel(labels[kind]);
}
BENCHMARK(BM_DrawCardSprite)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A HUD panel of 1000 x 180 pixels, translucent: /0 with rounded corners of 28 pixels, /1 square.
void BM_DrawPanel(benchmark::State& state) {
    Screen screen;
    const float radius = state.range(0) == 0 ? 28.0f : 0.0f;
    screen.list.Add(0, RectDraw{{{540, 1800}, {1000, 180}}, radius, {0.1f, 0.1f, 0.15f, 0.8f}});
    screen.Run(state);
    state.SetLabel(radius > 0 ? "rounded" : "square");
}
BENCHMARK(BM_DrawPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A HUD caption of 48 pixels, from the text cache.
void BM_DrawText(benchmark::State& state) {
    Screen screen;
    const FontId font = screen.renderer->LoadFontFile(FontPath);
    screen.list.Add(0, TextDraw{font, "Moves 128  Score 540", {540, 1800}, 48, {1, 1, 1, 1}});
    screen.Run(state);
}
BENCHMARK(BM_DrawText)->Unit(benchmark::kMicrosecond);

// A filled disc of 48 triangles, 120 pixels across (an icon's ring or a progress pie).
void BM_DrawFan(benchmark::State& state) {
    Screen screen;
    FanDraw fan;
    fan.position = {540, 960};
    fan.color = {1, 0.8f, 0.2f, 0.9f};
    fan.points.push_back({0, 0});
    for (int i = 0; i <= 48; ++i) {
        const double a = i * 2.0 * std::numbers::pi / 48.0;
        fan.points.push_back(
            {60.0f * static_cast<float>(std::cos(a)), 60.0f * static_cast<float>(std::sin(a))});
    }
    screen.list.Add(0, fan);
    screen.Run(state);
}
BENCHMARK(BM_DrawFan)->Unit(benchmark::kMicrosecond);

// Clearing the 1080 x 1920 frame (what Render does before the first item).
void BM_ClearFrame(benchmark::State& state) {
    Screen screen;
    DrawList empty;
    for (auto _ : state) {
        screen.renderer->Render(empty, screen.camera, {0.05f, 0.35f, 0.2f, 1});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearFrame)->Unit(benchmark::kMicrosecond);

// A whole window frame with nothing in it, on SDL's "dummy" video driver with the software
// renderer: the clear, the hand-over of the frame to the window and the present.
void BM_PresentEmptyFrame(benchmark::State& state) {
    SdlDriverOptions options;
    options.width = Width;
    options.height = Height;
    options.highDpi = false;
    options.hidden = true;
    options.softwareRenderer = true;
    options.videoDriver = "dummy";
    SdlDriver driver(options);
    Engine engine;
    for (auto _ : state) {
        driver.Present(engine);
        benchmark::ClobberMemory();
    }
    state.SetLabel(driver.Renderer().BackendName());
}
BENCHMARK(BM_PresentEmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillory::engine
