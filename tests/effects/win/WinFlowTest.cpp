/*
 * Plays one deal to its end in a running store and follows the win through the real overlay to the
 * victory screen. SetUp builds the store and its services in a headless engine and clears the
 * start-up screens; PlayToWin feeds the solver's moves to the board; the test then watches the
 * overlay, the player record and the screen stack. The hide button is the link between the last
 * two steps: the victory screen must stay closed until it is pressed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "effects/win/WinAnimationRenderer.h"
#include "game/solver/Solver.h"
#include "tests/core/store/StoreTestSupport.h"

namespace quillory::lindrel {
namespace {

using testing::StubScreen;

// The store's run of its own tests, but with the real overlay behind the store's win animation.
class WinFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Sink.SetFileLogging(false);
        GameConfig::Reset();
        RegisterWindowTemplate(engine);
        engine.RegisterTemplate(
            "StubContent", [](engine::SceneObject& o) { o.AddComponent<testing::StubContent>(); });
        // The victory screen is a stub with the window and content templates registered above,
        // since the test only asks whether the screen is open, not what it shows.
        engine.RegisterTemplate("UIVictoryScreen", [](engine::SceneObject& o) {
            auto& screen = o.AddComponent<StubScreen>();
            screen.Properties.Default.DefaultWindow = UIWindow::TemplateName;
            screen.Properties.Default.DefaultContent = "StubContent";
        });
        ui = &engine.CreateObject("UIManager").AddComponent<UIManager>();
        ui->SetDevice(&device);
        auto& firebase = engine.CreateObject("Firebase").AddComponent<FirebaseManager>();
        firebase.SetSink(m_Sink);
        firebase.CompleteInit(true);
        engine.CreateObject("Adjust").AddComponent<AdjustManager>().SetSink(m_Sink);
        engine.CreateObject("Ads").AddComponent<brackenkit::ads::AdsManager>().Initialize(
            nullptr, 300, true, false, true);

        StoreEnvironment env;
        env.Deals = testing::RealDeals();
        env.Clock = &m_Clock;
        env.Random = &random;
        env.Media = &media;
        // This is the join under test: the store sees only the bridge, and the overlay is made
        // when the store first shows a win through it.
        env.WinAnimation = &WinAnimationRenderer::StoreBridge();
        // The environment is set before the store component is added, so it is already there when
        // the store starts up.
        LindrelStore::SetEnvironment(env);
        store = &engine.CreateObject("LindrelStore").AddComponent<LindrelStore>();
        store->OnBoostrapSuccess();
        RunFor(3.0);
        // Screens opened at start-up are taken off one at a time, with a second for each to go, so
        // the test begins with an empty stack and the victory screen's absence means something.
        while (ui->GetTopScreen() != nullptr) {
            ui->QueuePop();
            RunFor(1.0);
        }
    }
    void TearDown() override {
        // The environment holds pointers to the fixture's clock, random source and media, so it is
        // emptied before those members are destroyed.
        LindrelStore::SetEnvironment({});
        GameConfig::Reset();
    }
    void RunFor(double seconds) { driver.RunFor(seconds, 1.0 / 30.0); }
    void Settle() {
        // Runs frames while cards are being dealt or filled in, so the next move meets a board at
        // rest. A current board must exist.
        driver.RunUntil(
            [this] {
                const GameBoardState phase = store->CurrentBoard()->Board().Phase();
                return phase != GameBoardState::Dealing && phase != GameBoardState::Filling;
            },
            1.0 / 30.0, 2000);
    }
    // Plays the solver's moves for the first deal (343) as the player's drags and taps would.
    bool PlayToWin() {
        const deals::DealData* deal = testing::RealDeals()->GetDealData(343);
        // A missing deal or one the solver cannot finish gives false, so the test stops at its
        // first assertion instead of failing later on an overlay that did not appear.
        if (deal == nullptr) return false;
        const solver::SolveResult solution = solver::Solve(deal->Deck, DealSuitType::One);
        if (!solution.solved) return false;
        for (const Move& move : solution.moves) {
            Settle();
            GameBoardComponent& board = *store->CurrentBoard();
            // A deal from the stock goes through the click handler. Other moves are executed
            // directly, so the timer is started by hand before them.
            if (move.Type == MoveType::StockToTableau) {
                board.OnStockClicked();
            } else {
                board.StartTimer();
                board.ExecuteMove(move);
            }
            // One frame after the move lets a dealing or filling phase begin before the next
            // Settle looks at the phase.
            driver.Step(1.0 / 30.0);
        }
        Settle();
        return true;
    }

    // The folder, clock and sink are declared ahead of the engine and so outlive the components
    // that use them.
    testing::DataFolder m_Folder;
    engine::ManualClock m_Clock{testing::TestNow()};
    AnalyticsSink m_Sink;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    ManualScreenDevice device;
    engine::Random random;
    testing::RecordingMedia media;
    UIManager* ui = nullptr;
    LindrelStore* store = nullptr;
};

TEST_F(WinFlowTest, AWonBoardShowsTheOverlayAndItsHideButtonOpensTheVictoryScreen) {
    ASSERT_TRUE(PlayToWin());
    RunFor(0.5);
    ASSERT_TRUE(WinAnimationRenderer::HasInstance()) << "the store's win made the overlay";
    WinAnimationRenderer& overlay = *WinAnimationRenderer::Instance();
    EXPECT_TRUE(overlay.IsShowing());
    EXPECT_TRUE(overlay.Portrait().Root->ActiveSelf());
    EXPECT_EQ(overlay.Portrait().LevelTxt.Text(), "LEVEL 1") << "the level before the win";

    // Three seconds more leave time for the bar's wait, its fill and the level-up, after which the
    // bar stands at 0 for the new level.
    RunFor(3.0);
    // The first win completes level 1: the overlay reads the store's record for the new level.
    ASSERT_EQ(store->UserData().XP().Lvl, 2);
    EXPECT_EQ(overlay.Portrait().LevelTxt.Text(), "LEVEL 2");
    EXPECT_EQ(overlay.Portrait().BarAnimator.GetFloat(WinAnimationRenderer::Progress), 0.0f);
    EXPECT_EQ(ui->GetScreen(ScreenIDs::VictoryID), nullptr) << "the overlay waits for the player";

    ASSERT_TRUE(WinAnimationRenderer::PressHide());
    // The victory screen opens only after the exit has played, so the run covers the exit clip
    // plus half a second for the screen to come up.
    RunFor(WinAnimationRenderer::ExitLength + 0.5);
    EXPECT_FALSE(overlay.Portrait().Root->ActiveSelf());
    EXPECT_NE(ui->GetScreen(ScreenIDs::VictoryID), nullptr);
}

}  // namespace
}  // namespace quillory::lindrel
