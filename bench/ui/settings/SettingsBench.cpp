// The frame that opens the settings or the language list at 1080 x 1920 (and turned): the
// manager executes the push (the screen's asset made and filled), the screen layer lays its
// window out, and the draw list is built with the renderer's text shaping. Cold: with a new
// renderer, text measure and texture cache, so font files are loaded and every text shaped
// afresh, as at the first opening after start-up. Rasterizing is left out, as in the other
// screens' opening figures: the window's frame with its drawing is measured by
// bench/app/WindowFrameBench.cpp (BM_FrameOpeningSettings, BM_FrameWithSettingsOpen).
//
// The screens run without the store: they fill themselves from default records.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/LayerStack.h"
#include "engine/sdl/Renderer2D.h"
#include "essentials/assets/AssetBundleManager.h"
#include "essentials/textures/BundleTextures.h"
#include "interface/layer/Label.h"
#include "interface/layer/TextMeasure.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"
#include "ui/catalogue/Screens.h"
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
    {"UISettingsScreen", &ScreenIDs::SettingsID},
    {"UILanguageScreen", &ScreenIDs::LanguageID},
};

// Opens a screen from inside a frame, as a tap does: the push runs among the frame's component
// updates.
class Opener final : public engine::Component {
public:
    Opener() : Component(UpdateMode::EveryFrame) {}
    std::function<void()> open;
    void Update() override {
        if (!open) return;
        auto now = std::move(open);
        open = nullptr;
        now();
    }
};

struct Rig {
    Rig(const Opening& which, bool landscape) : opening(which) {
        width = landscape ? 1920 : 1080;
        height = landscape ? 1080 : 1920;
        ui::SetDefaultFontPath(LINDREL_FONT_REGULAR);
        screens::SetBoldFontPath(LINDREL_FONT_BOLD);
        brackenkit::essentials::AssetBundleManager::SetDataFolder(LINDREL_BUILT_DATA_FOLDER);
        RegisterAllScreens(engine);
        device.SetOrientation(landscape ? DeviceOrientation::LandscapeLeft
                                        : DeviceOrientation::Portrait);
        manager = &engine.CreateObject("UIManager").AddComponent<UIManager>();
        manager->SetDevice(&device);
        opener = &engine.CreateObject("Opener").AddComponent<Opener>();
        stack.SetViewport(width, height);
        Cool();
    }
    ~Rig() {
        screens.reset();
        brackenkit::essentials::BundleTextures::SetShared(nullptr);
        brackenkit::essentials::AssetBundleManager::SetDataFolder(".");
        ui::SetDefaultFontPath({});
        screens::SetBoldFontPath({});
    }
    void Cool() {
        screens.reset();
        measure.reset();
        textures.reset();
        renderer = engine::Renderer2D::CreateOffscreen(width, height);
        measure = std::make_unique<ui::RendererTextMeasure>(*renderer);
        textures = std::make_unique<brackenkit::essentials::BundleTextures>(renderer.get());
        brackenkit::essentials::BundleTextures::SetShared(textures.get());
        screens = std::make_unique<ScreenLayer>(layer, *measure, *manager);
    }
    void Frame() {
        driver.Step(kFrame);
        screens->Update(static_cast<float>(kFrame));
        engine::DrawList list;
        layer.drawer(list);
        benchmark::DoNotOptimize(list);
    }
    void Open() {
        opener->open = [this] {
            manager->QueuePush(*opening.id, nullptr, opening.asset);
        };
    }
    void CloseAndSettle() {
        manager->QueuePop();
        for (int i = 0; i < 60; ++i) {
            driver.Step(kFrame);
            screens->Update(static_cast<float>(kFrame));
        }
    }

    const Opening& opening;
    int width = 0, height = 0;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    ManualScreenDevice device;
    UIManager* manager = nullptr;
    Opener* opener = nullptr;
    engine::LayerStack stack;
    engine::DrawLayer& layer = stack.Add(true);
    std::unique_ptr<engine::Renderer2D> renderer;
    std::unique_ptr<ui::TextMeasure> measure;
    std::unique_ptr<brackenkit::essentials::BundleTextures> textures;
    std::unique_ptr<ScreenLayer> screens;
};

std::string Label(const Opening& opening, bool landscape) {
    return std::string(opening.asset) + (landscape ? " landscape" : " portrait");
}

void BM_OpenFrame(benchmark::State& state) {
    const Opening& opening = kScreens[state.range(0)];
    const bool landscape = state.range(1) != 0;
    const bool cold = state.range(2) != 0;
    state.SetLabel(Label(opening, landscape) + (cold ? " cold" : " warm"));
    Rig rig(opening, landscape);
    for (auto _ : state) {
        rig.Open();
        rig.Frame();

        state.PauseTiming();
        rig.CloseAndSettle();
        if (cold) rig.Cool();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OpenFrame)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillory::lindrel
