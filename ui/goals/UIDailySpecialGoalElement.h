#pragma once

#include <memory>

#include "ui/goals/UIDailyGoalElement.h"

namespace quillory::lindrel {

// The special goal of the day: locked until the player has watched the configured number of
// rewarded ads (remote "num_ads_for_special"), one ad per press of its watch-ad button, which
// shows how many have been watched ("1/2"). Unlocked, it plays and collects as any goal. The
// count is the goal manager's and is never reset, so once reached every later special goal is
// open at once. Its watch-ad button presses "UIGoalsScreen.WatchAd".
class UIDailySpecialGoalElement final : public UIDailyGoalElement {
public:
    static constexpr const char* WatchAdOperation = "UIGoalsScreen.WatchAd";

    UIDailySpecialGoalElement(ui::Element& parent, int place, bool landscape,
                              const ScreenEnvironment& environment);
    ~UIDailySpecialGoalElement() override;

    void Refresh() override;
    // One rewarded ad towards unlocking: nothing while one is being served. With no ad ready
    // it shows the ad-unavailable message and counts nothing.
    void WatchAd();

    // Whether fewer ads than configured have been watched.
    bool Locked() const;
    bool WatchingAd() const { return m_WatchingAd; }
    ui::Button& WatchAdButton() const { return *m_WatchAdButton; }
    ui::Label& WatchAdCounterTxt() const { return *m_WatchAdCounterTxt; }

private:
    int AdsWatched() const;

    ui::Button* m_WatchAdButton = nullptr;
    ui::Label* m_WatchAdCounterTxt = nullptr;
    bool m_WatchingAd = false;
    // Cleared when the element goes: an ad's outcome may arrive after that.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace quillory::lindrel
