#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/ScreenEnvironment.h"
#include "engine/core/Clock.h"
#include "engine/core/Task.h"
#include "essentials/flux/IObserver.h"
#include "ui/orientation/AOrientationObserver.h"

namespace quillory::lindrel::ui {

class AnimatedGroup;
class Button;
class Canvas;
class Element;
class HudIcon;
class Label;
class Panel;
namespace tooltips {
class UITooltipManager;
}

// The heads-up display over the board, one instance per orientation: the top bar with score,
// moves, time and coins, and the game bar with the action buttons (undo, hint, wand) and the
// navigation buttons (menu, shop, settings, goals, daily), with their badges.
//
// It follows the store: a game start starts its update loop (every UpdateInterval seconds it
// copies the game's counters into the texts and the buttons' states and badges), a hint
// result shows a tooltip on the "hints" channel, a win hides the bars, a wand use plays the
// wand effect. The two flags that say whether the game bar and the goal balloon show are
// shared by the instances made with the same SharedFlags (the portrait and the landscape HUD).
class UIGame final : public AOrientationObserver, public brackenkit::essentials::flux::IObserver {
public:
    static constexpr std::string_view ANIM_WAND_APPEAR = "Wand_Appear2";
    static constexpr float UpdateInterval = 0.1f;     // seconds between two refreshes
    static constexpr float ButtonLockSeconds = 0.5f;  // a pressed button's rest
    static constexpr float WandClipSeconds = 1.2f;    // length of the "Wand_Appear2" clip
    static constexpr float BalloonDelaySeconds = 2.0f;
    static constexpr float BalloonActivateSeconds = 6.0f;
    static constexpr int MissionOverrideOrder = 1000;
    // The HUD's drawing order; the goals button's own canvas sits right above it.
    static constexpr int SortOrder = 100;

    // What the portrait and the landscape HUD share: whether the game bar shows and whether
    // the goal balloon shows.
    struct SharedFlags {
        bool ShowingGameBar = false;
        bool ShowingMission = false;
    };

    // Builds the portrait or the landscape layout; the root starts hidden until the
    // orientation handler enables this instance. `environment` gives the store's view, the
    // dispatch of events and the screens, sounds, analytics and device it uses (its clock says
    // "today" for the daily badge); `shared` (null: flags of its own) the flags shared with the
    // other orientation's HUD.
    explicit UIGame(bool portrait, ScreenEnvironment environment = {},
                    std::shared_ptr<SharedFlags> shared = nullptr);
    ~UIGame() override;

    bool IsPortrait() const { return m_Portrait; }

    // The tooltip channels hint results are shown on (none: they are not shown); not owned.
    void SetTooltips(tooltips::UITooltipManager* tooltips) { m_Tooltips = tooltips; }
    // Looks a text up by key (the current language's table by default; a missing key gives
    // the key itself).
    void SetTextSource(std::function<std::string(const std::string&)> source);

    // The controls' operations.
    void Undo();
    void Hint();
    void MagicWand();
    void OpenMenu();
    void OpenShop();
    void OpenSettings();
    void OpenMissions();
    void OpenDaily();

    // Registers "UIGame.Undo", "UIGame.Hint", ... as scene operations: each presses the button
    // of the HUD instance showing now, and reports false when none shows or the button cannot
    // be pressed.
    static void RegisterOperations();
    // The names registered, in the order of the game bar.
    static const std::vector<std::string>& OperationNames();
    // The button an operation of OperationNames() presses on this HUD, or null.
    Button* ButtonFor(std::string_view operation) const;

    void Refresh(const brackenkit::essentials::flux::IFluxEvent* evt) override;
    void OnOrientationEnabled() override;
    void OnOrientationDisabled() override;

    bool ShowingGameBar() const { return m_Shared->ShowingGameBar; }
    bool ShowingMission() const { return m_Shared->ShowingMission; }

    bool IsUpdating() const { return m_UpdateHandle.IsRunning(); }
    bool IsPlayingWandFx() const { return m_WandFxHandle.IsRunning(); }
    int NotificationCount() const { return m_NotificationCount; }
    bool MissionCanvasOverride() const { return m_MissionOverride; }
    bool IsRegistered() const { return m_Registered && !m_Unregistered; }

    // The HUD's canvas and the goals button's own canvas (shared with the layer drawing them).
    const std::shared_ptr<Canvas>& HudCanvas() const { return m_Canvas; }
    const std::shared_ptr<Canvas>& MissionCanvas() const { return m_MissionCanvas; }

    // Scene parts, for the layer and for tests.
    Element& Root() const { return *m_Root; }
    Element& ScoreGroup() const { return *m_Score; }
    Element& MovesGroup() const { return *m_Moves; }
    Element& TimerGroup() const { return *m_Timer; }
    Label& ScoreTxt() const { return *m_ScoreTxt; }
    Label& MovesTxt() const { return *m_MovesTxt; }
    Label& TimerTxt() const { return *m_TimerTxt; }
    Label& CoinsTxt() const { return *m_CoinsTxt; }
    Element& HintMessage() const { return *m_HintMessage; }
    Label& HintMessageTxt() const { return *m_HintMessageTxt; }
    Button& UndoButton() const { return *m_UndoButton; }
    Button& HintButton() const { return *m_HintButton; }
    Button& MagicWandButton() const { return *m_MagicWandButton; }
    Button& MenuButton() const { return *m_MenuButton; }
    Button& ShopButton() const { return *m_ShopButton; }
    Button& SettingsButton() const { return *m_SettingsButton; }
    Button& MissionButton() const { return *m_MissionButton; }
    // Null in a layout without it.
    Button* DailyButton() const { return m_DailyButton; }
    Element& MagicWandRoot() const { return *m_MagicWand; }
    Label& MagicWandCostTxt() const { return *m_MagicWandCostTxt; }
    Element& WandCounter() const { return *m_WandCounter; }
    AnimatedGroup& GameBar() const { return *m_GameBar; }
    Element& TopBarContent() const { return *m_TopBarContent; }
    Element& Notifications() const { return *m_Notifications; }
    Label& NotificationsTxt() const { return *m_NotificationsTxt; }
    Element& NotificationMission() const { return *m_NotificationMission; }
    Label& NotificationMissionTxt() const { return *m_NotificationMissionTxt; }
    Element& MagicWandFx() const { return *m_MagicWandFx; }

    // Lays the goals button's canvas over the game bar as it is posed now (shown, hidden,
    // sliding); runs every frame.
    void SyncMissionCanvas();

    // "{0:00}:{1:00}" of whole minutes and whole seconds.
    static std::string FormatTime(float seconds);

    // The layouts fill these.
    struct Parts;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override { SyncMissionCanvas(); }
    // The mission bar follows the game bar, which moves only in frames of its own.
    double UpdateDueIn() const override { return NoUpdateDue; }

private:
    engine::Task DoUpdate();
    engine::Task TempDisableButton(Button* button, float time);
    engine::Task PlayWandFx();
    void UpdateTexts();
    // Every rule of the undo button in one place: it takes taps when there is a move to undo
    // and the board takes input, and stays off while it rests after a press; the end of the
    // rest (`restEnded`) looks at the history alone. Without a game it is left as it is.
    void RefreshUndo(bool restEnded);
    void UpdateNotifications();
    void SetButtonsState(bool state);
    void SetMissionOverride(bool on);
    void ShowHintTooltip(bool noMoreMoves, bool restock, int moveNumber, int moveMax);
    bool ShowMovesAndTime() const;
    std::string TextOf(const std::string& key) const;
    void Log(std::string_view event) const;
    void Lock(Button* button);

    bool m_Portrait;
    std::shared_ptr<Canvas> m_Canvas;
    std::shared_ptr<Canvas> m_MissionCanvas;

    Element* m_Root = nullptr;
    Element* m_Score = nullptr;
    Element* m_Moves = nullptr;
    Element* m_Timer = nullptr;
    Label* m_ScoreTxt = nullptr;
    Label* m_MovesTxt = nullptr;
    Label* m_TimerTxt = nullptr;
    Label* m_CoinsTxt = nullptr;
    Element* m_HintMessage = nullptr;
    Label* m_HintMessageTxt = nullptr;
    Button* m_UndoButton = nullptr;
    Button* m_HintButton = nullptr;
    Button* m_MagicWandButton = nullptr;
    Button* m_MenuButton = nullptr;
    Button* m_ShopButton = nullptr;
    Button* m_SettingsButton = nullptr;
    Button* m_MissionButton = nullptr;
    Button* m_DailyButton = nullptr;
    Element* m_MagicWand = nullptr;
    Label* m_MagicWandCostTxt = nullptr;
    Element* m_WandCounter = nullptr;
    AnimatedGroup* m_GameBar = nullptr;
    Element* m_TopBarContent = nullptr;
    Element* m_Notifications = nullptr;
    Label* m_NotificationsTxt = nullptr;
    Element* m_NotificationMission = nullptr;
    Label* m_NotificationMissionTxt = nullptr;
    Element* m_MagicWandFx = nullptr;
    Element* m_MissionBar = nullptr;
    bool m_MissionOverride = false;

    engine::TaskHandle m_UpdateHandle;
    engine::TaskHandle m_WandFxHandle;
    // One rest per button, so that a second press within it meets a disabled button.
    std::vector<std::pair<Button*, std::unique_ptr<engine::TaskHandle>>> m_Locks;

    ScreenEnvironment m_Env;
    std::shared_ptr<SharedFlags> m_Shared;
    tooltips::UITooltipManager* m_Tooltips = nullptr;
    // The hints channel shows a hint move's label (not a notice that no move is left).
    bool m_ShowingMoveLabel = false;
    std::weak_ptr<const void> m_StoreLife;
    bool m_Registered = false;
    bool m_Unregistered = false;
    int m_NotificationCount = 0;
    std::function<std::string(const std::string&)> m_TextSource;
};

// What a layout builds: the parts of one HUD, made in `hud` (its root covers the screen) and
// in `mission` (the goals button's own canvas).
struct UIGame::Parts {
    Element* root = nullptr;
    Element* score = nullptr;
    Element* moves = nullptr;
    Element* timer = nullptr;
    Label* scoreTxt = nullptr;
    Label* movesTxt = nullptr;
    Label* timerTxt = nullptr;
    Label* coinsTxt = nullptr;
    Element* hintMessage = nullptr;
    Label* hintMessageTxt = nullptr;
    Button* undo = nullptr;
    Button* hint = nullptr;
    Button* wand = nullptr;
    Button* menu = nullptr;
    Button* shop = nullptr;
    Button* settings = nullptr;
    Button* mission = nullptr;
    Button* daily = nullptr;
    Element* magicWand = nullptr;
    Label* wandCostTxt = nullptr;
    Element* wandCounter = nullptr;
    AnimatedGroup* gameBar = nullptr;
    Element* topBarContent = nullptr;
    Element* notifications = nullptr;
    Label* notificationsTxt = nullptr;
    Element* notificationMission = nullptr;
    Label* notificationMissionTxt = nullptr;
    Element* wandFx = nullptr;
    // In the goals button's canvas: placed like the game bar, holding the goals button.
    Element* missionBar = nullptr;
};

// The two layouts (UIGameLayout.cpp).
UIGame::Parts BuildPortraitHud(Canvas& hud, Canvas& mission);
UIGame::Parts BuildLandscapeHud(Canvas& hud, Canvas& mission);

}  // namespace quillory::lindrel::ui
