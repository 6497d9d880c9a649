/*
 * Runs the store together with the real message and victory screens, and lets a test play, press
 * buttons and draw the result. A test calls Start first, which builds the run, the text measure
 * and the screen layer and boots the game; RunFor then moves the game and the layer forward
 * together. Win and Press drive the screens through the run's events and operations, and Render
 * needs a Start with drawing on.
 */
#pragma once

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "tests/core/store/StoreTestSupport.h"
#include "ui/screens/MascotSlot.h"
#include "ui/screens/MessageScreenView.h"
#include "ui/screens/ScreenLayer.h"
#include "ui/screens/UIVictoryScreen.h"

namespace quillory::lindrel::testing {

// The real store's run with the real screens of this folder in place of its stand-ins, and a
// screen layer over it (measuring text by fixed advances unless drawn).
class StoreScreens : public ::testing::Test {
protected:
    // Screens are registered before Boot, and the screen layer exists by then too. Afterwards
    // whatever opened during the boot is closed, so a test begins with no screen in its way. A
    // square size counts as portrait.
    void Start(int width = 1080, int height = 1920, bool draw = false) {
        m_Sink.SetFileLogging(false);
        m_Run = std::make_unique<StoreRun>(m_Clock, m_Sink);
        RegisterMessageScreenVisuals(m_Run->engine);
        RegisterVictoryScreen(m_Run->engine, m_Run->screenEnv);
        RegisterMoreScreens(m_Run->engine);
        m_Run->device.SetOrientation(width > height ? DeviceOrientation::LandscapeLeft
                                                    : DeviceOrientation::Portrait);
        m_Layer = &m_Stack.Add(true);
        m_Stack.SetViewport(width, height);
        // Drawing brings a renderer, real glyph widths and textures; without it m_Renderer stays
        // null and only fixed advances are measured.
        if (draw) {
            m_Renderer = engine::Renderer2D::CreateOffscreen(width, height);
            m_Measure = std::make_unique<ui::RendererTextMeasure>(*m_Renderer);
            m_Textures = std::make_unique<BundleTextures>(m_Renderer.get());
            MascotSlot::SetTextures(m_Textures.get());
        } else {
            m_Measure = std::make_unique<ui::FixedAdvanceMeasure>();
        }
        m_Screens = std::make_unique<ScreenLayer>(*m_Layer, *m_Measure, *m_Run->ui);
        m_Run->Boot();
        m_Run->CloseScreens();
        m_Run->Settle();
    }
    // The shared texture pointer is cleared before its owner goes, and the screen layer is dropped
    // before the run whose UI it was built on. The text source and the game configuration outlive
    // a fixture, so they are reset for the next test.
    void TearDown() override {
        MascotSlot::SetTextures(nullptr);
        m_Screens.reset();
        m_Run.reset();
        UIText::SetSource({});
        GameConfig::Reset();
    }
    // Registers the screens a test needs besides the message and victory screens.
    virtual void RegisterMoreScreens(engine::Engine&) {}

    // Steps by a thirtieth of a second, so 0.5 seconds is about 15 frames. The run's frame comes
    // before the layer's update, which therefore shows the state of the same step.
    void RunFor(double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 30.0) {
            m_Run->Frame();
            m_Screens->Update(1.0f / 30.0f);
        }
    }
    // Wins the current game with these counts and opens the victory screen.
    UIVictoryContent* Win(int moves, float seconds) {
        GameState* state = m_Run->State();
        state->SetMoves(moves);
        state->SetGameTime(seconds);
        // Some play, so that the game has a score.
        for (int i = 0; i < 5; ++i) state->GetScoring().ChangeScore(ScoreAction::CardReveal);
        m_Run->Dispatch(GameWonEvent());
        RunFor(0.5);
        m_Run->winAnimation.Finish();
        RunFor(0.6);
        auto* screen = dynamic_cast<UIVictoryScreen*>(m_Run->ui->GetScreen(ScreenIDs::VictoryID));
        return screen != nullptr ? screen->Content() : nullptr;
    }
    PressResult Press(std::string_view operation) {
        return OperationRegistry::Shared().Press(*m_Run->ui, operation);
    }
    engine::RgbaImage Render() {
        engine::DrawList list;
        m_Layer->drawer(list);
        m_Renderer->Render(list, m_Layer->camera, ui::style::Felt);
        return m_Renderer->ReadPixels();
    }

    // Members are destroyed in reverse order: the clock and the sink outlive the run, and the
    // renderer outlives the measure and the textures made from it.
    DataFolder m_Folder;
    engine::ManualClock m_Clock{TestNow()};
    AnalyticsSink m_Sink;
    std::unique_ptr<StoreRun> m_Run;
    engine::LayerStack m_Stack;
    engine::DrawLayer* m_Layer = nullptr;
    std::unique_ptr<engine::Renderer2D> m_Renderer;
    std::unique_ptr<ui::TextMeasure> m_Measure;
    std::unique_ptr<ScreenLayer> m_Screens;
    BundleFolder m_Bundles;
    std::unique_ptr<BundleTextures> m_Textures;
};

}  // namespace quillory::lindrel::testing
