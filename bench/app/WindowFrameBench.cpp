// What one frame of the real application costs in a window of 1080 x 1920 pixels (and the
// opening and stock deals also in the desktop's landscape windows of 1920 x 1080 and
// 2560 x 1440, software renderer only): the whole
// frame function (input, the managers, the board's flows and views, tweens) and the drawing of
// the frame by the renderer, as CPU time of the thread that runs the frames.
//
// The renderers: /0 is SDL's "dummy" video driver with its software renderer (no display
// needed; the rasterizing is done on the frame's own thread and counted); /1 is the window on
// the X display named by DISPLAY (a virtual one included) with the renderer the driver chooses
// there, skipped without one; /2 is /0 with the drawing stopped at the draw lists (every
// layer's list is built, nothing is rasterized), which is the application's own part of a
// frame; /3 is /1 with the accelerated renderer forced (LINDREL_RENDERER=opengl), whatever
// rasterizes behind it; /4 is /0 with the software renderer's drawing shortcuts off (every
// item drawn in full), the same pixels the slow way, to compare with /0. A renderer that rasterizes
// on threads of its own (a software GL) leaves that work out of the thread's time: proc_p50_ms
// gives the process's CPU per frame beside it.
//
// Frames run at the game's own pace (60 a second), so the animations advance as a player sees
// them; the time a frame sleeps waiting for the next is not CPU time and is not counted.
//
// Each benchmark reports, besides the mean of its frames, the median and the 99th percentile
// of its frames (p50_ms, p99_ms) and the process's resident memory at the end (rss_mb).

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/game/AppScript.h"
#include "app/game/WindowApp.h"
#include "core/board/GameBoardComponent.h"
#include "core/store/LindrelStore.h"
#include "engine/core/Engine.h"
#include "engine/sdl/LayerStack.h"
#include "engine/sdl/SdlDriver.h"
#include "essentials/persistence/DataFiles.h"
#include "interface/manager/ScreenID.h"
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

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

fs::path Scratch() {
    std::random_device seed;
    fs::path folder =
        fs::temp_directory_path() / ("lindrel-window-bench-" + std::to_string(seed()));
    fs::create_directories(folder);
    return folder;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

app::WindowApp::Options OptionsFor(const fs::path& dataDir, bool platformRenderer, int width,
                                   int height) {
    app::WindowApp::Options options;
    options.App.DataDir = dataDir.string();
    options.App.AssetsDir = LINDREL_DEFAULT_ASSETS;
    options.App.DealDBPath = LINDREL_DEFAULT_DEALDB;
    options.SplashFont = LINDREL_SPLASH_FONT;
    options.Width = width;
    options.Height = height;
    // Named in both cases: SDL keeps the driver chosen first for the rest of the process.
    if (platformRenderer) {
        options.VideoDriver = "x11";
    } else {
        options.VideoDriver = "dummy";
        options.SoftwareRenderer = true;
    }
    return options;
}

GameBoardState Phase(app::WindowApp& window) {
    LindrelStore* store = window.App().Store();
    if (store == nullptr || store->CurrentBoard() == nullptr) return GameBoardState::None;
    return store->CurrentBoard()->Board().Phase();
}

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(i, samples.size() - 1)];
}

// Builds every layer's draw list as the window's presenter does, and rasterizes nothing.
class DrawListsOnly final : public quillory::engine::IFramePresenter {
public:
    explicit DrawListsOnly(quillory::engine::LayerStack& layers) : m_Layers(layers) {}
    void Present(quillory::engine::Engine&) override {
        for (std::size_t i = 0; i < m_Layers.Size(); ++i) {
            quillory::engine::DrawLayer& layer = m_Layers.At(i);
            m_List.Clear();
            if (layer.drawer) layer.drawer(m_List);
            benchmark::DoNotOptimize(m_List.Sorted().data());
        }
    }

private:
    quillory::engine::LayerStack& m_Layers;
    quillory::engine::DrawList m_List;
};

// Runs the benchmark's frames: `prepare` runs untimed frames until the next frame is one to
// measure (and may fail the run by returning false); then one frame is measured.
template <class Prepare>
void MeasureFrames(benchmark::State& state, Prepare prepare) {
    const bool forcedOpenGl = state.range(0) == 3;
    const bool platformRenderer = state.range(0) == 1 || forcedOpenGl;
    const bool listsOnly = state.range(0) == 2;
    const bool noShortcuts = state.range(0) == 4;
    if (platformRenderer && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no DISPLAY for the platform's renderer");
        return;
    }
    // Read by the driver when it makes the window's renderer.
    if (forcedOpenGl)
        setenv("LINDREL_RENDERER", "opengl", 1);
    else
        unsetenv("LINDREL_RENDERER");
    const fs::path scratch = Scratch();
    std::vector<double> samples;
    std::vector<double> processSamples;
    {
        const int width = static_cast<int>(state.range(1)),
                  height = static_cast<int>(state.range(2));
        app::WindowApp window(OptionsFor(scratch / "data", platformRenderer, width, height));
        std::string error;
        if (!window.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // A player who has been through the tutorial: it would otherwise open over the board
        // 2.5 s into the first game and stay there, as nobody closes it here.
        if (LindrelStore* store = window.App().Store())
            store->GetUserData().SetOnBoardingComplete();
        // A window the orientation setting turned at the start (the setting Portrait turns a
        // landscape window) is given the size to measure again, as a player would drag it.
        window.Driver().SetWindowSize(width, height);
        for (int i = 0; i < 30; ++i) window.Step();
        if (noShortcuts) window.Driver().Renderer().SetDrawShortcuts(false);
        DrawListsOnly lists(window.Driver().Layers());
        if (listsOnly) window.App().Engine().SetPresenter(&lists);
        state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + ", " +
                       (listsOnly ? std::string("draw lists only")
                                  : "renderer " + window.Driver().Renderer().BackendName() +
                                        (noShortcuts ? ", no shortcuts" : "")));
        app::AppScript session(window.App());
        for (auto _ : state) {
            if (!prepare(window, session)) {
                state.SkipWithError("the game did not reach the phase to measure");
                break;
            }
            const double processStart = ProcessCpuSeconds();
            const double start = ThreadCpuSeconds();
            window.Step();
            const double spent = ThreadCpuSeconds() - start;
            processSamples.push_back((ProcessCpuSeconds() - processStart) * 1000.0);
            state.SetIterationTime(spent);
            samples.push_back(spent * 1000.0);
        }
        state.counters["p50_ms"] = Percentile(samples, 0.5);
        state.counters["p99_ms"] = Percentile(samples, 0.99);
        state.counters["max_ms"] = Percentile(samples, 1.0);
        state.counters["first_ms"] = samples.empty() ? 0.0 : samples.front();
        state.counters["proc_p50_ms"] = Percentile(processSamples, 0.5);
        state.counters["rss_mb"] = ResidentMegabytes();
        window.Shutdown();
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}

// Every benchmark runs once per renderer case (see the top of the file) in a window of
// 1080 x 1920, 600 frames at the game's own pace, timed by the frames' own CPU time.
void EveryRenderer(benchmark::internal::Benchmark* bench) {
    for (int renderer = 0; renderer <= 4; ++renderer) bench->Args({renderer, 1080, 1920});
    bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
}

// The desktop's landscape windows of 1920 x 1080 and 2560 x 1440, in the software renderer
// (/0): the orientation setting Auto, as a new player has it, lays the board out landscape.
void DesktopWindows(benchmark::internal::Benchmark* bench) {
    bench->Args({0, 1920, 1080})->Args({0, 2560, 1440});
    bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
}

// Frames of the opening deal: whenever a deal has ended, a new classic game is started and the
// frames up to its first dealt card are not counted.
void BM_FrameDuringOpeningDeal(benchmark::State& state) {
    MeasureFrames(state, [](app::WindowApp& window, app::AppScript& session) {
        if (Phase(window) == GameBoardState::Dealing) return true;
        session.Execute(R"(dispatch StartClassicGameEvent {"SuitType":1})");
        for (int i = 0; i < 600 && Phase(window) != GameBoardState::Dealing; ++i) window.Step();
        return Phase(window) == GameBoardState::Dealing;
    });
}
BENCHMARK(BM_FrameDuringOpeningDeal)->Apply(EveryRenderer)->Apply(DesktopWindows);

// Frames of stock deals: the first 0.6 s after each tap on the stock (the ten cards fly and
// turn); when the stock is used up, a new game is dealt, not counted.
void BM_FrameDuringStockDeal(benchmark::State& state) {
    double dealtAt = -1.0;
    MeasureFrames(state, [&dealtAt](app::WindowApp& window, app::AppScript& session) {
        auto now = [&] {
            return window.App().Engine().FrameTime().TotalTime();
        };
        if (dealtAt >= 0.0 && now() - dealtAt < 0.6) return true;
        for (int attempt = 0; attempt < 600; ++attempt) {
            if (Phase(window) == GameBoardState::Playing &&
                session.Execute("deal") == R"({"ok":true})") {
                dealtAt = now();
                return true;
            }
            if (session.Execute("game").find(R"("stock":0)") != std::string::npos)
                session.Execute(R"(dispatch StartClassicGameEvent {"SuitType":1})");
            window.Step();
        }
        return false;
    });
}
BENCHMARK(BM_FrameDuringStockDeal)->Apply(EveryRenderer)->Apply(DesktopWindows);

// Frames with the HUD and an open screen: once the game is dealt, the HUD's menu button is
// pressed and the frames while the main menu is open are measured, its opening animation
// included. Whatever closed it is undone by opening it again, not counted.
void BM_FrameWithMenuOpen(benchmark::State& state) {
    MeasureFrames(state, [](app::WindowApp& window, app::AppScript& session) {
        auto menuOpen = [&] {
            return session.Execute("screens").find("UIMenuScreen") != std::string::npos;
        };
        if (menuOpen()) return true;
        for (int i = 0; i < 1200; ++i) {
            if (Phase(window) == GameBoardState::Playing &&
                session.Execute("press UIGame.OpenMenu") == R"({"ok":true})")
                break;
            window.Step();
        }
        // The push is queued: it opens in the frames after the press.
        for (int i = 0; i < 120 && !menuOpen(); ++i) window.Step();
        return menuOpen();
    });
}
BENCHMARK(BM_FrameWithMenuOpen)->Apply(EveryRenderer);

// Frames with the statistics or the themes screen open over the dealt game, opened as their
// settings buttons open them, its opening animation included (and, for the themes, the frames
// while the thumbnails are made). Whatever closed it is undone by opening it again, not counted.
void MeasureFramesWithScreenOpen(benchmark::State& state, const std::string& asset) {
    MeasureFrames(state, [&asset](app::WindowApp& window, app::AppScript& session) {
        auto open = [&] {
            return session.Execute("screens").find(asset) != std::string::npos;
        };
        if (open()) return true;
        for (int i = 0; i < 1200 && Phase(window) != GameBoardState::Playing; ++i) window.Step();
        session.Execute("open " + asset);
        for (int i = 0; i < 120 && !open(); ++i) window.Step();
        return open();
    });
}
void BM_FrameWithStatisticsOpen(benchmark::State& state) {
    MeasureFramesWithScreenOpen(state, "UIStatisticsScreen");
}
BENCHMARK(BM_FrameWithStatisticsOpen)->Apply(EveryRenderer);
void BM_FrameWithThemesOpen(benchmark::State& state) {
    MeasureFramesWithScreenOpen(state, "UIThemesScreen");
}
BENCHMARK(BM_FrameWithThemesOpen)->Apply(EveryRenderer);

// Frames with the settings open over the board, a switch pressed every half second so that its
// slide (and the store's refresh behind it) is among them. Opened as the HUD's button opens it.
void BM_FrameWithSettingsOpen(benchmark::State& state) {
    int frame = 0;
    MeasureFrames(state, [&frame](app::WindowApp& window, app::AppScript& session) {
        auto settingsOpen = [&] {
            return session.Execute("screens").find("UISettingsScreen") != std::string::npos;
        };
        if (settingsOpen()) {
            if (++frame % 30 == 0) session.Execute("press UISettingsScreen.SetHighlight");
            return true;
        }
        for (int i = 0; i < 1200; ++i) {
            if (Phase(window) == GameBoardState::Playing &&
                session.Execute("press UIGame.OpenSettings") == R"({"ok":true})")
                break;
            window.Step();
        }
        for (int i = 0; i < 120 && !settingsOpen(); ++i) window.Step();
        return settingsOpen();
    });
}
BENCHMARK(BM_FrameWithSettingsOpen)->Apply(EveryRenderer);

// Opens a screen from inside a frame, as a tap on the HUD does: the push runs among the frame's
// component updates.
class FrameOpener final : public quillory::engine::Component {
public:
    FrameOpener() : Component(UpdateMode::EveryFrame) {}
    std::function<void()> open;
    void Update() override {
        if (!open) return;
        auto now = std::move(open);
        open = nullptr;
        now();
    }
};

// The opening of a screen (the settings, the language list, the calendar, the goals) in the
// software renderer's window: the frame
// whose component updates push the screen (its window made and filled) and the next one, which
// lays the window out and draws it, counted together; between two, the screen is closed and its
// close has ended, not counted. The game has run two seconds first, so the window's own first
// frames are not among them. first_ms: the first opening in the process (cold: the window's
// texts shaped for the first time); push_p50_ms: the pushing frame alone.
void FrameOpening(benchmark::State& state, const quillory::lindrel::ScreenID& id,
                  const char* asset) {
    const fs::path scratch = Scratch();
    std::vector<double> samples;
    std::vector<double> pushSamples;  // the pushing frame alone
    {
        app::WindowApp window(OptionsFor(scratch / "data", false, 1080, 1920));
        std::string error;
        if (!window.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (LindrelStore* store = window.App().Store())
            store->GetUserData().SetOnBoardingComplete();
        for (int i = 0; i < 120; ++i) window.Step();
        auto& opener = window.App().Engine().CreateObject("Opener").AddComponent<FrameOpener>();
        app::AppScript session(window.App());
        for (auto _ : state) {
            opener.open = [&id, asset] {
                quillory::lindrel::UIManager::Instance()->QueuePush(id, nullptr, asset);
            };
            const double start = ThreadCpuSeconds();
            window.Step();
            const double pushed = ThreadCpuSeconds();
            window.Step();
            const double spent = ThreadCpuSeconds() - start;
            state.SetIterationTime(spent);
            samples.push_back(spent * 1000.0);
            pushSamples.push_back((pushed - start) * 1000.0);
            if (session.Execute("screens").find(asset) == std::string::npos) {
                state.SkipWithError("the screen did not open");
                break;
            }
            session.Execute("press " + std::string(asset) + ".Close");
            for (int k = 0; k < 60; ++k) window.Step();
        }
        state.counters["p50_ms"] = Percentile(samples, 0.5);
        state.counters["p99_ms"] = Percentile(samples, 0.99);
        state.counters["push_p50_ms"] = Percentile(pushSamples, 0.5);
        if (!samples.empty()) state.counters["first_ms"] = samples.front();
        window.Shutdown();
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}

void BM_FrameOpeningSettings(benchmark::State& state) {
    FrameOpening(state, quillory::lindrel::ScreenIDs::SettingsID, "UISettingsScreen");
}
void BM_FrameOpeningLanguages(benchmark::State& state) {
    FrameOpening(state, quillory::lindrel::ScreenIDs::LanguageID, "UILanguageScreen");
}
void BM_FrameOpeningCalendar(benchmark::State& state) {
    FrameOpening(state, quillory::lindrel::ScreenIDs::DailyID, "UIDailyScreen");
}
void BM_FrameOpeningGoals(benchmark::State& state) {
    FrameOpening(state, quillory::lindrel::ScreenIDs::GoalsID, "UIGoalsScreen");
}
BENCHMARK(BM_FrameOpeningSettings)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FrameOpeningLanguages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FrameOpeningCalendar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FrameOpeningGoals)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
