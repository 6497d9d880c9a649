// CPU time of one frame of the board on screen while its busiest animations run: the engine's
// frame (the board's flows, the 104 views following the board, their flights and clips) and
// the board's Draw into a draw list. No rasterization.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/board/GameBoardComponent.h"
#include "core/boardview/BoardView.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/sdl/DrawList.h"
#include "essentials/scene/SimplePool.h"
#include "tests/core/board/ComponentHost.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Scene {
    Scene() {
        object = &engine.CreateObject("GameBoard");
        component = &object->AddComponent<GameBoardComponent>(host);
        view = &object->AddComponent<BoardView>(*component);
        component->SetPresenter(view);
        host.component = component;
        state.SetProgress(GameProgressState::Playing);
    }
    ~Scene() { brackenkit::essentials::SimplePool::Reset(); }

    void NewGame() {
        component->Init(state);
        component->CreateCardsFromDeck(testing::RandomDeck(DealSuitType::Four, 11), true);
        component->DealCards();
    }
    void Frame(engine::DrawList& list) {
        driver.Step(kFrame);
        list.Clear();
        view->Draw(list);
        benchmark::DoNotOptimize(list.Size());
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    testing::ComponentHost host;
    GameState state{1, DealType::Normal, DealSuitType::Four, 1};
    engine::SceneObject* object = nullptr;
    GameBoardComponent* component = nullptr;
    BoardView* view = nullptr;
};

// Frames of the opening deal from its first dealt card to the last packet's landing.
void BM_OpeningDealFrame(benchmark::State& run) {
    Scene scene;
    engine::DrawList list;
    auto restart = [&] {
        scene.NewGame();
        // The deal's first second only waits; measuring starts as the cards fly.
        scene.driver.RunFor(1.0, kFrame);
    };
    restart();
    for (auto _ : run) {
        scene.Frame(list);
        if (scene.component->Board().Phase() != GameBoardState::Dealing) {
            run.PauseTiming();
            restart();
            run.ResumeTiming();
        }
    }
}
BENCHMARK(BM_OpeningDealFrame);

// Frames of a stock deal: ten cards flying from the stock, each turning over as it lands.
void BM_StockDealFrame(benchmark::State& run) {
    Scene scene;
    engine::DrawList list;
    int framesLeft = 0;
    auto deal = [&] {
        if (scene.component->Board().Stocks()[4].IsEmpty()) {
            scene.NewGame();
            scene.driver.RunFor(3.0, kFrame);
        }
        // Past the half second between two accepted stock taps.
        scene.driver.RunFor(0.5, kFrame);
        scene.component->OnStockClicked();
        framesLeft = 24;
    };
    deal();
    for (auto _ : run) {
        scene.Frame(list);
        if (--framesLeft == 0) {
            run.PauseTiming();
            deal();
            run.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StockDealFrame);

}  // namespace
}  // namespace quillory::lindrel
