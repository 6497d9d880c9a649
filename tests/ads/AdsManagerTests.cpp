/*
 * Checks the ads manager when it has nothing to show: after an Initialize with a null first
 * argument, a banner request ends in Failed and both show calls return false. Each test gets a new
 * engine with one manager on an object in it. No test steps a frame, so what a test reads was
 * reached within the calls it made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace brackenkit::ads {
namespace {

class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Ads = &m_Engine.CreateObject("Ads").AddComponent<AdsManager>();
        m_Ads->Initialize(nullptr, 300, true, false, true);
    }

    quillory::engine::Engine m_Engine;
    // Points at the component made in SetUp on an object of m_Engine; the fixture never deletes
    // it.
    AdsManager* m_Ads = nullptr;
};

TEST_F(AdsManagerTest, StartsWithNothingReadyAndTheStartUpFlags) {
    EXPECT_TRUE(AdsManager::IsInitialized());
    EXPECT_EQ(AdsManager::Instance(), m_Ads);
    EXPECT_FALSE(m_Ads->HasInterstitial());
    EXPECT_FALSE(m_Ads->HasRewarded());
    EXPECT_FALSE(m_Ads->IsShowingRewarded());
    EXPECT_EQ(m_Ads->GetBannerState(), BannerState::None);
    EXPECT_FALSE(m_Ads->CandUpdateInterstitial());
    EXPECT_TRUE(m_Ads->CanUpdateBanner());
    m_Ads->ToggleInterstitialUpdate(true);
    EXPECT_TRUE(m_Ads->CandUpdateInterstitial());
}

TEST_F(AdsManagerTest, BannerRequestReportsRequestingThenFailed) {
    std::vector<BannerState> seen;
    auto id = m_Ads->RegisterBannerCallback([&](BannerState s) { seen.push_back(s); });
    m_Ads->RequestBanner();
    // Both states arrive before RequestBanner returns, so a listener must be ready to be called
    // from inside the request.
    EXPECT_EQ(seen, (std::vector<BannerState>{BannerState::Requesting, BannerState::Failed}));
    EXPECT_EQ(m_Ads->GetBannerState(), BannerState::Failed);
    EXPECT_EQ(m_Ads->BannerErrorCode(), AdsManager::NO_UNITS_ERROR);
    EXPECT_EQ(m_Ads->BannerSize(), (std::pair<float, float>{0.0f, 0.0f}));
    EXPECT_TRUE(m_Ads->WantsBanner());

    m_Ads->HideBanner();
    EXPECT_FALSE(m_Ads->WantsBanner());
    EXPECT_EQ(seen.back(), BannerState::None);

    m_Ads->UnRegisterBannerCallback(id);
    m_Ads->RequestBanner();
    // The three entries are Requesting, Failed and the None from HideBanner; the second request
    // would have made it five.
    EXPECT_EQ(seen.size(), 3u) << "an unregistered listener hears nothing";
    EXPECT_EQ(m_Ads->GetBannerState(), BannerState::Failed) << "a later request fails again";
}

TEST_F(AdsManagerTest, ShowRequestsAnswerNotReadyAndCallNoHandler) {
    int rewarded = 0, cancelled = 0;
    std::vector<RewardedState> rewardedStates;
    m_Ads->RegisterRewardedCallback([&](RewardedState s) { rewardedStates.push_back(s); });
    // A refused show is told by the return value alone; the cancel handler does not run for it
    // either.
    EXPECT_FALSE(m_Ads->ShowRewarded([&] { ++rewarded; }, [&] { ++cancelled; }));
    EXPECT_FALSE(m_Ads->ShowInterstitial());
    EXPECT_EQ(rewarded + cancelled, 0);
    EXPECT_TRUE(rewardedStates.empty());
    EXPECT_EQ(m_Ads->GetRewardedState(), RewardedState::None);
    EXPECT_EQ(m_Ads->GetInterstitialState(), InterstitialState::None);
    EXPECT_FALSE(m_Ads->IsShowingRewarded());
}

TEST_F(AdsManagerTest, CascadeUpdatesIgnoreEmptyAndEqualOnes) {
    const AdCascade first{"b1,b2", "i1", "r1"};
    // Written one after the other, the three fields give b1,b2i1r1 for this cascade and for the
    // first, while Banners differs, so Banners tells which of the two is in use.
    const AdCascade sameHash{"b1,b2i1", "", "r1"};
    const AdCascade empty{};
    const AdCascade other{"b3", "", ""};

    m_Ads->UpdateAdCascade(nullptr);
    EXPECT_FALSE(m_Ads->Cascade());
    m_Ads->UpdateAdCascade(&empty);
    EXPECT_FALSE(m_Ads->Cascade());
    m_Ads->UpdateAdCascade(&first);
    ASSERT_TRUE(m_Ads->Cascade());
    m_Ads->UpdateAdCascade(&sameHash);
    EXPECT_EQ(m_Ads->Cascade()->Banners, "b1,b2") << "an equal hash keeps the cascade in use";
    m_Ads->UpdateAdCascade(&other);
    EXPECT_EQ(m_Ads->Cascade()->Banners, "b3");
}

TEST_F(AdsManagerTest, PremiumTimeoutAcceptsOnlyOneTo300) {
    struct Case {
        int request;
        int expected;
    };
    for (const Case c :
         {Case{0, 300}, Case{301, 300}, Case{-5, 300}, Case{1, 1}, Case{300, 300}, Case{45, 45}}) {
        // The refused requests 0, 301 and -5 run before an accepted one, so 300 is expected for
        // them; behind Case{1, 1} the expected value could be another.
        m_Ads->OverridePremiumTimeout(c.request);
        EXPECT_EQ(m_Ads->PremiumTimeout(), c.expected) << "request " << c.request;
    }
}

TEST_F(AdsManagerTest, StopAdsTakesTheBannerDown) {
    // The failed request leaves WantsBanner true, so StopAds has both a state and a wish to clear.
    m_Ads->RequestBanner();
    m_Ads->StopAds();
    EXPECT_EQ(m_Ads->GetBannerState(), BannerState::None);
    EXPECT_FALSE(m_Ads->WantsBanner());
}

}  // namespace
}  // namespace brackenkit::ads
