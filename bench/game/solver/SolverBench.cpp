// Solve time on a fixed set of seeded deals per suit count (every card known, proof
// replayed through the board), and the cost of rating a deal with playouts.
#include <benchmark/benchmark.h>

#include "game/solver/DeckShuffle.h"
#include "game/solver/Playout.h"
#include "game/solver/Solver.h"

namespace quillory::lindrel::solver {
namespace {

void BM_Solve(benchmark::State& state) {
    const int suits = static_cast<int>(state.range(0));
    const std::string deck = ShuffledDeck(suits, static_cast<std::uint64_t>(state.range(1)));
    const SolverLimits limits{50'000'000, 10'000.0};
    std::uint64_t nodes = 0;
    bool solved = true;
    for (auto _ : state) {
        const SolveResult result = Solve(deck, static_cast<DealSuitType>(suits), limits);
        nodes = result.nodes;
        solved = solved && result.solved;
        benchmark::DoNotOptimize(result.moves.data());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["solved"] = solved ? 1 : 0;
}

void SolveArgs(benchmark::internal::Benchmark* bench) {
    for (int suits : {1, 2, 4}) {
        for (int seed = 1; seed <= 6; ++seed) bench->Args({suits, seed});
    }
}

BENCHMARK(BM_Solve)->Apply(SolveArgs)->ArgNames({"suits", "seed"})->Unit(benchmark::kMillisecond);

void BM_RatePlayouts(benchmark::State& state) {
    const int suits = static_cast<int>(state.range(0));
    const auto deal = ParseDeck(ShuffledDeck(suits, 1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunPlayouts(*deal, 64, 7).progress);
    }
}

BENCHMARK(BM_RatePlayouts)->Arg(1)->Arg(2)->Arg(4)->ArgName("suits")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillory::lindrel::solver
