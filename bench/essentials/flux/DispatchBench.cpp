/*
 * Times one AddCoinsEvent on its way from a dispatcher through a store to two observers, with the
 * store once a singleton and once a component of an engine object. The store adds the amount to
 * its total and passes the same event on to its observers, which count it. After the timed loop
 * both counts must equal the coins gained, so a lost refresh shows as an error instead of a good
 * time.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "essentials/flux/BaseComponentStore.h"
#include "essentials/flux/BaseDispatcher.h"
#include "essentials/flux/BaseStore.h"

namespace brackenkit::essentials::flux {
namespace {

class BenchDispatcher final : public BaseDispatcher<BenchDispatcher> {
public:
    BenchDispatcher() = default;
};

struct AddCoinsEvent : IFluxEvent {
    int amount;
    explicit AddCoinsEvent(int a) : amount(a) {}
};

// Shaped like the application's store: reads the event's exact type, changes
// its state and refreshes its observers with the event.
class CoinStore final : public BaseStore<CoinStore> {
public:
    CoinStore() = default;
    int StoreID() const override { return 0; }
    IDispatcher& Dispatcher() const override { return BenchDispatcher::Instance(); }
    void OnDispatch(const IFluxEvent& action) override {
        if (auto* e = As<AddCoinsEvent>(action)) {
            coins += e->amount;
            EmitChanges(action);
        }
    }
    long coins = 0;
};

class CountingObserver final : public IObserver {
public:
    void Refresh(const IFluxEvent* e) override {
        if (As<AddCoinsEvent>(e)) ++refreshes;
    }
    long refreshes = 0;
};

void BM_DispatchToOneStoreWithTwoObservers(benchmark::State& state) {
    CoinStore& store = CoinStore::Instance();
    CountingObserver a, b;
    // The singleton keeps its total between calls of this function, so the check uses the growth:
    // from 1000 coins, 500 passes end at 1500 and each observer must have counted 500.
    const long coinsBefore = store.coins;
    store.RegisterObserver(&a);
    store.RegisterObserver(&b);
    for (auto _ : state) {
        // An amount of 1 makes the coins gained equal the number of dispatches.
        BenchDispatcher::Instance().Dispatch(AddCoinsEvent(1));
    }
    benchmark::DoNotOptimize(store.coins);
    if (a.refreshes != b.refreshes || a.refreshes != store.coins - coinsBefore)
        state.SkipWithError("lost refresh");
    // The observers are locals and the store outlives them, so both must be unregistered before
    // returning.
    store.UnregisterObserver(&a);
    store.UnregisterObserver(&b);
}
BENCHMARK(BM_DispatchToOneStoreWithTwoObservers);

// Separate from BenchDispatcher, which CoinStore names, so that the singleton store takes no part
// in the component timing.
class SceneBenchDispatcher final : public BaseDispatcher<SceneBenchDispatcher> {
public:
    SceneBenchDispatcher() = default;
};

// The same store as a scene component, the form the application's store takes.
class CoinComponentStore final : public BaseComponentStore<CoinComponentStore> {
public:
    int StoreID() const override { return 0; }
    IDispatcher& Dispatcher() const override { return SceneBenchDispatcher::Instance(); }
    void OnDispatch(const IFluxEvent& action) override {
        if (auto* e = As<AddCoinsEvent>(action)) {
            coins += e->amount;
            EmitChanges(action);
        }
    }
    long coins = 0;
};

void BM_DispatchToOneComponentStoreWithTwoObservers(benchmark::State& state) {
    quillory::engine::Engine engine;
    auto& store = engine.CreateObject("store").AddComponent<CoinComponentStore>();
    CountingObserver a, b;
    store.RegisterObserver(&a);
    store.RegisterObserver(&b);
    for (auto _ : state) {
        SceneBenchDispatcher::Instance().Dispatch(AddCoinsEvent(1));
    }
    // No starting total is needed here: the store is new in each call and begins at 0.
    if (a.refreshes != b.refreshes || a.refreshes != store.coins)
        state.SkipWithError("lost refresh");
    store.UnregisterObserver(&a);
    store.UnregisterObserver(&b);
}
BENCHMARK(BM_DispatchToOneComponentStoreWithTwoObservers);

}  // namespace
}  // namespace brackenkit::essentials::flux
