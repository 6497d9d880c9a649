#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "game/GameState.h"
#include "services/CurlHttpClient.h"
#include "services/NetworkManager.h"
#include "services/ReportScoreService.h"

namespace {

namespace gs = brackenkit::gameservices;
using quillory::lindrel::DealSuitType;
using quillory::lindrel::DealType;
using quillory::lindrel::GameState;
using quillory::lindrel::ReportScoreService;

// Answers every exchange at once with a registration or a session that signs.
class InstantHttp final : public gs::IHttpClient {
public:
    std::shared_ptr<gs::PendingHttp> Post(std::string url, std::string, gs::HttpHeaders,
                                          int) override {
        auto pending = std::make_shared<gs::PendingHttp>();
        gs::HttpResult result;
        result.Code = 200;
        if (url.find("registerdevice") != std::string::npos)
            result.Body = R"({"InstallationID":"inst-1","SecretKey":"secret-1"})";
        else if (url.find("startsession") != std::string::npos)
            result.Body = R"({"SessionID":"sess-1"})";
        pending->Finish(std::move(result));
        return pending;
    }
};

GameState FinishedGame() {
    GameState state(343, DealType::Normal, DealSuitType::Two, 2);
    state.SetGameTime(125.7f);
    state.SetMoves(211);
    return state;
}

// One frame of an engine with nothing else to do: arg 0 without the client, arg 1 with its
// dispatch loop started (registered, session open) and waiting on an empty queue.
void BM_IdleFrame(benchmark::State& state) {
    quillory::engine::Engine engine;
    quillory::engine::HeadlessDriver driver(engine);
    std::unique_ptr<gs::NetworkManager> manager;
    if (state.range(0) == 1) {
        gs::NetworkEnvironment environment;
        environment.Tasks = &engine.Tasks();
        environment.BaseAddress = "https://games.test/";
        environment.Http = std::make_shared<InstantHttp>();
        manager = std::make_unique<gs::NetworkManager>("en", "device", "SolitaireLindrel", "1.0",
                                                       std::move(environment));
        // Until the token file has loaded and the session is open.
        while (manager->SessionToken() == "nil") driver.Step(1.0 / 60.0);
        driver.Steps(120, 1.0 / 60.0);
    }
    for (auto _ : state) driver.Step(1.0 / 60.0);
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(1);

// What the game's end costs the frame: the report built from the finished game and queued.
void BM_ScoreReportQueued(benchmark::State& state) {
    auto manager = std::make_unique<gs::NetworkManager>("en", "device", "SolitaireLindrel", "1.0");
    const GameState game = FinishedGame();
    for (auto _ : state) {
        manager->Dispatch(std::make_shared<ReportScoreService>(game, true), {});
        if (manager->Queue().size() == 1024) {
            // The client is off here, so nothing drains the queue: empty it out of the timing.
            state.PauseTiming();
            manager =
                std::make_unique<gs::NetworkManager>("en", "device", "SolitaireLindrel", "1.0");
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ScoreReportQueued);

// What the frame that sends it costs: the headers filled with the session token and the
// exchange handed to libcurl's thread (here towards a closed port, so the thread gives up at
// once and the handed-over exchanges do not pile up).
void BM_ScoreReportHandedToCurl(benchmark::State& state) {
    gs::CurlHttpClient client({});
    const GameState game = FinishedGame();
    ReportScoreService report(game, true);
    std::vector<std::shared_ptr<gs::PendingHttp>> pending;
    for (auto _ : state) {
        gs::HeaderMap headers = report.Headers();
        headers["Content-Type"] = "application/json";
        headers["X-AUTH-TOKEN"] = "QL_V1 NTM2MTdkMGU5OTYxNjZjZjBjYjZjMmRhYjM3YjRjM2Q4ZDU4MTFlNA==";
        pending.push_back(client.Post("http://127.0.0.1:9/game/solitairelindrel/log/score",
                                      report.GetJson(), std::move(headers), 5000));
        if (pending.size() == 64) {
            state.PauseTiming();
            for (auto& p : pending)
                while (!p->Done()) benchmark::DoNotOptimize(p->Done());
            pending.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ScoreReportHandedToCurl);

}  // namespace
