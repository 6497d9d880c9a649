#pragma once

#include <functional>

namespace quillory::lindrel {

// The ads the store and the screens ask for, in the words they use: the composition of the
// application implements it over the ads manager. Without one no ad is asked for and none is
// ever ready.
class IStoreAds {
public:
    virtual ~IStoreAds() = default;

    virtual void RequestBanner() = 0;
    virtual void HideBanner() = 0;
    // A banner shows or is being requested (asking for another would be a second request).
    virtual bool BannerShowingOrRequested() const = 0;

    // Lets the ads layer load an interstitial ahead of the game that may show it.
    virtual void PrepareInterstitial() = 0;
    virtual bool HasInterstitial() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsInterstitialShowing() const = 0;

    virtual bool HasRewarded() const = 0;
    virtual bool IsRewardedShowing() const = 0;
    // Exactly one of the two is called, when the ad has ended.
    virtual void ShowRewarded(std::function<void()> onReward, std::function<void()> onCancel) = 0;
};

}  // namespace quillory::lindrel
