#pragma once

#include <memory>
#include <string>

#include "core/store/ScreenEnvironment.h"
#include "interface/layer/AnimatedGroup.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

class WindowView;

// The main menu's window: the player's level with the bar towards the next one, a new deal and
// a replay of this deal (each after a confirmation), and the daily challenges and goals, each
// with its badge.
class UIMenuContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UIMenuContent.V";
    static constexpr const char* LandscapeTemplate = "UIMenuContent.H";
    // Seconds a button stays disabled after a press.
    static constexpr float DisableSeconds = 0.5f;

    void NewGame();
    void Replay();
    void OpenDailyChallenges();
    void OpenMissions();

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override {}
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override {}
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    // Builds the window; `environment` gives the store's view, the dispatch of events, the
    // screens and analytics.
    void Build(WindowView* view, bool landscape, ScreenEnvironment environment = {});

    ui::Button& NewBtn() const { return *m_NewBtn; }
    ui::Button& DailyBtn() const { return *m_DailyBtn; }
    ui::Button& MissionsBtn() const { return *m_MissionsBtn; }
    ui::Button& ResetBtn() const { return *m_ResetBtn; }
    ui::Element& BTMissionsContainer() const { return *m_BTMissionsContainer; }
    ui::Element& BTDailyContainer() const { return *m_BTDailyContainer; }
    ui::Element& DailyCounter() const { return *m_DailyCounter; }
    ui::Element& MissionsCounter() const { return *m_MissionsCounter; }
    ui::Label& DailyCounterTxt() const { return *m_DailyCounterTxt; }
    ui::Label& MissionsCounterTxt() const { return *m_MissionsCounterTxt; }
    ui::Label& LevelTxt() const { return *m_LevelTxt; }
    ui::Label& LevelMsgTxt() const { return *m_LevelMsgTxt; }
    // The level bar's "Progress" as last set.
    float Progress() const { return m_Progress; }

protected:
    void OnDestroy() override;

private:
    void DisableFor(ui::Button* button, float seconds);

    ui::Button* m_NewBtn = nullptr;
    ui::Button* m_DailyBtn = nullptr;
    ui::Button* m_MissionsBtn = nullptr;
    ui::Button* m_ResetBtn = nullptr;
    ui::Element* m_BTMissionsContainer = nullptr;
    ui::Element* m_BTDailyContainer = nullptr;
    ui::Element* m_DailyCounter = nullptr;
    ui::Element* m_MissionsCounter = nullptr;
    ui::Label* m_DailyCounterTxt = nullptr;
    ui::Label* m_MissionsCounterTxt = nullptr;
    ui::Label* m_LevelTxt = nullptr;
    ui::Label* m_LevelMsgTxt = nullptr;
    ui::AnimatedGroup* m_BarAnimator = nullptr;
    std::unique_ptr<ui::Element> m_Detached;
    float m_Progress = 0.0f;
    // Cleared when the content goes away, so that an answer arriving later does nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    ScreenEnvironment m_Env;
};

// The main menu: the plain screen pattern; its close closes everything down to it.
class UIMenuScreen final : public AUIScreen {
public:
    void OnClose() override { PopToSelf(); }
    UIMenuContent* Content() const;
};

// Registers the menu's asset ("UIMenuScreen", a window per orientation), its contents, its
// operations ("UIMenuScreen.NewGame", ".Replay", ".OpenDailyChallenges", ".OpenMissions",
// ".Close", ".Backdrop") and its catalogue entry.
// Its windows are made with `environment`, which must outlive the registration.
void RegisterMenuScreen(engine::Engine& engine,
                        const ScreenEnvironment& environment = ScreenEnvironment::None());

}  // namespace quillory::lindrel
