#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdEvent.h"
#include "ads/AdStates.h"
#include "core/board/GameBoardComponent.h"
#include "core/config/ThemeCategory.h"
#include "core/goals/IGoalHost.h"
#include "core/modes/ClassicGameManager.h"
#include "core/modes/DailyGameManager.h"
#include "core/modes/GoalsGameManager.h"
#include "core/records/ConfigData.h"
#include "core/records/IPlayerRecords.h"
#include "core/records/IStartValues.h"
#include "core/records/StatisticsData.h"
#include "core/records/UserData.h"
#include "core/store/VictoryData.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/core/TimeCode.h"
#include "essentials/flux/BaseComponentStore.h"
#include "game/BoardHost.h"
#include "interface/manager/ScreenDevice.h"

namespace quillory::lindrel {

using brackenkit::ads::BannerState;
using brackenkit::ads::InterstitialState;
using brackenkit::ads::RewardedState;

struct IOpenParams;

// Sounds, music and the interface language as the store drives them. The default one forwards
// to the audio and localization managers when they exist; a test gives one that records.
class IStoreMedia {
public:
    virtual ~IStoreMedia() = default;
    virtual void PlayAudioClip(std::string_view id) = 0;
    virtual void PlayAudioTrack(std::string_view trackID, bool fadeIn, float delay) = 0;
    virtual void StopAudioTrack(std::string_view trackID, bool fadeOut) = 0;
    virtual bool IsTrackPlaying(std::string_view trackID) const = 0;
    virtual void ShutOffMusic() = 0;
    virtual void PauseTracks() = 0;
    virtual void ResumeTracks() = 0;
    virtual void ChangeLanguage(std::string_view isoCode) = 0;
};

// The win animation: shows the level progress from `before` and calls `onFinish` once, when it
// has ended. Without one the animation counts as ended at once.
class IWinAnimation {
public:
    virtual ~IWinAnimation() = default;
    virtual void Show(const XPState& before, std::function<void()> onFinish) = 0;
};

// What the internet reachability checker reports.
enum class ReachabilityState { Offline, Pending, Error, Mismatch, Verified };

// What the store is built over. Set it (SetEnvironment) before the store's object is created;
// every empty field takes the running application's own: the deal database of the "deals"
// bundle, the system clock, the shared generator, the game configuration's start values, the
// managers' audio and localization, no reachability checker ("UNKNOWN").
struct StoreEnvironment {
    std::shared_ptr<const deals::DealDB> Deals;
    const engine::IClock* Clock = nullptr;
    engine::Random* Random = nullptr;
    std::shared_ptr<const IStartValues> StartValues;
    std::string DeviceLanguageCode = "en";
    IStoreMedia* Media = nullptr;
    IWinAnimation* WinAnimation = nullptr;
    std::function<ReachabilityState()> Reachability;
    // Puts the board on screen: called once, when the board's object is made, with that object
    // and its board; the presenter it returns (may be null) lives on the object. Without one
    // the board is not shown.
    std::function<IBoardPresenter*(engine::SceneObject&, GameBoardComponent&)> BoardViewFactory;
    // The game screen's tooltip channels and coin counter, which sit above the store; while
    // unset, tooltips are not shown and balance changes only refresh the screens.
    std::function<void(std::string_view channel, std::string_view textKey, std::string_view color,
                       int layer)>
        ShowTooltip;
    std::function<void()> StopAllTooltips;
    std::function<void(int startValue, int endValue, float seconds)> AnimateCoins;
};

// The application's only store (id 0) and its coordinator: owns the player records, the three
// game managers and the live board; handles every event in OnDispatch; runs the frame tasks
// that load, start, continue and finish games. Lives in the start-up scene and survives the
// change to the game scene. It is the board's host, the game modes' records and the goal
// manager's host.
class LindrelStore final : public brackenkit::essentials::flux::BaseComponentStore<LindrelStore>,
                           public IBoardHost,
                           public IPlayerRecords,
                           public goals::IGoalHost {
public:
    // How long a sleeping window goes without reading the battery level (seconds).
    static constexpr double BatteryCheckSeconds = 1.0;

    LindrelStore();
    ~LindrelStore() override;

    static void SetEnvironment(StoreEnvironment environment);

    int StoreID() const override { return 0; }
    brackenkit::essentials::flux::IDispatcher& Dispatcher() const override;
    void OnDispatch(const brackenkit::essentials::flux::IFluxEvent& evt) override;

    // The game scene has loaded: loads its first game.
    void OnBoostrapSuccess();
    // Selects an owned theme (logs "SelectTheme" first, even when it is current already).
    void SelectTheme(ThemeCategory cat, const std::string& themeID);

    // Whether the game scene has its first game.
    bool IsReady() const { return m_IsReady; }
    // Whether a game manager is current and has a game.
    bool IsGameManagerReady() const;

    const lindrel::UserData& UserData() const { return m_UserData; }
    const lindrel::ConfigData& ConfigData() const { return m_ConfigData; }
    const StatisticsData& StatsData() const { return m_StatsData; }
    lindrel::ConfigData& MutableConfigData() { return m_ConfigData; }

    GameManager* CurrentGameManager() const { return m_GameManager; }
    void SetGameManager(GameManager* manager) { m_GameManager = manager; }
    lindrel::ClassicGameManager& ClassicGameManager() { return *m_ClassicGameManager; }
    lindrel::DailyGameManager& DailyGameManager() { return *m_DailyGameManager; }
    lindrel::GoalsGameManager& GoalsGameManager() { return *m_GoalsGameManager; }
    // Null until the first game starts.
    GameBoardComponent* CurrentBoard() const { return m_CurrentBoard; }

    // Each frame, after the frame's other work: the target frame rate from the battery level
    // (0.3 or lower, or unreadable: 30; otherwise 60). Battery levels come from `battery`.
    void SetBatteryLevelSource(std::function<float()> battery) { m_Battery = std::move(battery); }

    // The device turned: landscape hides the banner, portrait asks for one when the banner rule
    // allows it and none is showing or being requested.
    void OnOrientationChanged(DeviceOrientation o);

    // The ads manager's state reports, logged to analytics (failures also to crash reporting).
    void OnBannerStateChanged(BannerState state);
    void OnInterstitialStateChanged(InterstitialState state);
    void OnRewardedStateChanged(RewardedState state);

    // IBoardHost.
    void DispatchChangeScore(ScoreAction action) override;
    void DispatchGameWon() override;
    void DispatchStopHint() override;
    void DispatchShowHintMove(const ShowHintMove& payload) override;
    void PlaySound(std::string_view key) override;
    void ShowTooltip(std::string_view channel, std::string_view textKey, std::string_view color,
                     int layer) override;
    void StopAllTooltips() override;
    void LockScreenRotation(float seconds) override;
    void HighlightCard(int cardID) override;
    void ShowMagicWandInfo() override;
    void LogAnalyticsEvent(std::string_view name) override;
    void LogNonFatal(std::string_view message) override;
    std::vector<goals::GoalData> Goals() override;
    void AddGoalProgress(const std::string& goalID, int progress) override;
    int CurrentWinStreak() override { return m_StatsData.CurrentWinStreak(); }
    void SaveGame() override;
    bool Unrestricted() override { return m_ConfigData.Unrestricted(); }
    bool TapToMove() override { return m_ConfigData.TapToMove(); }
    bool AutoHint() override { return m_ConfigData.AutoHint(); }
    bool HighlightCards() override { return m_ConfigData.HighlightCards(); }
    float AutoHintInterval() override;
    int MagicWands() override { return m_UserData.MagicWands(); }
    void AddWands(int count) override { m_UserData.AddWands(count); }
    bool UsedWand() override { return m_UserData.UsedWand(); }
    bool IsScreenOpen() override;
    bool IsRewardedAdShowing() override;
    int RandomRange(int minInclusive, int maxExclusive) override;

    // IPlayerRecords.
    lindrel::UserData& GetUserData() override { return m_UserData; }
    const StatisticsData& GetStatsData() const override { return m_StatsData; }

    // IGoalHost.
    int Sessions() override { return m_UserData.Sessions(); }
    int TotalGamesPlayed() override { return m_StatsData.TotalGamesPlayed(); }
    int Coins() override { return m_UserData.Coins(); }
    void RefreshScreens() override;
    void ShowCoins(int startValue, int endValue, float seconds) override;

protected:
    bool ShouldDestroyOnLoad() const override { return false; }
    void Initialize() override;
    void Update() override;
    // The battery level comes with no event: while the window sleeps it is read at least once
    // every BatteryCheckSeconds; without a battery source there is nothing to do.
    double UpdateDueIn() const override { return m_Battery ? BatteryCheckSeconds : NoUpdateDue; }
    void OnDestroy() override;

private:
    // Game flow.
    engine::Task LoadLindrel();
    void StartNewGame(bool coldStart);
    void ContinueGame(bool coldStart);
    engine::Task DoStartNewGame(bool coldStart);
    engine::Task DoContinueGame(bool coldStart);
    engine::Task DoStartNextDailyGame(engine::CivilDate from);
    engine::Task ShowWinAnimation();
    engine::Task CheckWinConditions();
    engine::Task OnAppMessageReceived(std::shared_ptr<IOpenParams> openParams, float delay);
    engine::Task NewUserTask();
    // The board exists (made on first use, one frame passing) or has released its objects.
    engine::Task EnsureBoard();
    // The interstitial and banner steps at the start of a game.
    engine::Task StartOfGameAds(bool coldStart);
    void OnCurrentBoardFailed();
    // Makes `manager` current, then ends its game in progress.
    void SwitchAndEnd(GameManager& manager);
    VictoryData GetRecords() const;
    void RegisterGameRecord(const GameState& gameState, bool won);
    void LogGameScore(const GameState& gameState, bool success);
    void OnWinAnimationFinished(VictoryData records);

    // Events.
    void Replay();
    void StartGoal(const goals::GoalData& goal);
    void UseMagicWand(float delay);
    void OnThemeSelected(ThemeCategory category, const std::string& id, int cost);
    void BannerCheck();
    bool BannerAllowed() const;
    void Refresh(const brackenkit::essentials::flux::IFluxEvent& evt) { EmitChanges(evt); }

    static bool CanContinue(const GameState* state);
    // Whole seconds from `requestedAt` to now.
    std::int64_t SecondsSince(engine::UtcTime requestedAt) const;
    engine::UtcTime Now() const;
    engine::CivilDate Today() const;
    IStoreMedia& Media() const;

    GameManager* m_GameManager = nullptr;
    std::unique_ptr<lindrel::ClassicGameManager> m_ClassicGameManager;
    std::unique_ptr<lindrel::DailyGameManager> m_DailyGameManager;
    std::unique_ptr<lindrel::GoalsGameManager> m_GoalsGameManager;
    GameBoardComponent* m_CurrentBoard = nullptr;

    lindrel::UserData m_UserData;
    lindrel::ConfigData m_ConfigData;
    StatisticsData m_StatsData;

    engine::TaskHandle m_LoadHandle;
    engine::TaskHandle m_RegisterUserHandle;
    engine::TaskHandle m_AppRcvHandle;
    engine::TaskHandle m_NextDailyHandle;
    engine::TaskHandle m_WinHandle;
    engine::TaskHandle m_StartGameHandle;
    engine::TaskHandle m_ContinueGameHandle;
    engine::TaskHandle m_CheckEndGameHandle;

    bool m_IsReady = false;
    // When each ad kind was last requested, for the seconds its reports carry.
    engine::UtcTime m_BannerRequestedAt{};
    engine::UtcTime m_InterstitialRequestedAt{};
    engine::UtcTime m_RewardedRequestedAt{};
    std::function<float()> m_Battery;
    std::optional<brackenkit::ads::AdEvent<BannerState>::ListenerId> m_BannerListener;
    std::optional<brackenkit::ads::AdEvent<InterstitialState>::ListenerId> m_InterstitialListener;
    std::optional<brackenkit::ads::AdEvent<RewardedState>::ListenerId> m_RewardedListener;
    std::shared_ptr<const deals::DealDB> m_Deals;
    std::unique_ptr<IStoreMedia> m_DefaultMedia;
    StoreEnvironment m_Env;
};

}  // namespace quillory::lindrel
