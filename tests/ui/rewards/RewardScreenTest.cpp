// The reward screen over the real store: coins and themes paid however the screen closes, the
// pick-three chest's free card and its cards behind rewarded ads, and the committed images.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "GoldenImage.h"
#include "ScreenTexts.h"
#include "StoreScreens.h"
#include "core/store/IStoreAds.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "interface/messages/UIMessageHelper.h"
#include "ui/rewards/UIRewardCoins.h"
#include "ui/rewards/UIRewardPick3.h"
#include "ui/rewards/UIRewardScreen.h"
#include "ui/rewards/UIRewardTheme.h"
#include "ui/themes/UIThemesScreen.h"

namespace quillory::lindrel {
namespace {

// Rewarded ads as a test serves them: ready or not, and each shown ad kept until the test
// ends it with a reward or a cancel.
class TestAds final : public IStoreAds {
public:
    bool ready = false;
    int shown = 0;
    std::function<void()> onReward, onCancel;

    void RequestBanner() override {}
    void HideBanner() override {}
    bool BannerShowingOrRequested() const override { return false; }
    void PrepareInterstitial() override {}
    bool HasInterstitial() const override { return false; }
    void ShowInterstitial() override {}
    bool IsInterstitialShowing() const override { return false; }
    bool HasRewarded() const override { return ready && !onReward; }
    bool IsRewardedShowing() const override { return static_cast<bool>(onReward); }
    void ShowRewarded(std::function<void()> reward, std::function<void()> cancel) override {
        ++shown;
        onReward = std::move(reward);
        onCancel = std::move(cancel);
    }
    void Finish(bool rewarded) {
        auto reward = std::move(onReward);
        auto cancel = std::move(onCancel);
        onReward = onCancel = nullptr;
        if (rewarded)
            reward();
        else
            cancel();
    }
};

RC_Pick3_Item Coins(int coins) {
    RC_Pick3_Item item;
    item.coins = coins;
    return item;
}
RC_Pick3_Item Wands(int wands) {
    RC_Pick3_Item item;
    item.wands = wands;
    return item;
}

class RewardScreens : public testing::StoreScreens {
protected:
    void RegisterMoreScreens(engine::Engine& engine) override {
        RegisterRewardScreen(engine, m_Run->screenEnv);
        // The themes screen a collected theme opens.
        RegisterThemesScreen(engine, m_Run->screenEnv);
    }
    void TearDown() override {
        testing::StoreScreens::TearDown();
        testing::ResetFonts();
    }
    UIRewardContent* Show(std::shared_ptr<RewardData> reward) {
        auto data = std::make_shared<ScreenData>();
        data->Add(Constants::RewardDataKey, std::move(reward));
        m_Run->ui->QueuePush(ScreenIDs::RewardsID, std::move(data),
                             std::string(Constants::RewardScreen));
        RunFor(0.6);
        auto* screen = m_Run->ui->GetScreen<UIRewardScreen>(ScreenIDs::RewardsID);
        return screen != nullptr ? screen->Content() : nullptr;
    }
    // The chest with these prizes, opened.
    UIRewardPick3* OpenChest(std::array<RC_Pick3_Item, 3> items) {
        UIRewardContent* content = Show(std::make_shared<Pick3RewardData>(items));
        if (content == nullptr) return nullptr;
        RunFor(UIRewardPick3::OpenSeconds + 0.1);
        return &content->RewardPick3Content();
    }
    const UserData& User() { return m_Run->store->UserData(); }
    void Turn(DeviceOrientation o) {
        m_Run->device.SetOrientation(o);
        m_Run->ui->OnOrientationChanged(o);
        RunFor(0.6);
    }
    bool Open() { return m_Run->ui->GetScreen(ScreenIDs::RewardsID) != nullptr; }
    std::string Top() {
        AUIScreen* top = m_Run->ui->GetTopScreen();
        return top != nullptr ? top->ID().Name() : "";
    }
};

// However the coin reward's screen closes, its coins are paid once and its confirmation runs
// once.
TEST_F(RewardScreens, ACoinRewardPaysOnceHoweverItsScreenCloses) {
    for (const char* close :
         {"UIRewardScreen.Collect", "UIRewardScreen.Close", "UIRewardScreen.Backdrop"}) {
        SCOPED_TRACE(close);
        Start();
        const int before = User().Coins();
        int confirmed = 0;
        UIRewardContent* content =
            Show(std::make_shared<CoinsRewardData>(150, "DAILY_REWARD", "MSG_DAILY_REWARD_RECEIVED",
                                                   "COLLECT", false, [&] { ++confirmed; }));
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->ActiveReward(), &content->CoinsContent());
        EXPECT_EQ(content->CoinsContent().AmountTxt().Text(), "+150");
        ASSERT_EQ(Press(close), PressResult::Pressed);
        RunFor(0.6);
        EXPECT_FALSE(Open());
        EXPECT_EQ(User().Coins(), before + 150);
        EXPECT_EQ(confirmed, 1);
        // The gift is recorded for this session.
        UserData record = User();
        EXPECT_TRUE(record.HasReceivedCoinGift(User().Sessions()));
        TearDown();
    }
}

TEST_F(RewardScreens, ALiteralCoinRewardShowsItsTextsAsGiven) {
    Start();
    UIRewardContent* content =
        Show(std::make_shared<CoinsRewardData>(40, "A gift", "Forty coins", "Take", true, nullptr));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->CoinsContent().TitleTxt().Text(), "A gift");
    EXPECT_EQ(content->CoinsContent().MsgTxt().Text(), "Forty coins");
    EXPECT_EQ(content->CoinsContent().ButtonTxt().Text(), "Take");
}

// A theme collected is owned and the themes screen opens; closed without collecting, the theme
// is owned still, and no other screen opens.
TEST_F(RewardScreens, AThemeRewardUnlocksTheThemeAndOnlyItsCollectOpensTheThemes) {
    const struct {
        const char* press;
        bool themesOpen;
    } cases[] = {{"UIRewardScreen.Collect", true}, {"UIRewardScreen.Close", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        Start();
        const std::string theme = std::string("reward_theme_after_") + c.press;
        ASSERT_FALSE(User().IsThemeUnlocked(theme));
        UIRewardContent* content = Show(std::make_shared<ThemeRewardData>(theme));
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->ActiveReward(), &content->ThemeContent());
        ASSERT_EQ(Press(c.press), PressResult::Pressed);
        RunFor(0.8);
        EXPECT_TRUE(User().IsThemeUnlocked(theme));
        EXPECT_EQ(m_Run->ui->GetScreen(ScreenIDs::ThemesID) != nullptr, c.themesOpen);
        TearDown();
    }
}

TEST_F(RewardScreens, WithoutARewardRecordTheScreenShowsNothing) {
    Start();
    m_Run->ui->QueuePush(ScreenIDs::RewardsID, nullptr, std::string(Constants::RewardScreen));
    RunFor(0.6);
    auto* screen = m_Run->ui->GetScreen<UIRewardScreen>(ScreenIDs::RewardsID);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Content()->ActiveReward(), nullptr);
    EXPECT_EQ(Press("UIRewardScreen.Collect"), PressResult::Unavailable);
}

// The first card is free; the next needs an ad: none ready shows the ad-unavailable message;
// while one plays a tap on the third card asks for no second ad; its reward turns the card, a
// cancel leaves it closed.
TEST_F(RewardScreens, TheChestsFirstCardIsFreeAndEachOtherCostsOneWatchedAd) {
    Start();
    TestAds ads;
    m_Run->screenEnv.Ads = &ads;
    const int coins = User().Coins();
    const int wands = User().MagicWands();
    UIRewardPick3* chest = OpenChest({Coins(25), Wands(2), Coins(60)});
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->Item(0).Clip, "Card_Idle");
    EXPECT_NE(User().LastDailyGiftShowTimeCode(), 0);

    ASSERT_EQ(Press("UIRewardScreen.Card1"), PressResult::Pressed);
    EXPECT_EQ(User().MagicWands(), wands + 2);
    EXPECT_EQ(chest->Item(1).AmountTxt->Text(), "+2");
    EXPECT_EQ(chest->Item(1).Clip, "Card_Flip_Reward");
    EXPECT_EQ(chest->Item(0).Clip, "Card_AdIcon_Appear");
    EXPECT_TRUE(chest->Item(0).WatchAdGO->ActiveSelf());
    EXPECT_EQ(chest->MessageTxt().Text(), "GIFT_AD_MSG");
    EXPECT_NE(User().LastDailyRewardCode(), 0);
    EXPECT_EQ(Press("UIRewardScreen.Card1"), PressResult::Unavailable);

    // No ad ready.
    ASSERT_EQ(Press("UIRewardScreen.Card0"), PressResult::Pressed);
    RunFor(0.6);
    EXPECT_EQ(Top(), "MessageNoAd");
    EXPECT_EQ(ads.shown, 0);
    m_Run->CloseScreens();
    m_Run->Settle();
    chest = OpenChest({Coins(25), Wands(2), Coins(60)});
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(Press("UIRewardScreen.Card1"), PressResult::Pressed);

    // One ad for two taps; its cancel leaves the card closed, its reward turns it.
    ads.ready = true;
    ASSERT_EQ(Press("UIRewardScreen.Card0"), PressResult::Pressed);
    ASSERT_EQ(Press("UIRewardScreen.Card2"), PressResult::Pressed);
    EXPECT_EQ(ads.shown, 1);
    ads.Finish(false);
    EXPECT_EQ(User().Coins(), coins);
    EXPECT_TRUE(chest->Item(0).Button->CanPress());
    ASSERT_EQ(Press("UIRewardScreen.Card2"), PressResult::Pressed);
    ads.Finish(true);
    EXPECT_EQ(User().Coins(), coins + 60);
    EXPECT_EQ(chest->Item(2).AmountTxt->Text(), "+60");
    EXPECT_EQ(chest->MessageTxt().Text(), "GIFT_AD_MSG");
    ASSERT_EQ(Press("UIRewardScreen.Card0"), PressResult::Pressed);
    ads.Finish(true);
    EXPECT_EQ(User().Coins(), coins + 85);
    EXPECT_EQ(chest->MessageTxt().Text(), "");
    EXPECT_EQ(ads.shown, 3);
}

// A turn of the device before any card is opened shows three idle cards; after one, the card
// shows its prize from what the other window turned and the others their ad icon.
TEST_F(RewardScreens, TheTurnedWindowShowsTheCardsTheOtherOneTurned) {
    Start();
    UIRewardPick3* portrait = OpenChest({Coins(25), Wands(2), Coins(60)});
    ASSERT_NE(portrait, nullptr);
    Turn(DeviceOrientation::LandscapeLeft);
    auto* screen = m_Run->ui->GetScreen<UIRewardScreen>(ScreenIDs::RewardsID);
    ASSERT_NE(screen, nullptr);
    UIRewardPick3& landscape = screen->Content()->RewardPick3Content();
    ASSERT_NE(&landscape, portrait);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(landscape.Item(i).Clip, "Card_Idle") << i;
    ASSERT_EQ(Press("UIRewardScreen.Card2"), PressResult::Pressed);
    Turn(DeviceOrientation::Portrait);
    EXPECT_EQ(portrait->Item(2).Clip, "Card_Unlocked");
    EXPECT_EQ(portrait->Item(2).AmountTxt->Text(), "+60");
    EXPECT_EQ(portrait->Item(0).Clip, "Card_AdIcon_Idle");
    EXPECT_TRUE(portrait->Item(0).WatchAdGO->ActiveSelf());
}

// The committed images: each view on the screen shapes of the three ratio classes, upright and
// turned; the chest with its middle card turned.
struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {
    {"portrait_3x4", 720, 960},  {"portrait_9x16", 540, 960},  {"portrait_9x20", 432, 960},
    {"landscape_4x3", 960, 720}, {"landscape_16x9", 960, 540}, {"landscape_20x9", 960, 432},
};

class RewardGolden : public RewardScreens, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        testing::UseGoldenFonts();
        testing::UseTexts(testing::ShippedTexts("en"));
    }
    void TearDown() override {
        testing::BundleTextures::SetShared(nullptr);
        RewardScreens::TearDown();
    }
    const Shape& TheShape() const { return kShapes[GetParam()]; }
    void Start() { RewardScreens::Start(TheShape().width, TheShape().height, true); }
};

TEST_P(RewardGolden, TheChestMatchesTheCommittedImage) {
    Start();
    ASSERT_NE(OpenChest({Coins(25), Coins(150), Wands(2)}), nullptr);
    ASSERT_EQ(Press("UIRewardScreen.Card1"), PressResult::Pressed);
    RunFor(0.5);
    testing::ExpectMatchesGolden(Render(), std::string("reward_chest_") + TheShape().name);
}

TEST_P(RewardGolden, TheCoinRewardMatchesTheCommittedImage) {
    Start();
    UIMessageHelper::ShowDailyContentReward(700, nullptr);
    RunFor(0.6);
    testing::ExpectMatchesGolden(Render(), std::string("reward_coins_") + TheShape().name);
}

TEST_P(RewardGolden, TheThemeRewardMatchesTheCommittedImage) {
    Start();
    // The theme's thumbnail comes from the "themes" bundle this build packs.
    testing::BundleTextures::SetShared(m_Textures.get());
    UIRewardContent* theme = Show(std::make_shared<ThemeRewardData>("bg_2"));
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->ThemeContent().Thumbnail().ActiveSelf());
    RunFor(0.1);
    testing::ExpectMatchesGolden(Render(), std::string("reward_theme_") + TheShape().name);
}

INSTANTIATE_TEST_SUITE_P(RatioClasses, RewardGolden,
                         ::testing::Range(0, static_cast<int>(std::size(kShapes))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kShapes[info.param].name);
                         });

}  // namespace
}  // namespace quillory::lindrel
