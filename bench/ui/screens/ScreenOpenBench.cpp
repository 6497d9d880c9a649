// The frame that opens a screen: the manager executes the push (the screen's asset is made, or
// taken from the cache, and filled), the screen layer takes its window's canvas in and lays it
// out, and the draw list is built with the renderer's text shaping. Rasterizing is left out: it
// is the renderer's cost, the same for any draw list of that size.
//
// The screens run without the store here, so they fill their texts from empty records; what is
// measured is making, filling and laying out their elements.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/LayerStack.h"
#include "engine/sdl/Renderer2D.h"
#include "ui/catalogue/Screens.h"
#include "ui/layer/Label.h"
#include "ui/layer/TextMeasure.h"
#include "ui/manager/ScreenCatalogue.h"
#include "ui/manager/ScreenData.h"
#include "ui/manager/UIConstants.h"
#include "ui/manager/UIManager.h"
#include "ui/messages/MessageData.h"
#include "ui/screens/ScreenLayer.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Opening {
    const char* asset;
    const ScreenID* id;
};

const Opening kScreens[] = {
    {"UIMessageScreen", &ScreenIDs::MessageConfirmationID},
    {"UIVictoryScreen", &ScreenIDs::VictoryID},
    {"UIMenuScreen", &ScreenIDs::MenuID},
    {"UIGamesScreen", &ScreenIDs::GamesID},
};

void BM_OpenScreen(benchmark::State& state) {
    const Opening& opening = kScreens[state.range(0)];
    const bool landscape = state.range(1) != 0;
    // Cold: every opening with a new renderer and text measure, so font files are loaded and
    // every text shaped afresh, as at the first opening after start-up.
    const bool cold = state.range(2) != 0;
    const int width = landscape ? 1920 : 1080, height = landscape ? 1080 : 1920;
    state.SetLabel(std::string(opening.asset) + (landscape ? " landscape" : " portrait") +
                   (cold ? " cold" : " warm"));

    ui::SetDefaultFontPath(LINDREL_FONT_REGULAR);
    screens::SetBoldFontPath(LINDREL_FONT_BOLD);
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    RegisterAllScreens(engine);
    ManualScreenDevice device;
    device.SetOrientation(landscape ? DeviceOrientation::LandscapeLeft
                                    : DeviceOrientation::Portrait);
    UIManager& manager = engine.CreateObject("UIManager").AddComponent<UIManager>();
    manager.SetDevice(&device);
    engine::LayerStack stack;
    engine::DrawLayer& layer = stack.Add(true);
    stack.SetViewport(width, height);
    auto renderer = engine::Renderer2D::CreateOffscreen(width / 2, height / 2);
    auto measure = std::make_unique<ui::RendererTextMeasure>(*renderer);
    auto screens = std::make_unique<ScreenLayer>(layer, *measure, manager);

    std::function<std::shared_ptr<ScreenData>()> sample;
    for (const ScreenEntry& entry : ScreenCatalogue::Shared().Entries())
        if (entry.AssetName == opening.asset) sample = entry.SampleData;

    for (auto _ : state) {
        manager.QueuePush(*opening.id, sample ? sample() : nullptr, opening.asset);
        driver.Step(kFrame);
        screens->Update(static_cast<float>(kFrame));
        engine::DrawList list;
        layer.drawer(list);
        benchmark::DoNotOptimize(list);

        state.PauseTiming();
        manager.QueuePop();
        for (int i = 0; i < 60; ++i) {
            driver.Step(kFrame);
            screens->Update(static_cast<float>(kFrame));
        }
        if (cold) {
            screens.reset();
            measure.reset();
            renderer = engine::Renderer2D::CreateOffscreen(width / 2, height / 2);
            measure = std::make_unique<ui::RendererTextMeasure>(*renderer);
            screens = std::make_unique<ScreenLayer>(layer, *measure, manager);
        }
        state.ResumeTiming();
    }
    ui::SetDefaultFontPath({});
    screens::SetBoldFontPath({});
}

BENCHMARK(BM_OpenScreen)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillory::lindrel
