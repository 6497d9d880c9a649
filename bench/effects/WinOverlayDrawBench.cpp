// One frame of the win overlay's draw-list build: what the window does every frame while the
// celebration shows. The drawer only, not the rendering: headless (textures none), and with the
// built bundles' textures looked up through a texture cache as the window has it.
#include <benchmark/benchmark.h>

#include <memory>
#include <variant>

#include "effects/win/WinAnimationDrawer.h"
#include "engine/sdl/Renderer2D.h"
#include "essentials/assets/AssetBundleManager.h"
#include "essentials/textures/BundleTextures.h"
#include "tests/effects/art/OverlayFixture.h"

namespace {

using quillory::lindrel::WinAnimationDrawer;
using quillory::lindrel::testing::OverlayScene;

void BuildFrame(benchmark::State& state, bool portrait, double seconds, bool withTextures = false) {
    OverlayScene scene;
    std::unique_ptr<quillory::engine::Renderer2D> renderer;
    std::unique_ptr<brackenkit::essentials::BundleTextures> textures;
    if (withTextures) {
        brackenkit::essentials::AssetBundleManager::SetDataFolder(LINDREL_BUILT_DATA_FOLDER);
        renderer = quillory::engine::Renderer2D::CreateOffscreen(64, 64);
        textures = std::make_unique<brackenkit::essentials::BundleTextures>(renderer.get());
    }
    scene.ShowLayout(portrait, 0.6f, seconds);
    const int width = portrait ? 1080 : 1920, height = portrait ? 1920 : 1080;
    quillory::engine::DrawList list;
    for (auto _ : state) {
        list.Clear();
        scene.drawer.Draw(*scene.renderer, list, width, height, quillory::engine::FontId{1},
                          WinAnimationDrawer::kBaseOrder, textures.get());
        benchmark::DoNotOptimize(list.Sorted().data());
    }
    state.counters["items"] = static_cast<double>(list.Size());
    int textured = 0;
    for (const auto& item : list.Sorted())
        if (const auto* sprite = std::get_if<quillory::engine::SpriteDraw>(&item.shape))
            textured += static_cast<bool>(sprite->texture);
    state.counters["textured"] = textured;
}

// The idle loop draws the most: cards, twinkles, confetti, the mascot, bar and texts.
void BM_WinOverlayIdleFramePortrait(benchmark::State& state) {
    BuildFrame(state, true, 1.6);
}
void BM_WinOverlayIntroFramePortrait(benchmark::State& state) {
    BuildFrame(state, true, 0.5);
}
void BM_WinOverlayIdleFrameLandscape(benchmark::State& state) {
    BuildFrame(state, false, 1.6);
}
void BM_WinOverlayIdleFramePortraitTextured(benchmark::State& state) {
    BuildFrame(state, true, 1.6, true);
}
BENCHMARK(BM_WinOverlayIdleFramePortrait);
BENCHMARK(BM_WinOverlayIdleFramePortraitTextured);
BENCHMARK(BM_WinOverlayIntroFramePortrait);
BENCHMARK(BM_WinOverlayIdleFrameLandscape);

}  // namespace
