#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/goals/Goal.h"
#include "core/goals/GoalManager.h"
#include "interface/manager/UIConstants.h"
#include "tests/ui/screens/StoreScreens.h"
#include "ui/goals/UIBalloonScreen.h"
#include "ui/goals/UIDailyGoalElement.h"
#include "ui/goals/UIDailySpecialGoalElement.h"
#include "ui/goals/UIGoalsScreen.h"

namespace quillory::lindrel::testing {

// Rewarded ads that are ready when the test says so and end when the test says how.
class HeldRewardedAds final : public IStoreAds {
public:
    void RequestBanner() override {}
    void HideBanner() override {}
    bool BannerShowingOrRequested() const override { return false; }
    void PrepareInterstitial() override {}
    bool HasInterstitial() const override { return false; }
    void ShowInterstitial() override {}
    bool IsInterstitialShowing() const override { return false; }
    bool HasRewarded() const override { return ready && !IsRewardedShowing(); }
    bool IsRewardedShowing() const override { return static_cast<bool>(m_OnReward); }
    void ShowRewarded(std::function<void()> onReward, std::function<void()> onCancel) override {
        ++shown;
        m_OnReward = std::move(onReward);
        m_OnCancel = std::move(onCancel);
    }
    // Ends the ad being shown: watched to the end, or closed early.
    void Watch() { End(true); }
    void Cancel() { End(false); }

    bool ready = false;
    int shown = 0;

private:
    void End(bool watched) {
        auto reward = std::move(m_OnReward);
        auto cancel = std::move(m_OnCancel);
        m_OnReward = nullptr;
        m_OnCancel = nullptr;
        if (watched && reward) reward();
        if (!watched && cancel) cancel();
    }
    std::function<void()> m_OnReward;
    std::function<void()> m_OnCancel;
};

// The real store and screens with the goals screen and the balloon, and a goal manager whose
// first day holds three plain goals (win a deal, use the wand three times, win within 200 moves)
// and whose second day ends with the special goal (win a deal, win with two hints at most, win
// two in a row).
class GoalsScreens : public StoreScreens {
protected:
    static constexpr const char* kWin = "t1_win";
    static constexpr const char* kWand = "t1_wand";
    static constexpr const char* kSpecial = "t2_streak";

    void RegisterMoreScreens(engine::Engine& engine) override {
        RegisterGoalsScreen(engine, m_Run->screenEnv);
        RegisterBalloonScreen(engine, m_Run->screenEnv);
    }

    // Starts the run and adds the goal manager; its first set is made at its first check.
    void StartWithGoals(int width = 1080, int height = 1920, bool draw = false) {
        Start(width, height, draw);
        using namespace goals;
        GoalList first{
            std::make_shared<GoalWinDeal>(kWin, "GOAL_WIN_X_DEALS", GoalAttribute{1, 1}),
            std::make_shared<GoalUseMagicWand>(kWand, "GOAL_USE_MAGIC_WAND", GoalAttribute{3, 3}),
            std::make_shared<GoalWinDealInXMoves>("t1_moves", "GOAL_WIN_IN_X_MOVES",
                                                  GoalAttribute{200, 200}),
        };
        GoalList second{
            std::make_shared<GoalWinDeal>("t2_win", "GOAL_WIN_X_DEALS", GoalAttribute{1, 1}),
            std::make_shared<GoalWinDealHints>("t2_hints", "GOAL_WIN_WITH_X_HINTS",
                                               GoalAttribute{2, 2}),
            std::make_shared<GoalWinDealStreak>(kSpecial, "GOAL_WIN_STREAK", GoalAttribute{2, 2}),
        };
        m_Goals = &m_Run->engine.CreateObject("Goals").AddComponent<GoalManager>();
        m_Goals->SetHost(&m_Run->store->GoalHost());
        m_Goals->SetClock(&m_Clock);
        m_Goals->SetDefinitions(second, first, second);
        m_Run->screenEnv.Goals = m_Goals;
        RunFor(0.2);
    }
    // The next day's goals: the clock moves a day on and the day check makes them.
    void NextDay() {
        m_Clock.Advance(engine::Ticks(engine::TicksPerDay));
        RunFor(0.3);
    }
    UIGoalsScreen* Screen() {
        return dynamic_cast<UIGoalsScreen*>(m_Run->ui->GetScreen(ScreenIDs::GoalsID));
    }
    UIGoalsContent* OpenGoals() {
        m_Run->ui->QueuePush(ScreenIDs::GoalsID, nullptr, std::string(Constants::GoalsScreen));
        RunFor(0.6);
        UIGoalsScreen* screen = Screen();
        return screen != nullptr ? screen->Content() : nullptr;
    }
    UIDailySpecialGoalElement* Special(UIGoalsContent& content) {
        return dynamic_cast<UIDailySpecialGoalElement*>(content.GoalAt(3));
    }

    goals::GoalManager* m_Goals = nullptr;
};

}  // namespace quillory::lindrel::testing
