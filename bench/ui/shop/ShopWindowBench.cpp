// The shop, the watch-ad window and the app rater in the real application's window of
// 1080 x 1920 pixels (and 1920 x 1080), SDL's "dummy" video driver with its software renderer:
// the frame that opens each of them, cold, and the frames while one is open, as CPU time of the
// thread that runs the frames (the window draws only where its picture changed, as for a
// player).
//
// The frame that opens a screen is the press that asks for it (a tap's input phase) and the
// frame it is shown in; it is measured once per new application, the first opening of the
// screen in the process. The frames with a screen open are 600 at the game's own pace, its
// opening animation included.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/game/AppScript.h"
#include "app/game/LindrelApp.h"
#include "app/game/WindowApp.h"
#include "core/store/LindrelStore.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"

namespace {

namespace fs = std::filesystem;
namespace app = quillory::lindrel::app;
using quillory::lindrel::GameBoardState;
using quillory::lindrel::LindrelStore;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

fs::path Scratch() {
    std::random_device seed;
    fs::path folder = fs::temp_directory_path() / ("lindrel-shop-bench-" + std::to_string(seed()));
    fs::create_directories(folder);
    return folder;
}

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(i, samples.size() - 1)];
}

struct Screen {
    const char* asset;
    // What asks for it, as the player or the game flow does.
    std::function<void(app::AppScript&)> open;
};

const Screen kScreens[] = {
    {"UIShopScreen",
     [](app::AppScript& s) {
         s.Execute("press UIGame.OpenShop");
     }},
    // The magic wand pressed without a wand.
    {"UIWatchAdScreen",
     [](app::AppScript& s) {
         s.Execute(R"(dispatch AddMagicWandEvent {"Amount":-1000})");
         s.Execute(R"(dispatch UseMagicWandEvent {"Delay":0})");
     }},
    // As the game flow opens it after a win.
    {"UIAppRaterScreen",
     [](app::AppScript&) {
         using namespace quillory::lindrel;
         UIManager::Instance()->QueuePush(ScreenIDs::AppRaterID, nullptr,
                                          std::string(Constants::AppRaterScreen), {});
     }},
    // For comparison: the main menu, a landed screen in the same window.
    {"UIMenuScreen",
     [](app::AppScript& s) {
         s.Execute("press UIGame.OpenMenu");
     }},
};

// A window over a new data folder whose first game has been dealt and takes input.
struct Session {
    explicit Session(bool landscape) : scratch(Scratch()) {
        app::WindowApp::Options options;
        options.App.DataDir = (scratch / "data").string();
        options.App.AssetsDir = LINDREL_DEFAULT_ASSETS;
        options.App.DealDBPath = LINDREL_DEFAULT_DEALDB;
        options.SplashFont = LINDREL_SPLASH_FONT;
        options.InterfaceFont = LINDREL_FONT_REGULAR;
        options.InterfaceBoldFont = LINDREL_FONT_BOLD;
        options.Width = landscape ? 1920 : 1080;
        options.Height = landscape ? 1080 : 1920;
        options.VideoDriver = "dummy";
        options.SoftwareRenderer = true;
        window = std::make_unique<app::WindowApp>(std::move(options));
        std::string error;
        started = window->Start(&error);
        if (!started) return;
        // Past the tutorial, which would otherwise open over the board.
        if (LindrelStore* store = window->App().Store())
            store->GetUserData().SetOnBoardingComplete();
        script = std::make_unique<app::AppScript>(window->App());
        for (int i = 0; i < 600 && !Playing(); ++i) window->Step();
        started = Playing();
    }
    ~Session() {
        script.reset();
        if (window) window->Shutdown();
        window.reset();
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }
    bool Playing() {
        LindrelStore* store = window->App().Store();
        return store != nullptr && store->CurrentBoard() != nullptr &&
               store->CurrentBoard()->Board().Phase() == GameBoardState::Playing;
    }
    bool Shows(const char* asset) {
        return script->Execute("screens").find(asset) != std::string::npos;
    }

    fs::path scratch;
    std::unique_ptr<app::WindowApp> window;
    std::unique_ptr<app::AppScript> script;
    bool started = false;
};

void BM_OpenInWindowCold(benchmark::State& state) {
    const Screen& screen = kScreens[state.range(0)];
    const bool landscape = state.range(1) != 0;
    state.SetLabel(std::string(screen.asset) + (landscape ? " 1920x1080" : " 1080x1920"));
    std::vector<double> samples;
    for (auto _ : state) {
        Session session(landscape);
        if (!session.started) {
            state.SkipWithError("the first game was not ready");
            break;
        }
        const double start = ThreadCpuSeconds();
        screen.open(*session.script);
        session.window->Step();
        const double spent = ThreadCpuSeconds() - start;
        if (!session.Shows(screen.asset)) {
            state.SkipWithError("the screen did not open");
            break;
        }
        state.SetIterationTime(spent);
        samples.push_back(spent * 1000.0);
    }
    state.counters["p50_ms"] = Percentile(samples, 0.5);
}
BENCHMARK(BM_OpenInWindowCold)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

void BM_FrameWithScreenOpenInWindow(benchmark::State& state) {
    const Screen& screen = kScreens[state.range(0)];
    const bool landscape = state.range(1) != 0;
    state.SetLabel(std::string(screen.asset) + (landscape ? " 1920x1080" : " 1080x1920"));
    Session session(landscape);
    if (!session.started) {
        state.SkipWithError("the first game was not ready");
        return;
    }
    screen.open(*session.script);
    std::vector<double> samples;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        session.window->Step();
        const double spent = ThreadCpuSeconds() - start;
        state.SetIterationTime(spent);
        samples.push_back(spent * 1000.0);
    }
    if (!session.Shows(screen.asset)) state.SkipWithError("the screen was not open");
    state.counters["p50_ms"] = Percentile(samples, 0.5);
    state.counters["p99_ms"] = Percentile(samples, 0.99);
    // The slowest: the first frames of the window's show animation.
    state.counters["max_ms"] = Percentile(samples, 1.0);
}
BENCHMARK(BM_FrameWithScreenOpenInWindow)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
