#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace quillory::engine {
namespace {

Task WaitForever(std::uint64_t* resumes) {
    for (;;) {
        co_await NextFrame();
        ++*resumes;
    }
}

// N tasks, each waiting one frame at a time: one iteration is one frame's task phase, so the
// time per resume is the iteration time divided by N.
void BM_TaskResumePerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Time time;
    TaskScheduler scheduler(time);
    std::uint64_t resumes = 0;
    for (int i = 0; i < count; ++i) scheduler.Start(WaitForever(&resumes));
    for (auto _ : state) {
        time.BeginFrame(1.0 / 60.0);
        scheduler.Update();
    }
    benchmark::DoNotOptimize(resumes);
    if (resumes != static_cast<std::uint64_t>(count) * state.iterations())
        state.SkipWithError("not every task resumed once per frame");
    // Printed as seconds per resume (for example "12.1ns").
    state.counters["per_resume"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TaskResumePerFrame)->Arg(100)->Arg(1000)->Arg(10000);

// Tasks that wait seconds are checked every frame but resumed rarely: the cost of a waiting task.
Task WaitSecondsForever() {
    for (;;) co_await WaitSeconds(1000.0f);
}

void BM_TaskWaitingCheckPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Time time;
    TaskScheduler scheduler(time);
    for (int i = 0; i < count; ++i) scheduler.Start(WaitSecondsForever());
    for (auto _ : state) {
        time.BeginFrame(1.0 / 60.0);
        scheduler.Update();
    }
    state.counters["per_task"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TaskWaitingCheckPerFrame)->Arg(1000);

}  // namespace
}  // namespace quillory::engine
