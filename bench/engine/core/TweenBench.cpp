#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace quillory::engine {
namespace {

// N position-like tweens moving at once (a deal flies every card): one iteration is one
// frame's tween phase.
void BM_TweenStepPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Time time;
    TweenManager tweens(time);
    std::vector<Vec3> positions(static_cast<std::size_t>(count));
    int owner = 0;
    for (int i = 0; i < count; ++i) {
        Vec3* target = &positions[static_cast<std::size_t>(i)];
        tweens.Vector3(&owner, {0, 0, 0}, {1, 2, 3}, 1e9f, [target](Vec3 v) { *target = v; })
            .SetEase(Ease::OutCubic);
    }
    for (auto _ : state) {
        time.BeginFrame(1.0 / 60.0);
        tweens.Update();
    }
    benchmark::DoNotOptimize(positions.data());
    if (tweens.ActiveCount() != static_cast<std::size_t>(count))
        state.SkipWithError("a tween ended early");
    // Printed as seconds per tween step.
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenStepPerFrame)->Arg(104)->Arg(1000);

}  // namespace
}  // namespace quillory::engine
