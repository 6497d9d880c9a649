#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/store/ScreenEnvironment.h"
#include "engine/core/Task.h"
#include "interface/layer/Button.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"
#include "ui/statistics/UIStatisticElement.h"

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

class StatisticsData;
struct StatsInfo;
class WindowView;

// The statistics window: for one, two and four suits the games played, won and lost, the win
// ratio, the best score and the best and average times; then the daily challenges completed
// and the player's level; and the reset of the statistics, after a confirmation.
class UIStatisticsContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UIStatisticsContent.V";
    static constexpr const char* LandscapeTemplate = "UIStatisticsContent.H";

    // The figures of one suit count.
    struct SuitFigures {
        std::unique_ptr<UIStatisticElement> GamesPlayed, GamesWon, GamesLost, WinRatio, BestScore,
            BestTime, AvgTime;
    };

    // "{0} ({1:0.00}%)": the games won and their share of the games played, 0 when nothing was
    // played or won.
    static std::string WinRatioText(int won, int played);
    // "{0:00}:{1:00}": whole minutes and the remaining seconds; "00:00" below one second.
    static std::string TimeText(int seconds);

    // Asks to reset the statistics (ShowRestartStatsConfirmation); on Yes the store forgets
    // every finished game and the window shows the emptied figures.
    void ResetStats();

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override {}
    void OnFocus() override {}
    void OnFocusLost() override {}
    // The store refreshes the open screens after a change of the records: shown again.
    void OnRefresh() override;
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    // Builds the window; `environment` gives the store's view and the dispatch of events.
    void Build(WindowView* view, bool landscape, ScreenEnvironment environment = {});

    // Figures of `One`, `Two` or `Four` suits, in that order.
    const SuitFigures& Suit(int index) const { return m_Suits[index]; }
    UIStatisticElement& DailyCompleted() const { return *m_DailyCompleted; }
    UIStatisticElement& Level() const { return *m_Level; }
    ui::Button& ResetBtn() const { return *m_ResetBtn; }
    bool Filling() const { return m_FillHandle.IsRunning(); }

protected:
    void OnDestroy() override;

private:
    // Fills every figure from the store's statistics record and the player's level, over the
    // next frames (Filling() until done).
    void Show();
    engine::Task Fill();

    std::array<SuitFigures, 3> m_Suits;
    std::unique_ptr<UIStatisticElement> m_DailyCompleted;
    std::unique_ptr<UIStatisticElement> m_Level;
    ui::Button* m_ResetBtn = nullptr;
    // The figures changed while this window was hidden: filled when it shows.
    bool m_Stale = true;
    engine::TaskHandle m_FillHandle;
    std::unique_ptr<ui::Element> m_Detached;
    // Cleared when the content goes away, so that an answer arriving later does nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    ScreenEnvironment m_Env;
};

// The statistics screen: the plain screen pattern; its close closes the top screen.
class UIStatisticsScreen final : public AUIScreen {
public:
    void OnClose() override { PopTop(); }
    UIStatisticsContent* Content() const;
};

// Registers the screen's asset ("UIStatisticsScreen", a window per orientation), its contents,
// its operations ("UIStatisticsScreen.ResetStats", ".Close", ".Backdrop") and its catalogue
// entry. Its windows are made with `environment`, which must outlive the registration.
void RegisterStatisticsScreen(engine::Engine& engine,
                              const ScreenEnvironment& environment = ScreenEnvironment::None());

}  // namespace quillory::lindrel
