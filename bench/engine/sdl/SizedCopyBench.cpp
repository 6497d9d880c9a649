// What one copy of a card image at the size shown costs (Renderer2D::CreateSizedTexture): the
// full 300 x 420 image decoded from its PNG, reduced by area to the card's size on screen and
// uploaded, as a sized texture makes it; and the area reduction alone. Arguments: the card's width
// in pixels (its height 7/5 of it).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/sdl/AreaFilter.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2D.h"

namespace quillory::engine {
namespace {

// A card-sized picture with a face's mix of flat areas and fine detail, so its PNG is of a
// face's size.
RgbaImage FaceLike() {
    RgbaImage image(300, 420, {252, 251, 247, 255});
    for (int y = 0; y < 420; ++y)
        for (int x = 0; x < 300; ++x) {
            const bool corner = (x < 19 && y < 19 && std::hypot(19 - x, 19 - y) > 19) ||
                                (x > 280 && y > 400 && std::hypot(x - 280, y - 400) > 19);
            if (corner) image.Set(x, y, {0, 0, 0, 0});
            if (x > 70 && x < 230 && y > 70 && y < 350 && (x / 4 + y / 4) % 3 == 0)
                image.Set(x, y, {200, 20, 40, 255});
        }
    return image;
}

void BM_SizedCopy(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w * 7 / 5;
    const std::vector<std::uint8_t> png = EncodePng(FaceLike());
    auto renderer = Renderer2D::CreateOffscreen(w, h);
    OrthoCamera camera(1.0f, w, h);
    for (auto _ : state) {
        // A fresh texture each time: its first draw makes its one copy.
        const TextureId texture =
            renderer->CreateSizedTexture(300, 420, [&png] { return DecodePng(png); });
        DrawList list;
        list.Add(0, SpriteDraw{.texture = texture, .size = {2.0f * w / h, 2.0f}});
        renderer->Render(list, camera, Color{0, 0, 0, 1});
        renderer->DestroyTexture(texture);
    }
    state.counters["png_kb"] = static_cast<double>(png.size()) / 1024.0;
}
BENCHMARK(BM_SizedCopy)->Arg(48)->Arg(120)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_AreaReduce(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w * 7 / 5;
    const RgbaImage face = FaceLike();
    for (auto _ : state) benchmark::DoNotOptimize(AreaReduce(face, w, h).pixels.data());
}
BENCHMARK(BM_AreaReduce)->Arg(48)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillory::engine
