// The rasterizer's cost on the generator's real work: one card face (a court, the busiest kind,
// and a pip card), one card back, one portrait background, and packing a background as PNG.

#include <benchmark/benchmark.h>

#include "tools/themegen/Backgrounds.h"
#include "tools/themegen/CardBacks.h"
#include "tools/themegen/CardFaces.h"
#include "tools/themegen/PngWriter.h"
#include "tools/themegen/Text.h"

namespace tg = quillory::lindrel::themegen;
using quillory::lindrel::CardSuit;

namespace {

void BM_CourtFace(benchmark::State& state) {
    tg::SetFontFolder(LINDREL_THEMEGEN_FONTS);
    const tg::FrontStyle style = tg::FrontStyleFor("ft_6");
    for (auto _ : state) benchmark::DoNotOptimize(tg::DrawFace(style, CardSuit::Hearts, 12));
}
BENCHMARK(BM_CourtFace)->Unit(benchmark::kMillisecond);

void BM_PipFace(benchmark::State& state) {
    tg::SetFontFolder(LINDREL_THEMEGEN_FONTS);
    const tg::FrontStyle style = tg::FrontStyleFor("ft_6");
    for (auto _ : state) benchmark::DoNotOptimize(tg::DrawFace(style, CardSuit::Spades, 9));
}
BENCHMARK(BM_PipFace)->Unit(benchmark::kMillisecond);

void BM_Back(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tg::DrawBack("bc_25"));
}
BENCHMARK(BM_Back)->Unit(benchmark::kMillisecond);

void BM_PortraitBackground(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tg::DrawBackground("bg_1", tg::kBackgroundShort, tg::kBackgroundLong));
}
BENCHMARK(BM_PortraitBackground)->Unit(benchmark::kMillisecond);

void BM_BackgroundPng(benchmark::State& state) {
    const auto image =
        tg::DrawBackground("bg_1", tg::kBackgroundShort, tg::kBackgroundLong).ToImage(true);
    for (auto _ : state) benchmark::DoNotOptimize(tg::EncodePngFast(image, 3));
}
BENCHMARK(BM_BackgroundPng)->Unit(benchmark::kMillisecond);

}  // namespace
