#include <benchmark/benchmark.h>

#include <string>

#include "engine/sdl/Renderer2D.h"

namespace quillory::engine {
namespace {

constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

RgbaImage CardFace() {
    RgbaImage image(64, 96, {250, 250, 245, 255});
    for (int x = 0; x < 64; ++x)
        image.Set(x, 0, {40, 40, 40, 255}), image.Set(x, 95, {40, 40, 40, 255});
    return image;
}

// A full board on a portrait phone screen: 104 card sprites in ten columns, the 23 pile areas
// as rounded rectangles, and a line of text for each column.
void FillBoard(DrawList& list, TextureId card, FontId font) {
    for (int pile = 0; pile < 23; ++pile)
        list.Add(0,
                 RectDraw{{{-2.5f + 0.55f * (pile % 10), 3.0f - 1.2f * (pile / 10)}, {0.5f, 0.75f}},
                          0.05f,
                          {0.1f, 0.3f, 0.2f, 0.6f}});
    for (int i = 0; i < 104; ++i) {
        const int column = i % 10, row = i / 10;
        list.Add(row, SpriteDraw{card, {-2.5f + 0.55f * column, 2.5f - 0.3f * row}, {0.5f, 0.75f}});
    }
    for (int column = 0; column < 10; ++column)
        list.Add(200, TextDraw{font,
                               std::to_string(column * 7),
                               {-2.5f + 0.55f * column, -4.5f},
                               0.25f,
                               {1, 1, 1, 1}});
}

void BM_RenderBoardSoftware1080x1920(benchmark::State& state) {
    auto renderer = Renderer2D::CreateOffscreen(1080, 1920);
    const TextureId card = renderer->CreateTexture(CardFace());
    const FontId font = renderer->LoadFontFile(FontPath);
    const OrthoCamera camera(5.0f, 1080, 1920);
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        FillBoard(list, card, font);
        renderer->Render(list, camera, {0.05f, 0.35f, 0.2f, 1});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderBoardSoftware1080x1920)->Unit(benchmark::kMillisecond);

// One line of text per frame: the same text every frame (drawn from the cache), or a new
// text every frame (rasterised, and its texture made, each time).
void BM_DrawText(benchmark::State& state) {
    const bool sameText = state.range(0) != 0;
    auto renderer = Renderer2D::CreateOffscreen(256, 64);
    const FontId font = renderer->LoadFontFile(FontPath);
    renderer->SetTextCacheCapacity(16);
    const OrthoCamera camera(1.0f, 256, 64);
    DrawList list;
    int moves = 0;
    for (auto _ : state) {
        list.Clear();
        list.Add(0, TextDraw{font,
                             "Moves " + std::to_string(sameText ? 128 : ++moves),
                             {0, 0},
                             0.8f,
                             {1, 1, 1, 1}});
        renderer->Render(list, camera, {0, 0, 0, 1});
    }
    state.SetLabel(sameText ? "cached" : "rasterised every frame");
}
BENCHMARK(BM_DrawText)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillory::engine
