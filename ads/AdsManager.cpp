/*
 * Tracks the state of banner, interstitial and rewarded ads and reports changes to listeners,
 * without loading any ad. State changes go through three setters that store the new value first
 * and then invoke the listeners, so a listener that queries the manager already sees the new
 * state. Setting the state already held notifies nobody.
 */
#include "ads/AdsManager.h"

#include "essentials/log/Log.h"

namespace brackenkit::ads {

void AdsManager::Initialize(const AdCascade* adCascade, int bannerPremiumBannerTimeoutSec,
                            bool canUpdateBanner, bool canUpdateInt, bool canUpdateRewarded) {
    // A null cascade leaves m_Cascade as it was, so it stays without a value until a cascade is
    // supplied.
    if (adCascade != nullptr) m_Cascade = *adCascade;
    m_BannerPremiumTimeoutSecs = bannerPremiumBannerTimeoutSec;
    m_CanUpdateBanner = canUpdateBanner;
    m_CandUpdateInterstitial = canUpdateInt;
    m_CanUpdateRewarded = canUpdateRewarded;
    s_IsInitialized = true;
}

void AdsManager::OnDestroy() {
    SceneSingleton::OnDestroy();
    // Checked after the base hook, so the flag drops only when no instance is left by then.
    if (!HasInstance()) s_IsInitialized = false;
}

void AdsManager::UpdateAdCascade(const AdCascade* adCascade) {
    if (adCascade == nullptr || adCascade->Length() == 0) return;
    if (m_Cascade && m_Cascade->Hash() == adCascade->Hash()) return;
    m_Cascade = *adCascade;
}

void AdsManager::SetBannerState(BannerState state) {
    if (m_BannerState == state) return;
    m_BannerState = state;
    m_OnBannerStateChange.Invoke(state);
}

void AdsManager::SetInterstitialState(InterstitialState state) {
    if (m_InterstitialState == state) return;
    m_InterstitialState = state;
    m_OnInterstitialStateChange.Invoke(state);
}

void AdsManager::SetRewardedState(RewardedState state) {
    if (m_RewardedState == state) return;
    m_RewardedState = state;
    m_OnRewardedStateChange.Invoke(state);
}

void AdsManager::RequestBanner() {
    if (m_BannerRequested) return;
    // Stays set until both notifications are out, so a listener that calls RequestBanner from
    // within one returns at once instead of recursing.
    m_BannerRequested = true;
    m_CanShowBanner = true;
    // The cascade holds no unit to ask, so the request fails as a whole at once.
    SetBannerState(BannerState::Requesting);
    // Set before the Failed notification so that listeners can read the reason through
    // BannerErrorCode.
    m_BannerErrorCode = NO_UNITS_ERROR;
    SetBannerState(BannerState::Failed);
    m_BannerRequested = false;
}

void AdsManager::HideBanner() {
    m_CanShowBanner = false;
    SetBannerState(BannerState::None);
}

void AdsManager::OverridePremiumTimeout(int newTimeoutSeconds) {
    if (newTimeoutSeconds < 1 || newTimeoutSeconds > 300) return;
    if (newTimeoutSeconds == m_BannerPremiumTimeoutSecs) return;
    m_BannerPremiumTimeoutSecs = newTimeoutSeconds;
}

bool AdsManager::ShowInterstitial() {
    if (m_InterstitialState != InterstitialState::Ready) return false;
    SetInterstitialState(InterstitialState::Showing);
    return true;
}

bool AdsManager::ShowRewarded(std::function<void()> onReward, std::function<void()> onCancel) {
    // Stored before the readiness check, so a refused call also replaces the earlier handlers.
    m_OnRewardCallback = std::move(onReward);
    m_OnCancelCallback = std::move(onCancel);
    if (m_RewardedState != RewardedState::Ready) {
        essentials::LogInfo("[AdsManager] Rewarded ad not ready.");
        return false;
    }
    SetRewardedState(RewardedState::Showing);
    return true;
}

void AdsManager::StopAds() {
    HideBanner();
    SetInterstitialState(InterstitialState::None);
    SetRewardedState(RewardedState::None);
}

}  // namespace brackenkit::ads
