#include <benchmark/benchmark.h>

#include "engine/sdl/GestureRecognizer.h"
#include "engine/sdl/PointerTargets.h"
#include "engine/sdl/TriggerAreas.h"

namespace quillory::engine {
namespace {

// The board's drop test: a card-sized box cast against the 23 pile areas (ten tall columns,
// eight foundation slots, five stock packets).
void BM_BoxCastAgainstBoardPiles(benchmark::State& state) {
    TriggerAreas areas;
    for (int c = 0; c < 10; ++c) areas.Add({{{-2.5f + 0.55f * c, 0}, {0.35f, 8}}, 2, 0.025f, 3, 0});
    for (int f = 0; f < 8; ++f)
        areas.Add({{{2.5f - 0.3f * f, 4.3f}, {0.5f, 0.75f}}, 0, 0.025f, 3, 0});
    for (int s = 0; s < 5; ++s)
        areas.Add({{{-2.5f + 0.3f * s, 4.3f}, {0.5f, 0.75f}}, 0, 0.025f, 3, 0});
    float x = -2.6f;
    for (auto _ : state) {
        auto hits = areas.BoxCast({{x, 1.0f}, {0.5f, 0.75f}}, 0.0f, 0.05f, TriggerAreas::Unlimited,
                                  1u << 3);
        benchmark::DoNotOptimize(hits);
        x = x > 2.6f ? -2.6f : x + 0.01f;
    }
}
BENCHMARK(BM_BoxCastAgainstBoardPiles);

// Finding the topmost of 104 card targets under a pointer.
void BM_HitTest104Cards(benchmark::State& state) {
    PointerTargets targets;
    for (int i = 0; i < 104; ++i)
        targets.Add({{-2.5f + 0.55f * (i % 10), 2.5f - 0.3f * (i / 10)}, {0.5f, 0.75f}}, i / 10,
                    {});
    float x = -2.6f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(targets.HitTest({x, 1.0f}));
        x = x > 2.6f ? -2.6f : x + 0.01f;
    }
}
BENCHMARK(BM_HitTest104Cards);

// A press, a drag of 20 moves and a release through the recogniser.
void BM_RecogniseDrag(benchmark::State& state) {
    GestureRecognizer recognizer;
    std::vector<Gesture> out;
    out.reserve(32);
    for (auto _ : state) {
        out.clear();
        recognizer.Feed({PointerSource::Touch, PointerPhase::Down, 1, {100, 100}}, out);
        for (int i = 1; i <= 20; ++i)
            recognizer.Feed({PointerSource::Touch, PointerPhase::Move, 1, {100.0f + 3 * i, 100}},
                            out);
        recognizer.Feed({PointerSource::Touch, PointerPhase::Up, 1, {160, 100}}, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_RecogniseDrag);

}  // namespace
}  // namespace quillory::engine
