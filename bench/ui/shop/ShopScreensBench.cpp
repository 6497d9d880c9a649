// The screens' own part of the frame that opens the shop, the watch-ad window and the app rater
// at 1080 x 1920 (and turned), cold (fonts loaded, texts shaped and the screen's asset made
// afresh, as at the first opening after start-up): the push, the layout and the draw list with
// the renderer's text shaping. Rasterizing is left out, as for the other screens
// (bench/ui/screens): it is the renderer's cost for any picture of that size, measured with the
// whole window in ShopWindowBench.cpp.
//
// The screens run without the store: they fill their texts from empty records, and no ad is
// ever ready.

#include <benchmark/benchmark.h>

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
    {"UIShopScreen", &ScreenIDs::ShopID},
    {"UIWatchAdScreen", &ScreenIDs::WatchAdID},
    {"UIAppRaterScreen", &ScreenIDs::AppRaterID},
};

// Opens a screen from inside a frame, as a tap or the store does.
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
    // A new renderer, text measure and texture cache, as at the first opening after start-up.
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
    // One frame: the engine's step, the layout and the draw list.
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
    void Settle() {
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
    return std::string(opening.asset) + (landscape ? " 1920x1080" : " 1080x1920");
}

// The frame that opens the screen, every time as the first opening after start-up.
void BM_OpenScreenCold(benchmark::State& state) {
    const Opening& opening = kScreens[state.range(0)];
    const bool landscape = state.range(1) != 0;
    state.SetLabel(Label(opening, landscape) + " cold");
    Rig rig(opening, landscape);
    for (auto _ : state) {
        rig.Open();
        rig.Frame();

        state.PauseTiming();
        rig.manager->QueuePop();
        rig.Settle();
        rig.Cool();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OpenScreenCold)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillory::lindrel
