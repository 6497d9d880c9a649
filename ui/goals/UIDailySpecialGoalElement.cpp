/*
 * Extends the daily goal card with a lock that is lifted by watching ads. The count of ads lives
 * in the goal manager and the number required in the game config, so the element works out the
 * lock when asked and stores neither. Its Refresh replaces the base version, letting the lock
 * override the goal's state for the buttons. An ad can finish after the element is destroyed, so
 * the callbacks share a flag with it that they test before touching the element.
 */
#include "ui/goals/UIDailySpecialGoalElement.h"

#include "core/config/GameConfig.h"
#include "core/goals/GoalManager.h"
#include "interface/layer/UiStyle.h"
#include "interface/messages/UIMessageHelper.h"
#include "ui/goals/GoalWidgets.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {

using namespace ui::style;
using goals::GoalState;

namespace {

int AdsForSpecial() {
    // Read from the config at each call, so no copy in the element can go stale.
    return GameConfig::DailyGoals().num_ads_for_special;
}

}  // namespace

UIDailySpecialGoalElement::UIDailySpecialGoalElement(ui::Element& parent, int place, bool landscape,
                                                     const ScreenEnvironment& environment)
    : UIDailyGoalElement(parent, place, landscape, environment) {
    // Framed in gold, as the goal the others lead up to.
    if (auto* card = dynamic_cast<ui::Panel*>(&Root())) card->SetOutline(4.0f, Gold);
    // A third button filling the same slot as play and collect; Refresh hides those two while this
    // one shows.
    m_WatchAdButton = &screens::AddButton(ButtonSlot(), "WatchAd", WatchAdOperation,
                                          goalwidgets::GoldButton(), ButtonSize);
    m_WatchAdButton->Rect().Stretch({0, 0}, {1, 1});
    // The badge and the counter stand in for the button's own caption, which would otherwise lie
    // under them.
    m_WatchAdButton->Caption().SetActive(false);
    ui::Element& badge = goalwidgets::AddFilmBadge(*m_WatchAdButton, 60.0f);
    badge.Rect().Place({0.0f, 0.5f}, {60.0f, 60.0f}, {SpaceM, 0.0f});
    badge.Rect().SetPivot({0.0f, 0.5f});
    m_WatchAdCounterTxt = &screens::AddText(*m_WatchAdButton, "Counter", ButtonSize, OnGold,
                                            ui::HorizontalAlign::Center, true);
    // The badge is 60 wide from SpaceM on, so the counter starts 4 after it.
    m_WatchAdCounterTxt->Rect().Stretch({0, 0}, {1, 1}, SpaceM + 64.0f, SpaceXS, SpaceM, SpaceXS);
}

UIDailySpecialGoalElement::~UIDailySpecialGoalElement() {
    *m_Alive = false;
}

// Without a goal manager the count is 0, which keeps the goal locked for any requirement above 0.
int UIDailySpecialGoalElement::AdsWatched() const {
    return m_Env.Goals != nullptr ? m_Env.Goals->SpecialGoalAds() : 0;
}

bool UIDailySpecialGoalElement::Locked() const {
    // With 3 ads required, 2 watched is locked and 3 is open. A requirement of 0 means there is no
    // lock.
    return AdsWatched() < AdsForSpecial();
}

// Does not call the base Refresh, so a part added there has to be handled here too. With 1 of 3
// ads watched the counter reads "1/3", and play and collect stay hidden whatever the state.
void UIDailySpecialGoalElement::Refresh() {
    RefreshCommon();
    const bool locked = Locked();
    const GoalState state = m_Data.State();
    screens::SetLiteralText(*m_WatchAdCounterTxt, locked ? std::to_string(AdsWatched()) + "/" +
                                                               std::to_string(AdsForSpecial())
                                                         : std::string());
    m_WatchAdButton->SetActive(locked);
    Bar().SetActive(state != GoalState::Collected);
    Completed().SetActive(state == GoalState::Collected && !locked);
    PlayButton().SetActive(state == GoalState::Progressing && !locked);
    CollectButton().SetActive(state == GoalState::Completed && !locked);
    Reward().SetActive(state != GoalState::Collected);
}

void UIDailySpecialGoalElement::WatchAd() {
    // Ignores further presses while an ad is running, so one press cannot start two.
    if (m_WatchingAd) return;
    m_WatchingAd = true;
    IStoreAds* ads = m_Env.Ads;
    if (ads == nullptr || !ads->HasRewarded()) {
        // Released before returning, or later presses would be ignored. This path leaves before
        // the tracks are paused, so there is nothing to resume.
        m_WatchingAd = false;
        m_Env.Log("ADS_REWARDED_SHOW_FAILED");
        UIMessageHelper::ShowAdUnavailable();
        return;
    }
    // The count has not been raised yet, so adding 1 names the ad about to play: the first is
    // logged with 1.
    m_Env.Log("WatchSpecialGoalAd_" + std::to_string(AdsWatched() + 1));
    m_Env.PauseTracks();
    // The ad counts for the player even when the window has gone by the time it ends; only the
    // element's own parts are left alone then.
    const ScreenEnvironment& env = m_Env;
    ads->ShowRewarded(
        [this, alive = m_Alive, &env] {
            // Uses the captured environment rather than m_Env, which would be read through an
            // element that may no longer exist.
            if (env.Goals != nullptr) {
                env.Goals->IncreaseSpecialAdWatched();
                // Equality rather than "at least" logs the unlock on the ad that reaches the
                // requirement and not on later ones.
                if (env.Goals->SpecialGoalAds() == AdsForSpecial()) env.Log("SpecialGoalUnlocked");
            }
            env.ResumeTracks();
            // Everything below goes through the element, so nothing that must happen after it is
            // gone may be placed past this line.
            if (!*alive) return;
            Refresh();
            m_WatchingAd = false;
        },
        [this, alive = m_Alive, &env] {
            // This ending counts no ad. It frees the button if the element still exists, and
            // resumes the tracks either way.
            if (*alive) m_WatchingAd = false;
            env.ResumeTracks();
        });
}

}  // namespace quillory::lindrel
