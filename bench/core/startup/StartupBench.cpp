// How long the headless application takes from launch to its first game ready for input, the
// way a player meets it: a new process, start-up one manager per frame, the first deal dealt.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the binary over `dataDir` with a script that asks for the game once; false when the
// run failed or gave no game.
bool RunToFirstGame(const fs::path& dataDir, const fs::path& script) {
    const std::string command = std::string("'") + LINDREL_APP_PATH + "' --headless --data-dir '" +
                                dataDir.string() + "' --script '" + script.string() +
                                "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    std::string answer;
    char buffer[1024];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) answer.append(buffer, n);
    return pclose(pipe) == 0 && answer.find("\"dealID\"") != std::string::npos;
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

}  // namespace
