// What a long undo history costs the player, run inside this process over a data folder whose
// classic game was left after N moves (300, 3,000, 10,000), each made once by playing deal 343:
// - the main thread's time per move (the board, its snapshot and the save of the record), with
//   the bytes the process writes per save, and its resident memory while the game is in play;
// - continuing: from the application's construction to its first game ready, then its first
//   move.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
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
using Clock = std::chrono::steady_clock;

constexpr const char* kOneFrame = "run 0.016";

// A counter of /proc/self: "wchar" of io (bytes handed to write calls, every thread) or
// "VmRSS" of status (kB).
double ProcCounter(const char* file, const std::string& key) {
    std::ifstream in(std::string("/proc/self/") + file);
    std::string name;
    double value = 0;
    while (in >> name) {
        if (name == key + ":") {
            in >> value;
            return value;
        }
    }
    return 0;
}

struct SavedGame {
    fs::path Data;
    // The move that follows the N played, and is undone again.
    std::string NextMove;
};

// The games this process made, under one folder that goes when the process ends (a 3,000-move
// game's folder is 47 MB).
struct MadeGames {
    fs::path Root = fs::temp_directory_path() /
                    ("lindrel-history-bench-" + std::to_string(std::random_device()()));
    std::map<int, SavedGame> Games;
    ~MadeGames() {
        std::error_code ignored;
        fs::remove_all(Root, ignored);
    }
};

// The data folder of a game left after `moves` moves, made once per length in this process.
const SavedGame* GameOf(int moves, std::string* error) {
    static MadeGames made;
    if (auto it = made.Games.find(moves); it != made.Games.end()) return &it->second;
    const auto script = scripts::StretchedFirstGame(moves + 1, false, error);
    if (script.empty()) return nullptr;
    SavedGame game;
    game.Data = made.Root / std::to_string(moves);
    game.NextMove = script.back().Command;
    std::vector<scripts::ScriptedMove> played(script.begin(), script.end() - 1);
    {
        app::LindrelApp application(scripts::InProcessOptions(game.Data));
        if (!application.Start(error)) return nullptr;
        app::AppScript session(application);
        for (const std::string& line : scripts::PacedScript(played, 0.02))
            if (session.Execute(line) != R"({"ok":true})") {
                *error = "the saved game could not be played: " + line + " was refused";
                return nullptr;
            }
    }
    scripts::EndInProcessRun();
    return &made.Games.emplace(moves, std::move(game)).first->second;
}

std::string HistoryOf(int moves) {
    return "\"history\":" + std::to_string(moves);
}

// Each iteration times one move and its frame; the undo that takes it back again is not timed.
void BM_MoveAtHistoryLength(benchmark::State& state) {
    const int moves = static_cast<int>(state.range(0));
    std::string error;
    const SavedGame* game = GameOf(moves, &error);
    if (game == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        app::LindrelApp application(scripts::InProcessOptions(game->Data));
        if (!application.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app::AppScript session(application);
        if (session.Execute("game").find(HistoryOf(moves)) == std::string::npos) {
            state.SkipWithError("the saved game was not continued");
            return;
        }
        const double writtenBefore = ProcCounter("io", "wchar");
        std::int64_t saves = 0;
        for (auto _ : state) {
            // The move, then the frame that follows it (where the store saves the record).
            if (session.Execute(game->NextMove) != R"({"ok":true})") {
                state.SkipWithError("the next move was refused");
                break;
            }
            session.Execute(kOneFrame);
            state.PauseTiming();
            session.Execute("run 0.1");
            session.Execute("dispatch UseUndoEvent {}");
            session.Execute("run 0.1");
            saves += 2;
            state.ResumeTiming();
        }
        brackenkit::essentials::datafiles::Flush();
        state.counters["bytes_per_save"] =
            (ProcCounter("io", "wchar") - writtenBefore) / static_cast<double>(saves ? saves : 1);
        state.counters["rss_MB"] = ProcCounter("status", "VmRSS") / 1024.0;
    }
    scripts::EndInProcessRun();
}
BENCHMARK(BM_MoveAtHistoryLength)
    ->Arg(300)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From the application's construction to its first game ready over the saved game; the first
// move after it is a counter of its own.
void BM_ContinueAtHistoryLength(benchmark::State& state) {
    const int moves = static_cast<int>(state.range(0));
    std::string error;
    const SavedGame* game = GameOf(moves, &error);
    if (game == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    double firstMoveMs = 0;
    double secondMoveMs = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        bool continued = false;
        {
            app::LindrelApp application(scripts::InProcessOptions(game->Data));
            if (!application.Start(&error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            state.PauseTiming();
            app::AppScript session(application);
            continued = session.Execute("game").find(HistoryOf(moves)) != std::string::npos;
            const auto start = Clock::now();
            continued = continued && session.Execute(game->NextMove) == R"({"ok":true})";
            session.Execute(kOneFrame);
            firstMoveMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            ++runs;
            session.Execute("run 0.1");
            session.Execute("dispatch UseUndoEvent {}");
            session.Execute("run 0.1");
            // The same move once more, in the same run: what a move costs once the caches hold
            // the continued game.
            const auto again = Clock::now();
            continued = continued && session.Execute(game->NextMove) == R"({"ok":true})";
            session.Execute(kOneFrame);
            secondMoveMs += std::chrono::duration<double, std::milli>(Clock::now() - again).count();
            session.Execute("run 0.1");
            session.Execute("dispatch UseUndoEvent {}");
        }
        scripts::EndInProcessRun();
        state.ResumeTiming();
        if (!continued) {
            state.SkipWithError("the saved game was not continued, or its next move refused");
            break;
        }
    }
    state.counters["first_move_ms"] = firstMoveMs / static_cast<double>(runs ? runs : 1);
    state.counters["second_move_ms"] = secondMoveMs / static_cast<double>(runs ? runs : 1);
}
BENCHMARK(BM_ContinueAtHistoryLength)
    ->Arg(300)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
