// The goals screen's frames: the frame that opens it (the manager executes the push, the
// screen's asset is made with both windows and their three goals, the screen layer takes the
// window's canvas in and lays it out, and the draw list is built with the renderer's text
// shaping), and a frame while it is open. Rasterizing is left out, as in the other screens'
// benchmarks: it is the renderer's cost, the same for any draw list of that size.
//
// Cold: a new engine, screen manager, renderer and text measure for every opening, so the
// screen is made and its fonts loaded and texts shaped afresh, as at its first opening after
// start-up (the goals screen is kept cached after that). The goal manager holds the second
// day's goals: two plain ones and the special one behind its ads.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "core/goals/GoalManager.h"
#include "core/store/ScreenEnvironment.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/LayerStack.h"
#include "engine/sdl/Renderer2D.h"
#include "essentials/persistence/DataFiles.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "interface/layer/Label.h"
#include "interface/layer/TextMeasure.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"
#include "ui/goals/UIGoalsScreen.h"
#include "ui/screens/ScreenLayer.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {
namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

// Opens the screen from inside a frame, as a tap does.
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

// A data folder of its own for the goals' record, gone with the object.
struct DataFolder {
    DataFolder() {
        path = fs::temp_directory_path() /
               ("lindrel-goals-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(path);
        brackenkit::essentials::SetPersistentDataPath(path.string());
    }
    ~DataFolder() {
        // The record's saves are written off the main thread: let them land first.
        brackenkit::essentials::datafiles::Flush();
        brackenkit::essentials::SetPersistentDataPath(".");
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// The screen machinery with the goals screen, a goal manager on its second day and the screen
// layer over a software renderer of 1080 x 1920 (turned for landscape).
struct Rig {
    explicit Rig(bool landscape) {
        width = landscape ? 1920 : 1080;
        height = landscape ? 1080 : 1920;
        ui::SetDefaultFontPath(LINDREL_FONT_REGULAR);
        screens::SetBoldFontPath(LINDREL_FONT_BOLD);
        RegisterGoalsScreen(engine, environment);
        device.SetOrientation(landscape ? DeviceOrientation::LandscapeLeft
                                        : DeviceOrientation::Portrait);
        manager = &engine.CreateObject("UIManager").AddComponent<UIManager>();
        manager->SetDevice(&device);
        opener = &engine.CreateObject("Opener").AddComponent<Opener>();
        goals = &engine.CreateObject("Goals").AddComponent<goals::GoalManager>();
        goals->SetClock(&clock);
        environment.Goals = goals;
        environment.Screens = manager;
        environment.Clock = &clock;
        stack.SetViewport(width, height);
        renderer = engine::Renderer2D::CreateOffscreen(width, height);
        measure = std::make_unique<ui::RendererTextMeasure>(*renderer);
        screens = std::make_unique<ScreenLayer>(layer, *measure, *manager);
        // The first day's goals, then the second day's with the special one.
        Step();
        clock.Advance(engine::Ticks(engine::TicksPerDay));
        for (int i = 0; i < 10; ++i) Step();
    }
    ~Rig() {
        screens.reset();
        ui::SetDefaultFontPath({});
        screens::SetBoldFontPath({});
    }
    void Step() {
        driver.Step(kFrame);
        screens->Update(static_cast<float>(kFrame));
    }
    // One frame with its layout and draw list; the number of shapes drawn.
    std::size_t Frame() {
        Step();
        engine::DrawList list;
        layer.drawer(list);
        benchmark::DoNotOptimize(list);
        return list.Size();
    }
    void Open() {
        opener->open = [this] {
            manager->QueuePush(ScreenIDs::GoalsID, nullptr, std::string(Constants::GoalsScreen));
        };
    }

    int width = 0, height = 0;
    engine::ManualClock clock;
    ScreenEnvironment environment;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    ManualScreenDevice device;
    UIManager* manager = nullptr;
    Opener* opener = nullptr;
    goals::GoalManager* goals = nullptr;
    engine::LayerStack stack;
    engine::DrawLayer& layer = stack.Add(true);
    std::unique_ptr<engine::Renderer2D> renderer;
    std::unique_ptr<ui::TextMeasure> measure;
    std::unique_ptr<ScreenLayer> screens;
};

void BM_OpenGoalsScreenCold(benchmark::State& state) {
    const bool landscape = state.range(0) != 0;
    state.SetLabel(landscape ? "landscape, cold" : "portrait, cold");
    DataFolder data;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(landscape);
        rig->Open();
        state.ResumeTiming();
        rig->Frame();
        state.PauseTiming();
        if (rig->manager->GetScreen(ScreenIDs::GoalsID) == nullptr)
            state.SkipWithError("the goals screen did not open");
        rig.reset();
        brackenkit::essentials::datafiles::Flush();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OpenGoalsScreenCold)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame with the screen open: the countdown's text is set again when its second has passed.
void BM_GoalsScreenOpenFrame(benchmark::State& state) {
    const bool landscape = state.range(0) != 0;
    state.SetLabel(landscape ? "landscape" : "portrait");
    DataFolder data;
    Rig rig(landscape);
    rig.Open();
    for (int i = 0; i < 60; ++i) rig.Frame();
    std::size_t shapes = 0;
    for (auto _ : state) {
        rig.clock.Advance(engine::Ticks(engine::TicksPerSecond));
        shapes = rig.Frame();
    }
    state.counters["shapes"] = static_cast<double>(shapes);
}

BENCHMARK(BM_GoalsScreenOpenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillory::lindrel
