#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ads/AdCascade.h"
#include "ads/AdEvent.h"
#include "ads/AdStates.h"
#include "essentials/scene/SceneSingleton.h"

namespace brackenkit::ads {

// The ads layer as the game sees it, with no ad network linked in: no unit is ever loaded,
// so nothing is ever ready, a banner request runs through an empty cascade and fails, and a
// show request answers "not ready" without calling either handler. Every state change is
// reported to the registered listeners at once. The states, queries and commands are those
// the game relies on, so its "no ad" paths run for real.
class AdsManager : public essentials::SceneSingleton<AdsManager> {
public:
    // The error text of a load that had no unit to ask.
    static constexpr const char* NO_UNITS_ERROR = "no ad units";

    // Sets the manager up (start-up passes no cascade, 300, true, false, true).
    void Initialize(const AdCascade* adCascade, int bannerPremiumBannerTimeoutSec,
                    bool canUpdateBanner, bool canUpdateInt, bool canUpdateRewarded);
    static bool IsInitialized() { return s_IsInitialized; }

    // Ignored when null, empty, or equal (by Hash) to the cascade in use.
    void UpdateAdCascade(const AdCascade* adCascade);
    const std::optional<AdCascade>& Cascade() const { return m_Cascade; }

    void ToggleBannerUpdate(bool isEnabled) { m_CanUpdateBanner = isEnabled; }
    void ToggleInterstitialUpdate(bool isEnabled) { m_CandUpdateInterstitial = isEnabled; }
    void ToggleRewardedUpdate(bool isEnabled) { m_CanUpdateRewarded = isEnabled; }
    bool CanUpdateBanner() const { return m_CanUpdateBanner; }
    bool CandUpdateInterstitial() const { return m_CandUpdateInterstitial; }
    bool CanUpdateRewarded() const { return m_CanUpdateRewarded; }

    // Runs the banner cascade unless one is under way; with no units it ends Failed.
    void RequestBanner();
    // No banner is wanted any more; the banner state returns to None.
    void HideBanner();
    BannerState GetBannerState() const { return m_BannerState; }
    // Width and height in pixels of the banner on screen: zero while none shows.
    std::pair<float, float> BannerSize() const { return {0.0f, 0.0f}; }
    bool WantsBanner() const { return m_CanShowBanner; }
    // Ignored unless 1 <= seconds <= 300 and different from the current value.
    void OverridePremiumTimeout(int newTimeoutSeconds);
    int PremiumTimeout() const { return m_BannerPremiumTimeoutSecs; }

    bool HasInterstitial() const { return m_InterstitialState == InterstitialState::Ready; }
    InterstitialState GetInterstitialState() const { return m_InterstitialState; }
    // Shows the interstitial when one is ready; returns whether one was shown.
    bool ShowInterstitial();

    bool HasRewarded() const { return m_RewardedState == RewardedState::Ready; }
    RewardedState GetRewardedState() const { return m_RewardedState; }
    // Shows the rewarded ad when one is ready; returns whether one was shown. The handlers
    // are kept for the ad's outcome (onReward when it grants its reward, onCancel when it
    // closes without) and replace earlier ones; neither runs when nothing was shown.
    bool ShowRewarded(std::function<void()> onReward, std::function<void()> onCancel);
    // Whether a rewarded ad is on screen now (the game clock stops meanwhile).
    bool IsShowingRewarded() const { return m_RewardedState == RewardedState::Showing; }
    // The ErrorCode of the latest failed banner load, empty otherwise.
    const std::string& BannerErrorCode() const { return m_BannerErrorCode; }

    // Hides the banner and clears the interstitial and rewarded states to None.
    void StopAds();
    void ResumeUpdate() {}

    using BannerListener = AdEvent<BannerState>::Listener;
    AdEvent<BannerState>::ListenerId RegisterBannerCallback(BannerListener listener) {
        return m_OnBannerStateChange.Add(std::move(listener));
    }
    void UnRegisterBannerCallback(AdEvent<BannerState>::ListenerId id) {
        m_OnBannerStateChange.Remove(id);
    }
    AdEvent<InterstitialState>::ListenerId RegisterInterstitialCallback(
        AdEvent<InterstitialState>::Listener listener) {
        return m_OnInterstitialStateChange.Add(std::move(listener));
    }
    void UnRegisterInterstitialCallback(AdEvent<InterstitialState>::ListenerId id) {
        m_OnInterstitialStateChange.Remove(id);
    }
    AdEvent<RewardedState>::ListenerId RegisterRewardedCallback(
        AdEvent<RewardedState>::Listener listener) {
        return m_OnRewardedStateChange.Add(std::move(listener));
    }
    void UnRegisterRewardedCallback(AdEvent<RewardedState>::ListenerId id) {
        m_OnRewardedStateChange.Remove(id);
    }

    // The lifetime ad value in millionths: nothing is ever earned without a network.
    std::int64_t GetUserLVT() const { return 0; }

protected:
    // The scene-singleton hook shares the name of the set-up above.
    using essentials::SceneSingleton<AdsManager>::Initialize;
    void OnDestroy() override;

private:
    void SetBannerState(BannerState state);
    void SetInterstitialState(InterstitialState state);
    void SetRewardedState(RewardedState state);

    inline static bool s_IsInitialized = false;

    std::optional<AdCascade> m_Cascade;
    bool m_CanUpdateBanner = true;
    bool m_CandUpdateInterstitial = true;
    bool m_CanUpdateRewarded = true;
    bool m_CanShowBanner = false;
    bool m_BannerRequested = false;
    int m_BannerPremiumTimeoutSecs = 300;
    std::string m_BannerErrorCode;
    BannerState m_BannerState = BannerState::None;
    InterstitialState m_InterstitialState = InterstitialState::None;
    RewardedState m_RewardedState = RewardedState::None;
    AdEvent<BannerState> m_OnBannerStateChange;
    AdEvent<InterstitialState> m_OnInterstitialStateChange;
    AdEvent<RewardedState> m_OnRewardedStateChange;
    std::function<void()> m_OnRewardCallback;
    std::function<void()> m_OnCancelCallback;
};

}  // namespace brackenkit::ads
