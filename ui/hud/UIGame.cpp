/*
 * Runs one orientation's HUD: it turns button presses into store events or pushed screens, and
 * store events into changes on screen. A GameStartedEvent reaching Refresh starts DoUpdate, which
 * brings the bars up and then calls UpdateTexts at short intervals until the game is no longer
 * playing. Instances built with the same SharedFlags agree through them on whether the game bar
 * and the goal balloon show. Awake has to register with the store before any event arrives, and
 * OnDestroy takes the registration back.
 */
#include "ui/hud/UIGame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/config/GameConfig.h"
#include "core/config/RemoteConfigRules.h"
#include "core/daily/DayKeys.h"
#include "core/events/StoreEvents.h"
#include "core/store/IStoreMedia.h"
#include "game/GameState.h"
#include "interface/layer/AnimatedGroup.h"
#include "interface/layer/Button.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/Label.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "localization/CompositeFormat.h"
#include "ui/hud/HudIcon.h"
#include "ui/hud/MissionBalloonData.h"
#include "ui/hud/UITooltipManager.h"

namespace quillory::lindrel::ui {

namespace flux = brackenkit::essentials::flux;

namespace {

// Every live HUD, so that a scripted press reaches the one on screen.
std::vector<UIGame*>& LiveInstances() {
    // These pointers do not own: the constructor adds an instance and the destructor erases it, so
    // an entry is never left dangling.
    static std::vector<UIGame*> live;
    return live;
}

// The button is found through a plain function pointer that takes the HUD as its argument, so one
// table serves every instance. The result may be null, as for the daily button.
struct OperationEntry {
    const char* name;
    Button* (*button)(const UIGame&);
};

// The order here is also the order OperationNames() reports.
const std::array<OperationEntry, 8>& OperationTable() {
    static const std::array<OperationEntry, 8> table{{
        {"UIGame.OpenMenu",
         [](const UIGame& g) {
             return &g.MenuButton();
         }},
        {"UIGame.OpenDaily",
         [](const UIGame& g) {
             return g.DailyButton();
         }},
        {"UIGame.OpenMissions",
         [](const UIGame& g) {
             return &g.MissionButton();
         }},
        {"UIGame.OpenShop",
         [](const UIGame& g) {
             return &g.ShopButton();
         }},
        {"UIGame.OpenSettings",
         [](const UIGame& g) {
             return &g.SettingsButton();
         }},
        {"UIGame.Undo",
         [](const UIGame& g) {
             return &g.UndoButton();
         }},
        {"UIGame.Hint",
         [](const UIGame& g) {
             return &g.HintButton();
         }},
        {"UIGame.MagicWand",
         [](const UIGame& g) {
             return &g.MagicWandButton();
         }},
    }};
    return table;
}

}  // namespace

// A null `shared` is replaced by fresh flags, so m_Shared can be used without a check. The layout
// returns raw pointers into the two canvases, which this object keeps alive through its shared
// pointers.
UIGame::UIGame(bool portrait, ScreenEnvironment environment, std::shared_ptr<SharedFlags> shared)
    : AOrientationObserver(UpdateMode::EveryFrame),
      m_Portrait(portrait),
      m_Canvas(std::make_shared<Canvas>(SortOrder)),
      m_MissionCanvas(std::make_shared<Canvas>(SortOrder + 1)),
      m_Env(std::move(environment)),
      m_Shared(shared != nullptr ? std::move(shared) : std::make_shared<SharedFlags>()) {
    const Parts parts = portrait ? BuildPortraitHud(*m_Canvas, *m_MissionCanvas)
                                 : BuildLandscapeHud(*m_Canvas, *m_MissionCanvas);
    m_Root = parts.root;
    m_Score = parts.score;
    m_Moves = parts.moves;
    m_Timer = parts.timer;
    m_ScoreTxt = parts.scoreTxt;
    m_MovesTxt = parts.movesTxt;
    m_TimerTxt = parts.timerTxt;
    m_CoinsTxt = parts.coinsTxt;
    m_HintMessage = parts.hintMessage;
    m_HintMessageTxt = parts.hintMessageTxt;
    m_UndoButton = parts.undo;
    m_HintButton = parts.hint;
    m_MagicWandButton = parts.wand;
    m_MenuButton = parts.menu;
    m_ShopButton = parts.shop;
    m_SettingsButton = parts.settings;
    m_MissionButton = parts.mission;
    m_DailyButton = parts.daily;
    m_MagicWand = parts.magicWand;
    m_MagicWandCostTxt = parts.wandCostTxt;
    m_WandCounter = parts.wandCounter;
    m_GameBar = parts.gameBar;
    m_TopBarContent = parts.topBarContent;
    m_Notifications = parts.notifications;
    m_NotificationsTxt = parts.notificationsTxt;
    m_NotificationMission = parts.notificationMission;
    m_NotificationMissionTxt = parts.notificationMissionTxt;
    m_MagicWandFx = parts.wandFx;
    m_MissionBar = parts.missionBar;

    m_UndoButton->onClick = [this] {
        Undo();
    };
    m_HintButton->onClick = [this] {
        Hint();
    };
    m_MagicWandButton->onClick = [this] {
        MagicWand();
    };
    m_MenuButton->onClick = [this] {
        OpenMenu();
    };
    m_ShopButton->onClick = [this] {
        OpenShop();
    };
    m_SettingsButton->onClick = [this] {
        OpenSettings();
    };
    m_MissionButton->onClick = [this] {
        OpenMissions();
    };
    // A layout may leave the daily button out, so each use of it needs this check.
    if (m_DailyButton != nullptr)
        m_DailyButton->onClick = [this] {
            OpenDaily();
        };

    m_Root->SetActive(false);
    LiveInstances().push_back(this);
}

UIGame::~UIGame() {
    std::erase(LiveInstances(), this);
}

void UIGame::SetTextSource(std::function<std::string(const std::string&)> source) {
    m_TextSource = std::move(source);
}

void UIGame::Awake() {
    // Registering refreshes once with a full refresh, which the HUD ignores.
    if (m_Env.Store != nullptr) {
        m_Env.Store->RegisterObserver(this);
        // The store is held by raw pointer. This weak token lets later code find out whether the
        // store is gone before it follows that pointer.
        m_StoreLife = m_Env.Store->Lifetime();
        m_Registered = true;
    }
    m_Shared->ShowingGameBar = false;
    m_MagicWandFx->SetActive(false);
    m_NotificationCount = 0;
}

// Unregisters at most once, and only from a store that still lives. The flag is set in either
// case, so a second call does nothing.
void UIGame::OnDestroy() {
    if (!m_Unregistered && m_Registered && !m_StoreLife.expired())
        m_Env.Store->UnregisterObserver(this);
    m_Unregistered = true;
}

// A source given to SetTextSource takes precedence over the environment's lookup.
std::string UIGame::TextOf(const std::string& key) const {
    if (m_TextSource) return m_TextSource(key);
    return m_Env.TextOf(key);
}

void UIGame::Log(std::string_view event) const {
    m_Env.Log(event);
}

// Seconds are floored and negative times count as zero: 75.9 gives "01:15". Minutes do not roll
// over into hours, so 3725 gives "62:05".
std::string UIGame::FormatTime(float seconds) {
    const float clamped = std::max(seconds, 0.0f);
    const long whole = static_cast<long>(std::floor(clamped));
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
    return text;
}

// One setting governs both the moves and the timer group.
bool UIGame::ShowMovesAndTime() const {
    return m_Env.View().ConfigData().Moves();
}

// Controls.

void UIGame::Lock(Button* button) {
    if (button == nullptr) return;
    auto it = std::find_if(m_Locks.begin(), m_Locks.end(),
                           [button](const auto& lock) { return lock.first == button; });
    if (it == m_Locks.end()) {
        // Each handle has its own heap allocation, so it keeps its address when the vector grows
        // while a rest is running. The entry is reused at the next press of the same button.
        m_Locks.emplace_back(button, std::make_unique<engine::TaskHandle>());
        it = std::prev(m_Locks.end());
    }
    StartTask(*it->second, TempDisableButton(button, ButtonLockSeconds));
}

// The button rests for ButtonLockSeconds after sending, so a double tap does not undo two moves.
void UIGame::Undo() {
    m_Env.Send(UseUndoEvent());
    Lock(m_UndoButton);
}

void UIGame::Hint() {
    m_Env.Send(UseHintEvent());
    Lock(m_HintButton);
}

// No Lock here: the button is disabled by PlayWandFx, once the event comes back through Refresh.
void UIGame::MagicWand() {
    m_Env.Send(UseMagicWandEvent(0.0f));
}

void UIGame::OpenMenu() {
    m_Env.Push(ScreenIDs::MenuID, nullptr, "UIMenuScreen");
    Lock(m_MenuButton);
    Log("MainMenuButton_Clicked");
}

void UIGame::OpenShop() {
    m_Env.Push(ScreenIDs::ShopID, nullptr, "UIShopScreen");
    Lock(m_ShopButton);
    Log("ShopButton_Clicked");
    // The second entry marks visits to the shop made with no wands left.
    if (m_Env.View().UserData().MagicWands() <= 0) Log("ShopButton_Clicked_NoWands");
}

void UIGame::OpenSettings() {
    m_Env.Push(ScreenIDs::SettingsID, nullptr, "UISettingsScreen");
    Lock(m_SettingsButton);
    Log("SettingsButton_Clicked");
}

// Closes the goal balloon if it is the top screen, then clears the override and the shared flag
// before the goals screen opens. Were the flag left set, the next UpdateTexts would raise the
// goals canvas again.
void UIGame::OpenMissions() {
    AUIScreen* top = m_Env.TopScreen();
    if (top != nullptr && top->ID() == ScreenIDs::BalloonID) m_Env.PopTop();
    if (m_MissionOverride) SetMissionOverride(false);
    m_Shared->ShowingMission = false;
    m_Env.Push(ScreenIDs::GoalsID, nullptr, "UIGoalsScreen");
    Lock(m_MissionButton);
    Log("MissionButton_Clicked");
}

void UIGame::OpenDaily() {
    m_Env.Push(ScreenIDs::DailyID, nullptr, "UIDailyScreen");
    if (m_DailyButton != nullptr) Lock(m_DailyButton);
    Log("CalendarButton_Clicked");
}

const std::vector<std::string>& UIGame::OperationNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const OperationEntry& entry : OperationTable()) all.emplace_back(entry.name);
        return all;
    }();
    return names;
}

// Gives null for an unknown name, and also for the daily operation on a layout without that
// button.
Button* UIGame::ButtonFor(std::string_view operation) const {
    for (const OperationEntry& entry : OperationTable())
        if (entry.name == operation) return entry.button(*this);
    return nullptr;
}

void UIGame::RegisterOperations() {
    for (const OperationEntry& entry : OperationTable()) {
        // The callback captures only the table's function, not a HUD. The instance is looked up at
        // the moment of the press, so HUDs may be created or destroyed after registration.
        OperationRegistry::Shared().RegisterSceneOperation(entry.name, [button = entry.button] {
            for (UIGame* hud : LiveInstances()) {
                // The first HUD that is showing decides the result: if its button cannot be
                // pressed, the search stops there.
                if (!hud->m_Root->ActiveInHierarchy()) continue;
                Button* target = button(*hud);
                if (target == nullptr || !target->CanPress()) return false;
                target->Click();
                return true;
            }
            return false;
        });
    }
}

// Store refreshes.

void UIGame::Refresh(const flux::IFluxEvent* evt) {
    // Null stands for a full refresh and carries nothing to react to; the texts come from the
    // update loop instead.
    if (evt == nullptr) return;
    if (flux::As<GameStartedEvent>(evt) != nullptr) {
        m_Shared->ShowingMission = false;
        StartTask(m_UpdateHandle, DoUpdate());
    } else if (const auto* moves = flux::As<ChangeMovesSettingEvent>(evt)) {
        // Applied directly because the running loop never revisits these groups; DoUpdate sets
        // their visibility once, at game start.
        m_Moves->SetActive(moves->On);
        m_Timer->SetActive(moves->On);
    } else if (const auto* hint = flux::As<ShowHintMoveEvent>(evt)) {
        ShowHintTooltip(hint->NoMoreMoves, hint->Restock, hint->MoveNumber, hint->MoveMax);
    } else if (flux::As<StopHintEvent>(evt) != nullptr) {
        // The ghosts are gone: a label naming one of their moves would name nothing on screen.
        if (m_ShowingMoveLabel && m_Root->ActiveSelf() && m_Tooltips != nullptr)
            m_Tooltips->StopAll(tooltips::UITooltipManager::HintsChannel);
        m_ShowingMoveLabel = false;
    } else if (flux::As<GameWonEvent>(evt) != nullptr) {
        m_GameBar->SetActive(false);
        // Leaves the bar in its hidden state, which DoUpdate clears at the next game start.
        m_GameBar->Controller().SetBool(AnimatedGroup::HiddenId, true);
        m_TopBarContent->SetActive(false);
        m_HintMessage->SetActive(false);
        SetButtonsState(false);
    } else if (flux::As<UseMagicWandEvent>(evt) != nullptr) {
        // Each registered HUD receives the event, but only the one with an active root plays the
        // effect.
        if (m_Root->ActiveSelf()) StartTask(m_WandFxHandle, PlayWandFx());
    } else if (flux::As<BalloonWindowClosed>(evt) != nullptr) {
        if (m_MissionOverride) SetMissionOverride(false);
        m_Shared->ShowingMission = false;
    }
}

void UIGame::ShowHintTooltip(bool noMoreMoves, bool restock, int moveNumber, int moveMax) {
    // Both instances hear every refresh; only the one on screen speaks, or every hint would
    // show twice on the shared channel.
    if (!m_Root->ActiveSelf()) return;
    if (m_Tooltips == nullptr) return;
    tooltips::UITooltipManager& tooltips = *m_Tooltips;
    constexpr auto Hints = tooltips::UITooltipManager::HintsChannel;
    // A move's label names the ghost cards flying now: it replaces the previous move's label at
    // once (the board shows a move every 1.1 s, a label stays up 2 s) and goes with the ghosts.
    constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
    constexpr auto Now = tooltips::TooltipBehaviour::Overwrite;
    constexpr auto Layer = tooltips::UITooltipManager::DefaultLayer;
    // True only for labels tied to a shown move or restock. The notices below leave it false, so a
    // later StopHintEvent does not take them down.
    m_ShowingMoveLabel = moveMax > 0 || restock;
    // A move count wins over restock, and restock over the notices. Move 2 of 3 fills the
    // "MOVE_TO" text with "2" and "3".
    if (moveMax > 0) {
        const std::array<std::string, 2> args{std::to_string(moveNumber), std::to_string(moveMax)};
        tooltips.ShowTooltip(Hints,
                             brackenkit::localization::CompositeFormat(TextOf("MOVE_TO"), args),
                             White, Layer, Now);
    } else if (restock) {
        tooltips.ShowTooltip(Hints, TextOf("HINT_RESTOCK"), White, Layer, Now);
    } else if (noMoreMoves) {
        tooltips.ShowTooltip(Hints, TextOf("NO_MORE_MOVES"));
        tooltips.ShowTooltip(Hints, TextOf("SUGGEST_MAGIC_WAND"));
    }
}

// The update loop.

engine::Task UIGame::DoUpdate() {
    // The bars come up a frame after the start event, not while it is still being delivered.
    co_await engine::NextFrame();
    SetButtonsState(true);
    m_GameBar->SetActive(true);
    m_Shared->ShowingGameBar = true;
    m_GameBar->Controller().SetBool(AnimatedGroup::HiddenId, false);
    // Without a store the bars and buttons still show, but there is nothing to read, so the loop
    // never begins.
    if (m_Env.Store == nullptr) co_return;
    const IStoreView& store = *m_Env.Store;

    const int sessions = store.UserData().Sessions();
    const int totalGames = store.StatsData().TotalGamesPlayed();
    m_MagicWand->SetActive(RC_PowerUps_Ext::IsPowerAvailable(GameConfig::PowerUps(), "magic_wand",
                                                             sessions, totalGames));
    m_Score->SetActive(true);
    m_Moves->SetActive(ShowMovesAndTime());
    m_Timer->SetActive(ShowMovesAndTime());
    m_TopBarContent->SetActive(true);
    m_HintMessage->SetActive(false);
    m_HintMessageTxt->SetText({});

    const int waiting = store.UncollectedGoalCount();
    if (waiting > 0 && !store.UserData().MissionTut()) {
        m_Env.Send(MissionTutorialShownEvent());
        // Set now, although the balloon opens only after BalloonDelaySeconds: the first
        // UpdateTexts below already raises the goals canvas because of it.
        m_Shared->ShowingMission = true;
        // `waiting` is captured by value, so the balloon shows the count from the start of the
        // game even if it changes during the delay.
        DelayedCall(BalloonDelaySeconds, [this, waiting] {
            auto data = std::make_shared<ScreenData>();
            MissionBalloonData balloon;
            balloon.MissionsCompleted = waiting;
            balloon.HandBtnId = 1;
            data->Add(ScreenDataConstants::MissionBalloonDataKey, balloon);
            data->Add(ScreenDataConstants::ActivateBGTime, BalloonActivateSeconds);
            m_Env.Push(ScreenIDs::BalloonID, data, "UIBalloonScreen");
            SetMissionOverride(true);
        });
    }

    for (;;) {
        const GameState* game = store.CurrentGame();
        // The loop ends for good when the game is gone or not in play; it takes another
        // GameStartedEvent to start it again.
        if (game == nullptr || game->Progress() != GameProgressState::Playing) co_return;
        UpdateTexts();
        // The texts follow what other frames change, but for the clock: a sleeping window
        // wakes for it when its shown second turns, and once a second at the latest.
        const double intoSecond = std::fmod(static_cast<double>(game->GameTime()), 1.0);
        co_await engine::WaitSeconds(UpdateInterval, 1.0 - intoSecond);
    }
}

void UIGame::UpdateTexts() {
    const IStoreView& store = m_Env.View();
    const GameState* game = store.CurrentGame();
    if (game == nullptr) return;
    m_ScoreTxt->SetText(std::to_string(game->GetScoring().Score()));
    m_MovesTxt->SetText(std::to_string(game->Moves()));
    m_TimerTxt->SetText(FormatTime(game->GameTime()));
    m_CoinsTxt->SetText(std::to_string(store.UserData().Coins()));

    RefreshUndo(false);

    const int wands = store.UserData().MagicWands();
    m_MagicWandCostTxt->SetText(std::to_string(wands));
    // With no wands left the counter is hidden instead of showing 0.
    m_WandCounter->SetActive(wands > 0);
    if (m_DailyButton != nullptr) m_DailyButton->SetActive(game->GetDealType() == DealType::Daily);
    UpdateNotifications();
    // Brings this HUD's canvas in line with the shared flag. When the other orientation's HUD
    // opens the goals screen and clears the flag, this is where the override here is dropped.
    if (m_Shared->ShowingMission) {
        if (!m_MissionOverride) SetMissionOverride(true);
    } else if (m_MissionOverride) {
        SetMissionOverride(false);
    }
}

void UIGame::UpdateNotifications() {
    const IStoreView& store = m_Env.View();
    const StatisticsData& stats = store.StatsData();
    // Games played are counted as wins plus losses over the three suit modes.
    const int totalGames = stats.OneSuit().GamesWon + stats.OneSuit().GamesLost +
                           stats.TwoSuit().GamesWon + stats.TwoSuit().GamesLost +
                           stats.FourSuit().GamesWon + stats.FourSuit().GamesLost;
    const int sessions = store.UserData().Sessions();
    // The day is taken in local time from the environment's clock, so the daily badge turns at
    // local midnight.
    const std::int64_t today = daykeys::DayKey(engine::ToLocalCivil(m_Env.Now()).Date());
    const bool dailyWaiting =
        !store.IsDaySolved(today) &&
        RC_GameSetup_Ext::CanShowDailyChallenges(GameConfig::GameSetup(), totalGames, sessions);
    const int goals = store.UncollectedGoalCount();
    const int shownGoals =
        RC_GameSetup_Ext::CanShowGoals(GameConfig::GameSetup(), totalGames, sessions) ? goals : 0;

    // The goals badge uses the raw count, while the total below uses the count gated by the
    // configuration. With 2 goals and a daily waiting the total is 3; if goals may not be shown
    // yet it is 1, though this badge still says 2.
    m_NotificationMission->SetActive(goals > 0);
    if (goals > 0) m_NotificationMissionTxt->SetText(std::to_string(goals));

    const int total = shownGoals + (dailyWaiting ? 1 : 0);
    m_Notifications->SetActive(total > 0);
    if (total > 0) m_NotificationsTxt->SetText(std::to_string(total));
    // Compares with the previous pass, so it logs only when the total drops to zero, not on every
    // pass at zero. The stored count must therefore be updated after this line.
    if (m_NotificationCount > 0 && total == 0) Log("ClearedAllNotifications");
    m_NotificationCount = total;
}

void UIGame::SetButtonsState(bool state) {
    for (Button* button : {m_MissionButton, m_UndoButton, m_HintButton, m_MagicWandButton,
                           m_MenuButton, m_ShopButton, m_SettingsButton, m_DailyButton}) {
        if (button != nullptr) button->SetEnabled(state);
    }
}

// While the override is on the goals canvas sorts at 1000 instead of 101.
void UIGame::SetMissionOverride(bool on) {
    m_MissionOverride = on;
    m_MissionCanvas->SetSortOrder(on ? MissionOverrideOrder : SortOrder + 1);
}

engine::Task UIGame::TempDisableButton(Button* button, float time) {
    button->SetEnabled(false);
    co_await engine::WaitSeconds(time);
    // Other buttons simply come back on. Undo must stay off when there is nothing to undo, so
    // RefreshUndo decides.
    if (button != m_UndoButton) {
        button->SetEnabled(true);
        co_return;
    }
    RefreshUndo(true);
}

void UIGame::RefreshUndo(bool restEnded) {
    const IStoreView& store = m_Env.View();
    const GameState* game = store.CurrentGame();
    if (game == nullptr) return;
    // This call comes from inside the rest task, whose handle still counts as running, so the
    // resting check below would keep the button off. The board's phase is left to the next regular
    // pass.
    if (restEnded) {
        m_UndoButton->SetEnabled(!game->BoardStates().empty());
        return;
    }
    // A button resting after a press stays disabled until its rest ends, or a quick second
    // tap would act twice.
    const bool resting = std::any_of(m_Locks.begin(), m_Locks.end(), [this](const auto& l) {
        return l.first == m_UndoButton && l.second->IsRunning();
    });
    const bool playing = store.BoardPhase() == GameBoardState::Playing;
    if (!resting) m_UndoButton->SetEnabled(!game->BoardStates().empty() && playing);
}

// Plays the wand effect and keeps the wand button off until it has finished, so a second press
// cannot overlap it. Rotation is locked for 1.95 s, longer than the 1.2 s clip and the 0.25 s
// pause after it.
engine::Task UIGame::PlayWandFx() {
    const float length = WandClipSeconds;
    m_Env.LockRotation(length + 0.75f);
    m_MagicWandButton->SetEnabled(false);
    if (m_Env.Store != nullptr && !m_Env.Store->UserData().UsedWand()) {
        // The first wand waits for its explanation to be answered (or for the store to go).
        co_await engine::WaitUntil(
            [this] { return m_StoreLife.expired() || m_Env.Store->UserData().UsedWand(); });
        co_await engine::WaitSeconds(0.5f);
    }
    m_Env.PlayClip("wand_used");
    m_MagicWandFx->SetActive(true);
    // An effect element of another type has no Play; it is just shown for the clip's length.
    if (auto* sparkle = dynamic_cast<HudSparkle*>(m_MagicWandFx)) sparkle->Play(length);
    co_await engine::WaitSeconds(length);
    m_MagicWandFx->SetActive(false);
    co_await engine::WaitSeconds(0.25f);
    m_MagicWandButton->SetEnabled(true);
}

void UIGame::SyncMissionCanvas() {
    // The goals button sits in a canvas of its own, so it does not inherit the game bar's state.
    // Visibility, position, scale and opacity have to be copied over.
    const bool shown =
        m_Root->ActiveInHierarchy() && m_GameBar->ActiveInHierarchy() && m_GameBar->Visible();
    m_MissionBar->SetActive(shown);
    if (!shown) return;
    m_MissionBar->Rect().SetAnchoredPosition(m_GameBar->Rect().AnchoredPosition());
    m_MissionBar->Rect().SetLocalScale(m_GameBar->Rect().LocalScale());
    // The alpha is taken through the hierarchy because the game bar's ancestors do not fade this
    // separate canvas.
    m_MissionBar->SetAlpha(m_GameBar->AlphaInHierarchy());
}

// Orientation.

void UIGame::OnOrientationEnabled() {
    if (!m_Root->ActiveSelf()) m_Root->SetActive(true);
    // The shared flag tells a HUD that was off screen whether the bar was up in the other
    // orientation.
    if (m_Shared->ShowingGameBar) {
        // Instant is set before Hidden is cleared, so that it already holds when the bar is
        // brought back.
        m_GameBar->Controller().SetBool(AnimatedGroup::InstantId, true);
        m_GameBar->Controller().SetBool(AnimatedGroup::HiddenId, false);
    }
}

void UIGame::OnOrientationDisabled() {
    // Only this HUD's bar is hidden. ShowingGameBar stays as it is, since the HUD enabled next
    // reads it to decide whether to show its own bar.
    if (m_Shared->ShowingGameBar) m_GameBar->Controller().SetBool(AnimatedGroup::HiddenId, true);
    if (m_Root->ActiveSelf()) m_Root->SetActive(false);
}

}  // namespace quillory::lindrel::ui
