// The frame that opens a screen: the manager executes the push (the screen's asset is made, or
// taken from the cache, and filled), the screen layer takes its window's canvas in and lays it
// out, and the draw list is built with the renderer's text shaping. Rasterizing is left out: it
// is the renderer's cost, the same for any draw list of that size.
//
// The screens run without the store here, so they fill their texts from empty records; what is
// measured is making, filling and laying out their elements. Images come from the bundles this
// build packs (the how-to-play pictures' card art): decoded afresh when cold, from the texture
// cache when warm.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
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
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"
#include "interface/messages/MessageData.h"
#include "ui/catalogue/Screens.h"
#include "ui/screens/ScreenLayer.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/UITutorialScreen.h"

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
    {"UITutorialScreen", &ScreenIDs::TutorialID},
    {"UIDailyScreen", &ScreenIDs::DailyID},
    {"UIRewardScreen", &ScreenIDs::RewardsID},
    {"UISettingsScreen", &ScreenIDs::SettingsID},
    {"UILanguageScreen", &ScreenIDs::LanguageID},
    {"UIShopScreen", &ScreenIDs::ShopID},
    {"UIWatchAdScreen", &ScreenIDs::WatchAdID},
    {"UIAppRaterScreen", &ScreenIDs::AppRaterID},
};

// Every screen above, each upright and turned, warm and cold.
void EveryScreen(benchmark::internal::Benchmark* bench) {
    for (int screen = 0; screen < static_cast<int>(std::size(kScreens)); ++screen)
        for (int landscape : {0, 1})
            for (int cold : {0, 1}) bench->Args({screen, landscape, cold});
    bench->Unit(benchmark::kMillisecond);
}

// Opens a screen from inside a frame, as a tap or the store does: the push runs among the
// frame's component updates, and what the screen starts then first moves in the next frame.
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

// The screen machinery with the screen layer over a renderer of half the screen's size.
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
        for (const ScreenEntry& entry : ScreenCatalogue::Shared().Entries())
            if (entry.AssetName == opening.asset) sample = entry.SampleData;
    }
    ~Rig() {
        screens.reset();
        brackenkit::essentials::BundleTextures::SetShared(nullptr);
        brackenkit::essentials::AssetBundleManager::SetDataFolder(".");
        ui::SetDefaultFontPath({});
        screens::SetBoldFontPath({});
    }
    // A new renderer, text measure and texture cache: font files are loaded, texts shaped and
    // images decoded afresh, as at the first opening after start-up.
    void Cool() {
        screens.reset();
        measure.reset();
        textures.reset();
        renderer = engine::Renderer2D::CreateOffscreen(width / 2, height / 2);
        measure = std::make_unique<ui::RendererTextMeasure>(*renderer);
        textures = std::make_unique<brackenkit::essentials::BundleTextures>(renderer.get());
        brackenkit::essentials::BundleTextures::SetShared(textures.get());
        screens = std::make_unique<ScreenLayer>(layer, *measure, *manager);
    }
    // One frame with its layout and draw list.
    void Frame() {
        driver.Step(kFrame);
        screens->Update(static_cast<float>(kFrame));
        engine::DrawList list;
        layer.drawer(list);
        benchmark::DoNotOptimize(list);
    }
    void Open() {
        opener->open = [this] {
            manager->QueuePush(*opening.id, sample ? sample() : nullptr, opening.asset);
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
    std::function<std::shared_ptr<ScreenData>()> sample;
};

std::string Label(const Opening& opening, bool landscape, bool cold) {
    return std::string(opening.asset) + (landscape ? " landscape" : " portrait") +
           (cold ? " cold" : " warm");
}

void BM_OpenScreen(benchmark::State& state) {
    const Opening& opening = kScreens[state.range(0)];
    const bool landscape = state.range(1) != 0;
    // Cold: every opening as the first one after start-up (see Rig::Cool).
    const bool cold = state.range(2) != 0;
    state.SetLabel(Label(opening, landscape, cold));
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

BENCHMARK(BM_OpenScreen)->Apply(EveryScreen);

// The frames after the how-to-play window opens, while its pictures take their card art: the
// time of the slowest of them (the art is spread over frames so that none of them is long).
void BM_TutorialArtFrames(benchmark::State& state) {
    const Opening& opening = kScreens[4];
    const bool landscape = state.range(0) != 0;
    const bool cold = state.range(1) != 0;
    state.SetLabel(Label(opening, landscape, cold) + ", slowest frame");
    Rig rig(opening, landscape);
    int frames = 0;
    for (auto _ : state) {
        rig.Open();
        rig.Frame();
        auto* screen = dynamic_cast<UITutorialScreen*>(rig.manager->GetTopScreen());
        UITutorialContent* content = screen != nullptr ? screen->Content() : nullptr;
        double slowest = 0.0;
        frames = 0;
        while (content != nullptr && content->ArtPending() && frames < 600) {
            const auto begin = std::chrono::steady_clock::now();
            rig.Frame();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
            slowest = std::max(slowest, took.count());
            ++frames;
        }
        state.SetIterationTime(slowest);
        rig.CloseAndSettle();
        if (cold) rig.Cool();
    }
    state.counters["frames"] = frames;
}

BENCHMARK(BM_TutorialArtFrames)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A frame with the daily calendar open in which the player turns to the previous month: the
// 42 cells, the month's texts and its rewards drawn again, laid out and put in the draw list.
void BM_DailyMonthChange(benchmark::State& state) {
    const Opening& opening = kScreens[5];
    const bool landscape = state.range(0) != 0;
    state.SetLabel(std::string(opening.asset) + (landscape ? " landscape" : " portrait") +
                   ", month change");
    Rig rig(opening, landscape);
    rig.Open();
    for (int i = 0; i < 30; ++i) rig.Frame();
    for (auto _ : state) {
        rig.opener->open = [&rig] {
            OperationRegistry::Shared().Press(*rig.manager, "UIDailyScreen.PrevMonth");
        };
        rig.Frame();
    }
}

BENCHMARK(BM_DailyMonthChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillory::lindrel
