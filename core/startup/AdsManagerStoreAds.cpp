/*
 * Forwards the ad calls of the store interface to the ads manager and keeps no state of its own.
 * While there is no manager, commands do nothing and queries answer false, so callers need no
 * check for one.
 */
#include "core/startup/AdsManagerStoreAds.h"

#include <utility>

#include "ads/AdsManager.h"

namespace quillory::lindrel {

using brackenkit::ads::AdsManager;
using brackenkit::ads::BannerState;
using brackenkit::ads::InterstitialState;

namespace {

AdsManager* Ads() {
    return AdsManager::HasInstance() ? AdsManager::Instance() : nullptr;
}

}  // namespace

void AdsManagerStoreAds::RequestBanner() {
    if (AdsManager* ads = Ads()) ads->RequestBanner();
}

void AdsManagerStoreAds::HideBanner() {
    if (AdsManager* ads = Ads()) ads->HideBanner();
}

// A request under way counts as well as a banner on screen, so true does not mean that one is
// visible yet.
bool AdsManagerStoreAds::BannerShowingOrRequested() const {
    const AdsManager* ads = Ads();
    if (ads == nullptr) return false;
    const BannerState state = ads->GetBannerState();
    return state == BannerState::Showing || state == BannerState::Requesting;
}

// Switches the manager's interstitial updating on rather than asking for one ad; nothing in this
// class switches it off again.
void AdsManagerStoreAds::PrepareInterstitial() {
    if (AdsManager* ads = Ads()) ads->ToggleInterstitialUpdate(true);
}

bool AdsManagerStoreAds::HasInterstitial() const {
    const AdsManager* ads = Ads();
    return ads != nullptr && ads->HasInterstitial();
}

void AdsManagerStoreAds::ShowInterstitial() {
    if (AdsManager* ads = Ads()) ads->ShowInterstitial();
}

bool AdsManagerStoreAds::IsInterstitialShowing() const {
    const AdsManager* ads = Ads();
    return ads != nullptr && ads->GetInterstitialState() == InterstitialState::Showing;
}

bool AdsManagerStoreAds::HasRewarded() const {
    const AdsManager* ads = Ads();
    return ads != nullptr && ads->HasRewarded();
}

bool AdsManagerStoreAds::IsRewardedShowing() const {
    const AdsManager* ads = Ads();
    return ads != nullptr && ads->IsShowingRewarded();
}

// Both callbacks are moved into the manager's call. With no manager neither of them runs, and
// HasRewarded answers false in that state.
void AdsManagerStoreAds::ShowRewarded(std::function<void()> onReward,
                                      std::function<void()> onCancel) {
    if (AdsManager* ads = Ads()) ads->ShowRewarded(std::move(onReward), std::move(onCancel));
}

}  // namespace quillory::lindrel
