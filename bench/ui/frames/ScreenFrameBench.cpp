// The statistics and themes screens at a phone's full size (1080 x 1920, or turned), with the
// software renderer's text shaping and textures. A frame here is the application's part of it:
// the engine's phases, the screens' layout and the draw list; rasterizing is left out, as in
// bench/ui/screens (it is the renderer's cost for any list of that size; the whole frame of the
// real application, rasterized, is in bench/app's BM_FrameWithStatisticsOpen and
// BM_FrameWithThemesOpen).
// - BM_OpenFrame: the frame that opens the screen, cold (a new renderer, text measure, texture
//   cache and image provider: fonts loaded, texts shaped and pictures asked for afresh, as at the
//   first opening after start-up).
// - BM_SettlingFrames: the slowest frame after that one until the screen has filled itself,
//   cold: the statistics' cards (one a frame), the themes' thumbnails (decoded on a worker, their
//   textures made in these frames).
//
// The screens run without the store, so they show empty records; what is measured is making,
// filling and laying out their elements and asking for and taking their pictures.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/images/ImageProvider.h"
#include "core/store/ScreenEnvironment.h"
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
#include "ui/statistics/UIStatisticsScreen.h"
#include "ui/themes/UIThemesScreen.h"

namespace quillory::lindrel {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

struct Opening {
    const char* asset;
    const ScreenID* id;
};
const Opening kScreens[] = {
    {"UIStatisticsScreen", &ScreenIDs::StatisticsID},
    {"UIThemesScreen", &ScreenIDs::ThemesID},
};

// Opens a screen from inside a frame, as a tap does.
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
        RegisterAllScreens(engine, env);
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
        manager->QueuePop();
        brackenkit::essentials::BundleTextures::SetShared(nullptr);
        brackenkit::essentials::AssetBundleManager::SetDataFolder(".");
        ui::SetDefaultFontPath({});
        screens::SetBoldFontPath({});
    }
    void Cool() {
        screens.reset();
        env.Images = nullptr;
        images.reset();
        measure.reset();
        textures.reset();
        renderer = engine::Renderer2D::CreateOffscreen(width, height);
        measure = std::make_unique<ui::RendererTextMeasure>(*renderer);
        textures = std::make_unique<brackenkit::essentials::BundleTextures>(renderer.get());
        brackenkit::essentials::BundleTextures::SetShared(textures.get());
        images = std::make_unique<ImageProvider>(renderer.get());
        env.Images = images.get();
        screens = std::make_unique<ScreenLayer>(layer, *measure, *manager);
    }
    // One frame: the engine's phases, the screens' layout, the draw list.
    void Frame() {
        driver.Step(kFrame);
        screens->Update(static_cast<float>(kFrame));
        engine::DrawList list;
        layer.drawer(list);
        benchmark::DoNotOptimize(list);
    }
    double TimedFrame() {
        const auto begin = Clock::now();
        Frame();
        return std::chrono::duration<double>(Clock::now() - begin).count();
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
    // Whether the open screen still fills itself over frames: the statistics' cards, the
    // themes' thumbnails.
    bool Busy() const {
        AUIScreen* top = manager->GetTopScreen();
        if (auto* themes = dynamic_cast<UIThemesScreen*>(top))
            return themes->Content() != nullptr && themes->Content()->ThumbnailsPending();
        if (auto* statistics = dynamic_cast<UIStatisticsScreen*>(top))
            return statistics->Content() != nullptr && statistics->Content()->Filling();
        return false;
    }
    // Frames, back to back, until the screen has filled itself; the slowest of them.
    double SettlingFrames(int* frames) {
        double slowest = 0.0;
        *frames = 0;
        while (Busy() && *frames < 2000) {
            slowest = std::max(slowest, TimedFrame());
            ++*frames;
        }
        return slowest;
    }

    const Opening& opening;
    int width = 0, height = 0;
    ScreenEnvironment env;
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
    std::unique_ptr<ImageProvider> images;
    std::unique_ptr<ScreenLayer> screens;
};

std::string Label(const Opening& opening, bool landscape) {
    return std::string(opening.asset) + (landscape ? " landscape" : " portrait");
}

void BM_OpenFrame(benchmark::State& state) {
    const Opening& opening = kScreens[state.range(0)];
    const bool landscape = state.range(1) != 0;
    state.SetLabel(Label(opening, landscape) + ", cold");
    Rig rig(opening, landscape);
    for (auto _ : state) {
        rig.Open();
        state.SetIterationTime(rig.TimedFrame());
        int frames = 0;
        rig.SettlingFrames(&frames);
        rig.CloseAndSettle();
        rig.Cool();
    }
}
// Each iteration makes a renderer and loads fonts afresh: a fixed count keeps the run short.
BENCHMARK(BM_OpenFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SettlingFrames(benchmark::State& state) {
    const Opening& opening = kScreens[state.range(0)];
    const bool landscape = state.range(1) != 0;
    state.SetLabel(Label(opening, landscape) + ", cold, slowest frame until filled");
    Rig rig(opening, landscape);
    int frames = 0;
    for (auto _ : state) {
        rig.Open();
        rig.Frame();
        state.SetIterationTime(rig.SettlingFrames(&frames));
        state.PauseTiming();
        rig.CloseAndSettle();
        rig.Cool();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_SettlingFrames)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillory::lindrel
