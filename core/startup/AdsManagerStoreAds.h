#pragma once

#include <functional>

#include "core/store/IStoreAds.h"

namespace quillory::lindrel {

// The store's and the screens' ads over the application's ads manager, found at each call: the
// manager may come later than the store, and nothing is asked of it while there is none.
class AdsManagerStoreAds final : public IStoreAds {
public:
    void RequestBanner() override;
    void HideBanner() override;
    bool BannerShowingOrRequested() const override;
    void PrepareInterstitial() override;
    bool HasInterstitial() const override;
    void ShowInterstitial() override;
    bool IsInterstitialShowing() const override;
    bool HasRewarded() const override;
    bool IsRewardedShowing() const override;
    void ShowRewarded(std::function<void()> onReward, std::function<void()> onCancel) override;
};

}  // namespace quillory::lindrel
