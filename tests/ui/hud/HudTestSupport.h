#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/config/GameConfig.h"
#include "core/config/RemoteParameters.h"
#include "engine/sdl/LayerStack.h"
#include "interface/layer/Button.h"
#include "interface/layer/TextMeasure.h"
#include "interface/manager/OperationRegistry.h"
#include "tests/core/store/StoreTestSupport.h"
#include "ui/hud/HudLayer.h"
#include "ui/hud/UIGame.h"
#include "ui/hud/UIItems.h"
#include "ui/hud/UITooltipManager.h"

namespace quillory::lindrel::ui::testing {

using lindrel::testing::StoreRun;
using lindrel::testing::StubScreen;

// The texts the hint tooltips use, as a language table would give them.
inline std::string TestText(const std::string& key) {
    static const std::map<std::string, std::string> table{
        {"MOVE_TO", "Move {0} of {1}"},
        {"HINT_RESTOCK", "Deal from the stock"},
        {"NO_MORE_MOVES", "No more moves"},
        {"SUGGEST_MAGIC_WAND", "Try the magic wand"},
    };
    // An unknown key comes back as itself, so a test shows the raw key instead of failing here.
    auto it = table.find(key);
    return it != table.end() ? it->second : key;
}

// A running application with its first game dealt and the HUD over it, portrait showing.
class HudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_Sink.SetFileLogging(false);
        StubScreen::LastData().clear();
        run = std::make_unique<StoreRun>(m_Clock, m_Sink);
        for (const char* asset : {"UIMenuScreen", "UISettingsScreen", "UIBalloonScreen"}) {
            run->engine.RegisterTemplate(asset, [](engine::SceneObject& o) {
                auto& screen = o.AddComponent<StubScreen>();
                screen.Properties.Default.DefaultWindow = UIWindow::TemplateName;
                screen.Properties.Default.DefaultContent = "StubContent";
            });
        }
        layer = &stack.Add(true);
        screens = &stack.Add(true);
        raised = &stack.Add(true);
        stack.SetViewport(1080, 1920);
    }
    void TearDown() override {
        hud.reset();
        run.reset();
        GameConfig::Reset();
    }

    // Makes the HUD (before the boot, when `beforeBoot`, so that it sees the first start).
    void MakeHud() {
        hud = std::make_unique<HudLayer>(run->engine, *layer, *raised, run->screenEnv, measure);
        for (UIGame* game : {&hud->Portrait(), &hud->Landscape()}) game->SetTextSource(TestText);
        hud->Portrait().OnOrientationEnabled();
    }
    void BootWithHud() {
        MakeHud();
        run->Boot();
        run->Settle();
        Run(0.3);
    }
    // Frames of the engine and of the HUD's interface, 1/30 s each.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 30.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            run->Frame(1.0 / 30.0);
            hud->Update(1.0f / 30.0f);
        }
    }
    PressResult Press(const std::string& operation) {
        return OperationRegistry::Shared().Press(*run->ui, operation);
    }
    void SetGameSetup(const std::string& json) {
        RemoteParameters parameters;
        parameters.Set("game_setup", json);
        GameConfig::RefreshRemoteVariables(parameters);
    }
    UIGame& Portrait() { return hud->Portrait(); }
    std::size_t Logged(const std::string& event) const { return m_Sink.CountEvents(event); }

    lindrel::testing::DataFolder m_Folder;
    engine::ManualClock m_Clock{lindrel::testing::TestNow()};
    AnalyticsSink m_Sink;
    std::unique_ptr<StoreRun> run;
    engine::LayerStack stack;
    engine::DrawLayer* layer = nullptr;
    // Where the screens take their taps (the HUD's tests put what a screen's backdrop would be
    // there), and above them the HUD's goals button while the balloon points at it.
    engine::DrawLayer* screens = nullptr;
    engine::DrawLayer* raised = nullptr;
    FixedAdvanceMeasure measure;
    std::unique_ptr<HudLayer> hud;
};

}  // namespace quillory::lindrel::ui::testing
