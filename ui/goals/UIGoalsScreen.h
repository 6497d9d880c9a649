#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/store/ScreenEnvironment.h"
#include "engine/core/Task.h"
#include "engine/core/TimeCode.h"
#include "interface/layer/Label.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

class UIDailyGoalElement;
class WindowView;

// The goals screen's window: the day's goals, one element each in the goal manager's order
// (the special goal with its lock), and the time left until the next day's goals.
//
// Both windows of the screen (portrait and landscape) hold their own elements and follow the
// goal manager: a push, a refresh of the open screens and the window becoming visible load
// every goal into its element again. The elements are made at the first push and kept while
// the day's goals keep their number and kinds; a new day with other kinds of goals gets new
// elements.
class UIGoalsContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UIGoalsContent.V";
    static constexpr const char* LandscapeTemplate = "UIGoalsContent.H";
    // Goals a day holds at most, so the controls of each place can be registered.
    static constexpr int MaxGoals = 3;

    // `environment` (goal manager, clock, screens, ads, analytics) must outlive the content.
    void Build(WindowView* view, bool landscape,
               const ScreenEnvironment& environment = ScreenEnvironment::None());

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override;
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override;
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    const std::vector<std::unique_ptr<UIDailyGoalElement>>& Goals() const { return m_Goals; }
    // The element at `place` (1 for the first), or null.
    UIDailyGoalElement* GoalAt(int place) const;
    ui::Label& EndsInTxt() const { return *m_EndsInTxt; }
    bool CountingDown() const { return m_EndsInHandle.IsRunning(); }

protected:
    void OnDestroy() override;

private:
    // Makes the elements anew when the day's goals differ in number or kinds from them.
    void MatchElements();
    void LoadGoals();
    void ShowTimeLeft();
    void StartCountDown();
    engine::Task CountDown();

    const ScreenEnvironment* m_Env = &ScreenEnvironment::None();
    bool m_Landscape = false;
    ui::Element* m_Container = nullptr;
    ui::Label* m_EndsInTxt = nullptr;
    std::vector<std::unique_ptr<UIDailyGoalElement>> m_Goals;
    engine::TaskHandle m_EndsInHandle;
    std::unique_ptr<ui::Element> m_Detached;
};

// The goals screen: the plain screen pattern, kept cached; its close closes everything down to
// it.
class UIGoalsScreen final : public AUIScreen {
public:
    void OnClose() override { PopToSelf(); }
    UIGoalsContent* Content() const;
};

// The time left from `now` until the next local midnight, as "HH:MM:SS" (whole seconds left
// over dropped): "00:00:30" half a minute before midnight, "24:00:00" at midnight itself.
std::string TimeUntilMidnight(engine::UtcTime now);

// Registers the goals screen's asset ("UIGoalsScreen"), its contents, its operations
// ("UIGoalsScreen.PlayGoal1".."3", ".CollectGoal1".."3", ".WatchAd", ".Close", ".Backdrop")
// and its catalogue entry. `environment` must outlive the engine's screens (it may be filled in
// after the registration, before the screen first opens).
void RegisterGoalsScreen(engine::Engine& engine, const ScreenEnvironment& environment);

}  // namespace quillory::lindrel
