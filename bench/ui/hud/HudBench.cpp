// One frame of the HUD as the window draws it: the counters change (as the update loop writes
// them), the engine's frame runs the HUD's tasks, the interface lays out and updates its
// elements and touch areas, and the draw list is built with real text measuring.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/LayerStack.h"
#include "engine/sdl/Renderer2D.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/Label.h"
#include "interface/layer/TextMeasure.h"
#include "ui/hud/UIGame.h"
#include "ui/hud/UIItems.h"

namespace quillory::lindrel::ui {
namespace {

void HudFrame(benchmark::State& state, bool portrait, int width, int height) {
    SetDefaultFontPath(LINDREL_FONT_BOLD);
    auto renderer = engine::Renderer2D::CreateOffscreen(width, height);
    RendererTextMeasure measure(*renderer);
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    UIGame& game = engine.CreateObject("UIGame").AddComponent<UIGame>(portrait);
    UIItems& items = engine.CreateObject("UIItems").AddComponent<UIItems>();
    game.OnOrientationEnabled();
    game.Notifications().SetActive(true);
    game.NotificationsTxt().SetText("2");
    game.WandCounter().SetActive(true);
    game.MagicWandCostTxt().SetText("3");

    engine::LayerStack stack;
    engine::DrawLayer& layer = stack.Add(true);
    stack.SetViewport(width, height);
    InterfaceLayer ui(layer, measure);
    ui.AddCanvas(*game.HudCanvas());
    ui.AddCanvas(*game.MissionCanvas());
    ui.AddCanvas(*items.CanvasPtr());
    ui.Update(0.0f);

    int tick = 0;
    engine::DrawList list;
    for (auto _ : state) {
        ++tick;
        game.ScoreTxt().SetText(std::to_string(1000 + tick));
        game.MovesTxt().SetText(std::to_string(tick % 500));
        game.TimerTxt().SetText(UIGame::FormatTime(static_cast<float>(tick) / 60.0f));
        game.CoinsTxt().SetText(std::to_string(2000 + tick % 7));
        driver.Step(1.0 / 60.0);
        ui.Update(1.0f / 60.0f);
        list.Clear();
        layer.drawer(list);
        benchmark::DoNotOptimize(list.Size());
    }
    SetDefaultFontPath({});
}

void BM_HudFramePortrait(benchmark::State& state) {
    HudFrame(state, true, 1080, 1920);
}
void BM_HudFrameLandscape(benchmark::State& state) {
    HudFrame(state, false, 1280, 720);
}

BENCHMARK(BM_HudFramePortrait)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameLandscape)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillory::lindrel::ui
