// How long the headless application takes from launch to its first game ready for input, the
// way a player meets it: a new process, start-up one manager per frame, the first deal dealt.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/core/startup/GameScripts.h"

namespace {

namespace fs = std::filesystem;

// Runs the binary over `dataDir` with `script`; its standard output, or nothing when it failed.
std::optional<std::string> RunScript(const fs::path& dataDir, const fs::path& script) {
    const std::string command = std::string("'") + LINDREL_APP_PATH + "' --headless --data-dir '" +
                                dataDir.string() + "' --script '" + script.string() +
                                "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string answer;
    char buffer[1024];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) answer.append(buffer, n);
    if (pclose(pipe) != 0) return std::nullopt;
    return answer;
}

// Runs the binary over `dataDir` with a script that asks for the game once; false when the
// run failed or gave no game.
bool RunToFirstGame(const fs::path& dataDir, const fs::path& script,
                    const std::string& expect = "\"dealID\"") {
    const auto answer = RunScript(dataDir, script);
    return answer && answer->find(expect) != std::string::npos;
}

fs::path Scratch() {
    std::random_device seed;
    fs::path folder =
        fs::temp_directory_path() / ("lindrel-startup-bench-" + std::to_string(seed()));
    fs::create_directories(folder);
    return folder;
}

// Each iteration starts over an empty data folder: a first start, records created and saved.
void BM_StartupToFirstGame_EmptyDataFolder(benchmark::State& state) {
    const fs::path scratch = Scratch();
    const fs::path script = scratch / "script.txt";
    std::ofstream(script) << "game\n";
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = scratch / ("data" + std::to_string(run++));
        state.ResumeTiming();
        if (!RunToFirstGame(data, script)) {
            state.SkipWithError("the lindrel binary did not reach its first game");
            break;
        }
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}
BENCHMARK(BM_StartupToFirstGame_EmptyDataFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same over the data folder an earlier run left (records loaded, not created).
void BM_StartupToFirstGame_OverAnEarlierRunsData(benchmark::State& state) {
    const fs::path scratch = Scratch();
    const fs::path script = scratch / "script.txt";
    std::ofstream(script) << "game\n";
    const fs::path data = scratch / "data";
    if (!RunToFirstGame(data, script)) state.SkipWithError("the first run failed");
    for (auto _ : state) {
        if (!RunToFirstGame(data, script)) {
            state.SkipWithError("the lindrel binary did not reach its first game");
            break;
        }
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}
BENCHMARK(BM_StartupToFirstGame_OverAnEarlierRunsData)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Over a data folder whose classic game was left after 300 moves: the start-up continues it,
// reading and restoring its 300 undo snapshots. The folder is made once by playing the game
// through the binary.
void BM_StartupToFirstGame_Continuing300Snapshots(benchmark::State& state) {
    std::string error;
    const auto moves = quillory::lindrel::bench::StretchedFirstGame(300, false, &error);
    if (moves.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const fs::path scratch = Scratch();
    const fs::path play = scratch / "play.txt";
    const fs::path script = scratch / "script.txt";
    {
        std::ofstream out(play);
        for (const std::string& line : quillory::lindrel::bench::PacedScript(moves, 0.2))
            out << line << '\n';
        out << "game\n";
    }
    std::ofstream(script) << "game\n";
    const fs::path data = scratch / "data";
    const auto played = RunScript(data, play);
    if (!played || played->find(R"("history":300)") == std::string::npos ||
        played->find(R"({"ok":false})") != std::string::npos)
        state.SkipWithError("the saved game could not be played to 300 moves");
    // A continued game shows the position it was left at, with its 300 snapshots.
    for (auto _ : state) {
        if (!RunToFirstGame(data, script, R"("history":300)")) {
            state.SkipWithError("the saved game was not continued from its 300 snapshots");
            break;
        }
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}
BENCHMARK(BM_StartupToFirstGame_Continuing300Snapshots)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
