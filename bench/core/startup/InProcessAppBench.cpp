// The application run inside this process, so that its own work is what is measured:
// - the CPU a whole game costs: 300 moves at a player's pace, with every frame between them
//   (the board's flows, the hint watcher, the managers' frame work) and the save of the game
//   record after every move, ending in the win and its sequence;
// - the start-up to the first game ready when that game is continued from a saved record
//   holding 300 undo snapshots.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/game/AppScript.h"
#include "app/game/LindrelApp.h"
#include "bench/core/startup/GameScripts.h"
#include "bench/core/startup/InProcessRun.h"
#include "core/analytics/AnalyticsSink.h"
#include "core/config/GameConfig.h"
#include "essentials/persistence/DataFiles.h"

namespace {

namespace fs = std::filesystem;
namespace app = quillory::lindrel::app;
namespace scripts = quillory::lindrel::bench;
using quillory::lindrel::AnalyticsSink;
using quillory::lindrel::GameConfig;

fs::path Scratch() {
    std::random_device seed;
    fs::path folder =
        fs::temp_directory_path() / ("lindrel-inprocess-bench-" + std::to_string(seed()));
    fs::create_directories(folder);
    return folder;
}

// Plays `script` through the protocol; the number of lines not answered {"ok":true}.
int Play(app::AppScript& session, const std::vector<std::string>& script) {
    int refused = 0;
    for (const std::string& line : script)
        if (session.Execute(line) != R"({"ok":true})") ++refused;
    return refused;
}

// 300 moves, one a second (longer where a run flies to the foundation), the last one winning;
// then two seconds for the win sequence. The start-up is not counted.
void BM_WholeGameOf300Moves(benchmark::State& state) {
    std::string error;
    const auto moves = scripts::StretchedFirstGame(300, true, &error);
    if (moves.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::string> script = scripts::PacedScript(moves, 1.0);
    script.push_back("run 2");

    const fs::path scratch = Scratch();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = scratch / ("data" + std::to_string(run++));
        bool won = false;
        {
            app::LindrelApp application(scripts::InProcessOptions(data));
            if (!application.Start(&error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            app::AppScript session(application);
            state.ResumeTiming();
            const int refused = Play(session, script);
            state.PauseTiming();
            won = refused == 0 &&
                  session.Execute("game").find(R"("progress":"Solved")") != std::string::npos;
        }
        scripts::EndInProcessRun();
        std::error_code ignored;
        fs::remove_all(data, ignored);
        state.ResumeTiming();
        if (!won) {
            state.SkipWithError("the scripted game was not won: a move was refused");
            break;
        }
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}
BENCHMARK(BM_WholeGameOf300Moves)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// From the application's construction to its first game ready (the store ready, the board
// done dealing), over a data folder whose classic game was left after 300 moves: the game is
// continued with its 300 snapshots. Wall-clock time; the saved folder is made once by playing.
void BM_StartToContinuedGameWith300Snapshots(benchmark::State& state) {
    std::string error;
    const auto moves = scripts::StretchedFirstGame(300, false, &error);
    if (moves.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const fs::path scratch = Scratch();
    const fs::path data = scratch / "data";
    {
        app::LindrelApp application(scripts::InProcessOptions(data));
        if (!application.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app::AppScript session(application);
        if (Play(session, scripts::PacedScript(moves, 0.2)) != 0)
            state.SkipWithError("the saved game could not be played: a move was refused");
    }
    scripts::EndInProcessRun();

    for (auto _ : state) {
        bool continued = false;
        {
            app::LindrelApp application(scripts::InProcessOptions(data));
            if (!application.Start(&error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            state.PauseTiming();
            app::AppScript session(application);
            // A continued game shows the position it was left at, with its 300 snapshots.
            continued = session.Execute("game").find(R"("history":300)") != std::string::npos;
        }
        scripts::EndInProcessRun();
        state.ResumeTiming();
        if (!continued) {
            state.SkipWithError("the saved game was not continued from its 300 snapshots");
            break;
        }
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}
BENCHMARK(BM_StartToContinuedGameWith300Snapshots)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
