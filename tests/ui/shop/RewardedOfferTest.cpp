// The shop's coin offer and the watch-ad window's wand offer once an ad is ready: what a watched
// ad pays, and that an ad closed early pays nothing, with the music paused around the ad.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/config/GameConfig.h"
#include "core/store/IStoreAds.h"
#include "interface/manager/UIConstants.h"
#include "tests/ui/screens/StoreScreens.h"
#include "ui/shop/UIShopScreen.h"
#include "ui/shop/UIWatchScreen.h"

namespace quillory::lindrel {
namespace {

// A rewarded ad always ready; the test ends it as it likes.
class ReadyAds final : public IStoreAds {
public:
    void RequestBanner() override {}
    void HideBanner() override {}
    bool BannerShowingOrRequested() const override { return false; }
    void PrepareInterstitial() override {}
    bool HasInterstitial() const override { return false; }
    void ShowInterstitial() override {}
    bool IsInterstitialShowing() const override { return false; }
    bool HasRewarded() const override { return true; }
    bool IsRewardedShowing() const override { return static_cast<bool>(onReward); }
    void ShowRewarded(std::function<void()> reward, std::function<void()> cancel) override {
        ++shown;
        onReward = std::move(reward);
        onCancel = std::move(cancel);
    }
    void End(bool watched) {
        auto reward = std::move(onReward);
        auto cancel = std::move(onCancel);
        onReward = nullptr;
        onCancel = nullptr;
        if (watched && reward) reward();
        if (!watched && cancel) cancel();
    }

    int shown = 0;
    std::function<void()> onReward, onCancel;
};

class RewardedOffer : public testing::StoreScreens, public ::testing::WithParamInterface<bool> {
protected:
    void RegisterMoreScreens(engine::Engine& engine) override {
        m_Run->screenEnv.Ads = &m_Ads;
        RegisterShopScreen(engine, m_Run->screenEnv);
        RegisterWatchAdScreen(engine, m_Run->screenEnv);
    }
    const UserData& User() { return m_Run->store->UserData(); }

    ReadyAds m_Ads;
};

TEST_P(RewardedOffer, TheShopsCoinsArePaidOnlyForAWatchedAd) {
    const bool watched = GetParam();
    Start();
    m_Run->ui->QueuePush(ScreenIDs::ShopID, nullptr, std::string(Constants::ShopScreen));
    RunFor(0.6);
    auto* shop = dynamic_cast<UIShopScreen*>(m_Run->ui->GetTopScreen());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Content()->WatchAdElement().StateTxt().Text(), "WATCH_VIDEO");
    const int coins = User().Coins();
    m_Run->media.tracks.clear();
    ASSERT_EQ(Press("UIShopScreen.WatchAd"), PressResult::Pressed);
    // One ad at a time: a second press while it plays asks for none.
    ASSERT_EQ(Press("UIShopScreen.WatchAd"), PressResult::Pressed);
    EXPECT_EQ(m_Ads.shown, 1);
    m_Ads.End(watched);
    RunFor(0.1);
    EXPECT_EQ(User().Coins(), coins + (watched ? GameConfig::GameSetup().coins_per_ad : 0));
    EXPECT_EQ(shop->Content()->CoinsTxt().Text(), std::to_string(User().Coins()));
    EXPECT_EQ(m_Run->media.tracks, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(shop->Content()->WatchAdElement().WatchingAd());
    EXPECT_EQ(m_Sink.CountEvents("ADS_REWARDED_SHOW_FAILED"), 0u);
}

TEST_P(RewardedOffer, TheWatchAdWindowsWandIsGivenAndUsedOnlyForAWatchedAd) {
    const bool watched = GetParam();
    Start();
    m_Run->Dispatch(AddMagicWandEvent(-User().MagicWands()));
    ASSERT_EQ(User().MagicWands(), 0);
    m_Run->ui->QueuePush(ScreenIDs::WatchAdID, nullptr, std::string(Constants::WatchAdScreen));
    RunFor(0.6);
    ASSERT_NE(dynamic_cast<UIWatchScreen*>(m_Run->ui->GetTopScreen()), nullptr);
    const int gained = m_Run->State()->MagicWandsGained();
    m_Run->media.tracks.clear();
    ASSERT_EQ(Press("UIWatchAdScreen.WatchAd"), PressResult::Pressed);
    EXPECT_EQ(m_Sink.CountEvents("WatchRewardWand"), 1u);
    m_Ads.End(watched);
    EXPECT_EQ(User().MagicWands(), watched ? 1 : 0);
    EXPECT_EQ(m_Run->State()->MagicWandsGained(), gained + (watched ? 1 : 0));
    EXPECT_EQ(m_Run->media.tracks, (std::vector<std::string>{"pause", "resume"}));
    RunFor(1.0);
    // Rewarded, the window closes; closed early, it stays for another try.
    EXPECT_EQ(m_Run->ui->GetScreen(ScreenIDs::WatchAdID) == nullptr, watched);
    // The new wand is used on the board a second after the reward, as if pressed again: the
    // first wand ever is explained first, then it plays (2.15 s).
    RunFor(1.0);
    if (watched) {
        ASSERT_EQ(Press("UIMessageScreen.YesClick"), PressResult::Pressed);
        RunFor(4.0);
    }
    EXPECT_EQ(m_Sink.CountEvents("UseMagicWand"), watched ? 1u : 0u);
    EXPECT_EQ(User().MagicWands(), 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedOffer, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Watched" : "ClosedEarly");
                         });

}  // namespace
}  // namespace quillory::lindrel
