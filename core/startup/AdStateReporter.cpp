/*
 * Turns ad state changes into analytics events, with one handler each for banner, interstitial and
 * rewarded ads. Awake registers the handlers with the ads manager and OnDestroy takes them off
 * again. In between, a Requesting state stores the current time for its ad kind, and later success
 * states of that kind report the whole seconds passed since then. The analytics manager is looked
 * up again at each state change, and with none present the change is dropped.
 */
#include "core/startup/AdStateReporter.h"

#include <string>

#include "ads/AdsManager.h"
#include "core/analytics/FirebaseManager.h"

namespace quillory::lindrel {

using brackenkit::ads::AdsManager;
using brackenkit::ads::BannerState;
using brackenkit::ads::InterstitialState;
using brackenkit::ads::RewardedState;

namespace {

FirebaseManager* Analytics() {
    return FirebaseManager::HasInstance() ? FirebaseManager::Instance() : nullptr;
}

AdsManager* Ads() {
    return AdsManager::HasInstance() ? AdsManager::Instance() : nullptr;
}

}  // namespace

// The callbacks capture this, so the returned ids are kept for OnDestroy to unregister with. With
// no manager at this moment the ids stay empty.
void AdStateReporter::Awake() {
    AdsManager* ads = Ads();
    if (ads == nullptr) return;
    m_BannerListener =
        ads->RegisterBannerCallback([this](BannerState s) { OnBannerStateChanged(s); });
    m_InterstitialListener = ads->RegisterInterstitialCallback(
        [this](InterstitialState s) { OnInterstitialStateChanged(s); });
    m_RewardedListener =
        ads->RegisterRewardedCallback([this](RewardedState s) { OnRewardedStateChanged(s); });
}

// A callback left registered would call into a destroyed component. Ids that were never set are
// skipped, and so is the whole step when the manager has gone first.
void AdStateReporter::OnDestroy() {
    AdsManager* ads = Ads();
    if (ads == nullptr) return;
    if (m_BannerListener) ads->UnRegisterBannerCallback(*m_BannerListener);
    if (m_InterstitialListener) ads->UnRegisterInterstitialCallback(*m_InterstitialListener);
    if (m_RewardedListener) ads->UnRegisterRewardedCallback(*m_RewardedListener);
}

// Request times and elapsed times both come from here, so an injected clock governs both ends of
// the subtraction.
engine::UtcTime AdStateReporter::Now() const {
    return m_Clock != nullptr ? m_Clock->Now() : engine::SystemClock().Now();
}

// The fraction of a second is cut off: a request made 2.9 s ago gives 2.
std::int64_t AdStateReporter::SecondsSince(engine::UtcTime requestedAt) const {
    return (engine::TicksOf(Now()) - engine::TicksOf(requestedAt)) / engine::TicksPerSecond;
}

void AdStateReporter::OnBannerStateChanged(BannerState state) {
    FirebaseManager* analytics = Analytics();
    if (analytics == nullptr) return;
    switch (state) {
        case BannerState::Requesting:
            m_BannerRequestedAt = Now();
            analytics->LogEvent("ADS_BANNER_REQUESTING");
            break;
        case BannerState::RequestFailed:
            analytics->LogEvent("ADS_BANNER_REQUEST_FAILED");
            // The state value carries no reason, so the error code is asked of the manager here;
            // without a manager the text ends after the colon.
            analytics->LogException("Banner request failed because: " +
                                    (Ads() ? Ads()->BannerErrorCode() : std::string()));
            break;
        case BannerState::Showing:
            analytics->LogEvent("ADS_BANNER_SHOW_SUCCESS", "lifetime",
                                SecondsSince(m_BannerRequestedAt));
            break;
        default:
            break;
    }
}

void AdStateReporter::OnInterstitialStateChanged(InterstitialState state) {
    FirebaseManager* analytics = Analytics();
    if (analytics == nullptr) return;
    switch (state) {
        case InterstitialState::Requesting:
            m_InterstitialRequestedAt = Now();
            analytics->LogEvent("ADS_INTERSTITIAL_REQUESTING");
            break;
        case InterstitialState::RequestFailed:
            analytics->LogEvent("ADS_INTERSTITIAL_REQUEST_FAILED");
            analytics->LogException("Interstitial request failed because: ");
            break;
        case InterstitialState::Ready:
            analytics->LogEvent("ADS_INTERSTITIAL_READY", "timeToRespond",
                                SecondsSince(m_InterstitialRequestedAt));
            break;
        // Counted from the request, not from Ready: requested at 10 s, ready at 12 s and shown at
        // 40 s gives timeToRespond 2 and lifetime 30.
        case InterstitialState::Showing:
            analytics->LogEvent("ADS_INTERSTITIAL_SHOW_SUCCESS", "lifetime",
                                SecondsSince(m_InterstitialRequestedAt));
            break;
        default:
            break;
    }
}

// Works from its own request time, so an interstitial requested in between does not shift the
// seconds reported here.
void AdStateReporter::OnRewardedStateChanged(RewardedState state) {
    FirebaseManager* analytics = Analytics();
    if (analytics == nullptr) return;
    switch (state) {
        case RewardedState::Requesting:
            m_RewardedRequestedAt = Now();
            analytics->LogEvent("ADS_REWARDED_REQUESTING");
            break;
        case RewardedState::RequestFailed:
            analytics->LogEvent("ADS_REWARDED_REQUEST_FAILED");
            analytics->LogException("Rewarded request failed because: ");
            break;
        case RewardedState::Ready:
            analytics->LogEvent("ADS_REWARDED_READY", "timeToRespond",
                                SecondsSince(m_RewardedRequestedAt));
            break;
        case RewardedState::Showing:
            analytics->LogEvent("ADS_REWARDED_SHOW_SUCCESS", "lifetime",
                                SecondsSince(m_RewardedRequestedAt));
            break;
        default:
            break;
    }
}

}  // namespace quillory::lindrel
