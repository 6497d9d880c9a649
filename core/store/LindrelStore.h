#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board/GameBoardComponent.h"
#include "core/config/ThemeCategory.h"
#include "core/daily/DailyChallengesData.h"
#include "core/goals/IGoalHost.h"
#include "core/modes/ClassicGameManager.h"
#include "core/modes/DailyGameManager.h"
#include "core/modes/GoalsGameManager.h"
#include "core/records/ConfigData.h"
#include "core/records/IPlayerRecords.h"
#include "core/records/IStartValues.h"
#include "core/records/StatisticsData.h"
#include "core/records/UserData.h"
#include "core/store/IStoreAds.h"
#include "core/store/IStoreMedia.h"
#include "core/store/IStoreView.h"
#include "core/store/IWinAnimation.h"
#include "core/store/VictoryData.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/TimeCode.h"
#include "essentials/flux/BaseComponentStore.h"
#include "game/BoardHost.h"
#include "interface/manager/ScreenDevice.h"

namespace quillory::lindrel {

class GameFlow;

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
    // The ads the store asks for (none without one).
    std::shared_ptr<IStoreAds> Ads;
    // Sends a finished game's score to the game services (`success`: it was won); without one
    // scores go nowhere.
    std::function<void(const GameState& gameState, bool success)> ReportScore;
};

// The application's only store (id 0): events in, records changed, observers refreshed. It owns
// the player records, the three game managers and the live board, and handles every event in
// OnDispatch; what it hands on lives in its parts: the game flow (the frame tasks that load,
// start, continue and finish games), the board's host and the goal manager's host. Screens see
// it through its read-only view. Lives in the start-up scene and survives the change to the
// game scene.
class LindrelStore final : public brackenkit::essentials::flux::BaseComponentStore<LindrelStore>,
                           public IPlayerRecords,
                           public IStoreView {
public:
    LindrelStore();
    ~LindrelStore() override;

    static void SetEnvironment(StoreEnvironment environment);

    int StoreID() const override { return 0; }
    brackenkit::essentials::flux::IDispatcher& Dispatcher() const override;
    void OnDispatch(const brackenkit::essentials::flux::IFluxEvent& evt) override;

    // Starts the game flow's first game: the game scene has loaded.
    void OnBoostrapSuccess();
    // Selects an owned theme (logs "SelectTheme" first, even when it is current already).
    void SelectTheme(ThemeCategory cat, const std::string& themeID);

    // Whether the game scene has its first game.
    bool IsReady() const;
    bool IsGameManagerReady() const override;

    // IStoreView.
    const lindrel::UserData& UserData() const override { return m_UserData; }
    const lindrel::ConfigData& ConfigData() const override { return m_ConfigData; }
    const StatisticsData& StatsData() const override { return m_StatsData; }
    const GameState* CurrentGame() const override;
    GameBoardState BoardPhase() const override;
    const DailyChallengesData& DailyCalendar() const override;
    bool IsDaySolved(std::int64_t dayKey) const override;
    int UncollectedGoalCount() const override;
    void RegisterObserver(brackenkit::essentials::flux::IObserver* observer) override {
        BaseComponentStore::RegisterObserver(observer);
    }
    void UnregisterObserver(brackenkit::essentials::flux::IObserver* observer) override {
        BaseComponentStore::UnregisterObserver(observer);
    }
    std::weak_ptr<const void> Lifetime() const override { return LifeToken(); }

    // The records as the store and its parts change them.
    lindrel::UserData& GetUserData() override { return m_UserData; }
    const StatisticsData& GetStatsData() const override { return m_StatsData; }
    StatisticsData& MutableStatsData() { return m_StatsData; }
    lindrel::ConfigData& MutableConfigData() { return m_ConfigData; }

    GameManager* CurrentGameManager() const { return m_GameManager; }
    void SetGameManager(GameManager* manager) { m_GameManager = manager; }
    lindrel::ClassicGameManager& ClassicGameManager() { return *m_ClassicGameManager; }
    lindrel::DailyGameManager& DailyGameManager() { return *m_DailyGameManager; }
    lindrel::GoalsGameManager& GoalsGameManager() { return *m_GoalsGameManager; }
    // Null until the first game starts.
    GameBoardComponent* CurrentBoard() const { return m_CurrentBoard; }
    void SetCurrentBoard(GameBoardComponent* board) { m_CurrentBoard = board; }

    // The parts.
    GameFlow& Flow() const { return *m_Flow; }
    IBoardHost& BoardHost() { return *m_BoardHost; }
    goals::IGoalHost& GoalHost() { return *m_GoalHost; }

    // The device turned: the board takes the new layout; landscape hides the banner, portrait
    // asks for one when the banner rule allows it and none is showing or being requested.
    void OnOrientationChanged(DeviceOrientation o);

    // What the store and its parts are built over (every field filled in by Initialize).
    const StoreEnvironment& Environment() const { return m_Env; }
    IStoreMedia& Media() const { return *m_Env.Media; }
    const deals::DealDB* Deals() const { return m_Deals.get(); }
    engine::UtcTime Now() const;
    engine::CivilDate Today() const;
    engine::Random& Random() const;

    // Every open screen shows the current state again.
    void RefreshScreens();
    // Counts the game screen's coin counter, then refreshes the screens.
    void ShowCoins(int startValue, int endValue, float seconds);
    void LogAnalyticsEvent(std::string_view name);
    void LogNonFatal(std::string_view message);
    bool IsScreenOpen() const;
    // Whether the remote banner rule lets a banner show now.
    bool BannerAllowed() const;

protected:
    bool ShouldDestroyOnLoad() const override { return false; }
    void Initialize() override;
    void OnDestroy() override;

private:
    void Replay();
    void StartGoal(const goals::GoalData& goal);
    void UseMagicWand(float delay);
    void OnThemeSelected(ThemeCategory category, const std::string& id, int cost);
    // Empties the statistics and writes them at once; the level stays where the wins took it.
    void ResetStatistics();
    void BannerCheck();
    void Refresh(const brackenkit::essentials::flux::IFluxEvent& evt) { EmitChanges(evt); }
    // Makes `manager` current, then ends its game in progress.
    void SwitchAndEnd(GameManager& manager);

    GameManager* m_GameManager = nullptr;
    std::unique_ptr<lindrel::ClassicGameManager> m_ClassicGameManager;
    std::unique_ptr<lindrel::DailyGameManager> m_DailyGameManager;
    std::unique_ptr<lindrel::GoalsGameManager> m_GoalsGameManager;
    GameBoardComponent* m_CurrentBoard = nullptr;

    lindrel::UserData m_UserData;
    lindrel::ConfigData m_ConfigData;
    StatisticsData m_StatsData;

    GameFlow* m_Flow = nullptr;
    std::unique_ptr<IBoardHost> m_BoardHost;
    std::unique_ptr<goals::IGoalHost> m_GoalHost;
    std::shared_ptr<const deals::DealDB> m_Deals;
    std::unique_ptr<IStoreMedia> m_DefaultMedia;
    StoreEnvironment m_Env;
};

}  // namespace quillory::lindrel
