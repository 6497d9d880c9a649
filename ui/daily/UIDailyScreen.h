#pragma once

#include <array>
#include <memory>
#include <optional>

#include "core/store/ScreenEnvironment.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"
#include "localization/Culture.h"
#include "ui/daily/UIDailyManager.h"

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

class WindowView;

// What the daily screen's two windows share beyond the calendar: whether this opening's
// calendar rewards have been looked at (the windows are pushed together; the rewards are paid
// once).
struct DailyScreenShared {
    std::shared_ptr<DailyCalendarState> Calendar = std::make_shared<DailyCalendarState>();
    bool RewardsDue = false;
};

// The daily challenges' window: a month of the calendar with its solved days, the month's
// navigation, the selected day and its play button, how many days of the month are solved, and
// the month's three rewards (10 and 20 solved days, and every day), each paid once through the
// reward screen. Dates are the player's local calendar dates; a day is the same day key from
// the cell the player taps to the game it starts and the mark its win leaves.
class UIDailyContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UIDailyContent.V";
    static constexpr const char* LandscapeTemplate = "UIDailyContent.H";

    void OnPrevMonthClicked();
    void OnNextMonthClicked();
    void OnPlayClicked();

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override {}
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override { RefreshCalendar(); }
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    // Builds the window; `shared` is shared with the screen's other window (and every later
    // opening of the screen made by the same registration).
    // (null: a state of its own).
    void Build(WindowView* view, bool landscape,
               const ScreenEnvironment& environment = ScreenEnvironment::None(),
               std::shared_ptr<DailyScreenShared> shared = nullptr);

    UIDailyManager& DailyManager() const { return *m_DailyManager; }
    ui::Label& Month() const { return *m_Month; }
    ui::Label& SelectedText() const { return *m_SelectedText; }
    ui::Label& PlayButtonTxt() const { return m_PlayBtn->Caption(); }
    ui::Label& TotalDaysCompletedTxt() const { return *m_TotalDaysCompletedTxt; }
    ui::Label& RewardAmount(int i) const {
        return *m_RewardAmounts.at(static_cast<std::size_t>(i));
    }
    // The collected mark of reward i (0 to 2).
    ui::Element& Reward(int i) const { return *m_Rewards.at(static_cast<std::size_t>(i)); }
    ui::Button& NextMonthBtn() const { return *m_NextMonthBtn; }
    ui::Button& PrevMonthBtn() const { return *m_PrevMonthBtn; }
    ui::Button& PlayBtn() const { return *m_PlayBtn; }
    // The bar's "Progress": solved days of the shown month over its length.
    float Progress() const { return m_Progress; }
    const brackenkit::localization::Culture& Culture() const { return m_Culture; }

protected:
    void OnDestroy() override;

private:
    void RefreshCalendar();
    void CheckRewards();
    void ShowRewardMarks();
    void ShowSelected(const engine::CivilDate& date);
    void LayOutRewards(int daysInMonth);
    bool IsActiveGameDay(const engine::CivilDate& date) const;
    std::int64_t CurrentGameDay() const;
    engine::CivilDate Today() const;

    ScreenEnvironment m_Env;
    std::shared_ptr<DailyScreenShared> m_Shared;
    std::unique_ptr<UIDailyManager> m_DailyManager;
    std::unique_ptr<ui::Element> m_Detached;
    ui::Label* m_Month = nullptr;
    ui::Label* m_SelectedText = nullptr;
    ui::Label* m_TotalDaysCompletedTxt = nullptr;
    ui::ProgressBar* m_ProgressBar = nullptr;
    ui::Element* m_RewardTrack = nullptr;
    std::array<ui::Element*, 3> m_RewardChips{};
    std::array<ui::Label*, 3> m_RewardAmounts{};
    std::array<ui::Element*, 3> m_Rewards{};
    ui::Button* m_NextMonthBtn = nullptr;
    ui::Button* m_PrevMonthBtn = nullptr;
    ui::Button* m_PlayBtn = nullptr;
    float m_Progress = 0.0f;
    float m_ChipWidth = 0.0f;
    brackenkit::localization::Culture m_Culture = brackenkit::localization::Culture::Invariant();
    // Cleared when the content goes away, so that an answer arriving later does nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// The daily screen: its close closes everything down to it; its closing is logged once
// ("ClosedDailyCalendar"), whichever window shows.
class UIDailyScreen final : public AUIScreen {
public:
    void OnPush(std::shared_ptr<ScreenData> data) override;
    void OnPop() override;
    void OnClose() override { PopToSelf(); }
    UIDailyContent* Content() const;

    std::shared_ptr<DailyScreenShared> Shared;
    ScreenEnvironment const* Environment = nullptr;
};

// Registers the daily screen's asset ("UIDailyScreen", a window per orientation), its contents,
// its operations ("UIDailyScreen.PrevMonth", ".NextMonth", ".Play", ".Day1" to ".Day31" (the
// day of the shown month), ".Cell0" to ".Cell41", ".Close", ".Backdrop") and its catalogue
// entry. Its windows are made with `environment`, which must outlive the registration.
void RegisterDailyScreen(engine::Engine& engine,
                         const ScreenEnvironment& environment = ScreenEnvironment::None());

}  // namespace quillory::lindrel
