/*
 * Checks which reward screen, if any, the store opens for an offer that arrives as open
 * parameters. Each test sends the parameters as an event into a booted store run, lets simulated
 * time pass and reads the reward from a stub screen. The analytics sink shows whether the offer
 * was also reported. Receive clears the sink and closes old screens first, so several offers can
 * be sent in one test without mixing their results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/analytics/OpenParams.h"
#include "core/config/RemoteConfigRules.h"
#include "core/events/StoreEvents.h"
#include "interface/manager/UIConstants.h"
#include "interface/messages/RewardData.h"
#include "tests/core/store/StoreTestSupport.h"

namespace quillory::lindrel {
namespace {

// Stands for the reward screen in the store's run: keeps the reward it was opened with.
class RewardScreenStub : public AUIScreen {
public:
    // Needs non-null data, because the reward is read from it before the base class runs.
    void OnPush(std::shared_ptr<ScreenData> data) override {
        reward = data->Get<std::shared_ptr<RewardData>>(Constants::RewardDataKey);
        AUIScreen::OnPush(data);
    }
    void OnClose() override { PopToSelf(); }
    std::shared_ptr<RewardData> reward;
};

// Offers that reach the store from a notification or a link, a second after they arrive.
class StoreOfferTest : public ::testing::Test {
protected:
    // The run is built on the clock and the sink, and the stub is registered before Boot so that
    // it is known to the engine by the time the store can open a reward. Closing the screens and
    // settling afterwards gives each test a start without those that booting left open.
    void SetUp() override {
        m_Sink.SetFileLogging(false);
        m_Run = std::make_unique<testing::StoreRun>(m_Clock, m_Sink);
        m_Run->engine.RegisterTemplate(
            std::string(Constants::RewardScreen), [](engine::SceneObject& o) {
                auto& screen = o.AddComponent<RewardScreenStub>();
                screen.Properties.Default.DefaultWindow = UIWindow::TemplateName;
                screen.Properties.Default.DefaultContent = "StubContent";
            });
        m_Run->Boot();
        m_Run->CloseScreens();
        m_Run->Settle();
    }
    void TearDown() override {
        // The run goes first, while the sink, the clock and the configuration it works with are
        // still in place.
        m_Run.reset();
        GameConfig::Reset();
    }

    // Sends `params` as a message would and returns the reward the screen opened with (null:
    // no reward screen).
    std::shared_ptr<RewardData> Receive(std::shared_ptr<IOpenParams> params) {
        // Clearing here makes a later CountEvents cover this message alone, and closing the
        // screens keeps an earlier reward from being taken for the new one.
        m_Sink.Clear();
        m_Run->CloseScreens();
        m_Run->Dispatch(RegisterOpenParamsEvent(std::move(params)));
        // Covers the one-second delay and leaves half a second for the screen to open.
        m_Run->RunFor(1.5);
        auto* screen = dynamic_cast<RewardScreenStub*>(m_Run->ui->GetTopScreen());
        return screen != nullptr ? screen->reward : nullptr;
    }
    static std::shared_ptr<IOpenParams> Offer(int coins, int wands) {
        auto params = std::make_shared<OfferParams>();
        params->Coins = coins;
        params->Wands = wands;
        return params;
    }
    // An empty id names no theme and leaves the choice to the store.
    static std::shared_ptr<IOpenParams> Theme(std::string id) {
        auto params = std::make_shared<ThemeParams>();
        params->ThemeID = std::move(id);
        return params;
    }

    testing::DataFolder m_Folder;
    engine::ManualClock m_Clock{testing::TestNow()};
    AnalyticsSink m_Sink;
    std::unique_ptr<testing::StoreRun> m_Run;
};

TEST_F(StoreOfferTest, CoinsComeBeforeWandsAndAnEmptyOfferShowsNothing) {
    struct Case {
        const char* label;
        int coins, wands;
        int amount;       // 0: no reward screen
        std::string msg;  // the message text shown (keys read as themselves here)
    };
    // Positive coins win, so 300 coins with 2 wands offers just the 300 coins. Coins of -5 count
    // as none, so the 3 wands beside them are offered.
    const Case cases[] = {
        {"coins", 300, 0, 300, "OFFER_COINS_MSG"},
        {"coins and wands", 300, 2, 300, "OFFER_COINS_MSG"},
        {"wands", 0, 2, 2, "OFFER_WANDS_MSG"},
        {"neither", 0, 0, 0, ""},
        {"negative coins, wands", -5, 3, 3, "OFFER_WANDS_MSG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto reward = std::dynamic_pointer_cast<CoinsRewardData>(Receive(Offer(c.coins, c.wands)));
        // An offer without any amount must leave no trace: neither a reward nor an analytics
        // event.
        if (c.amount == 0) {
            EXPECT_EQ(reward, nullptr);
            EXPECT_EQ(m_Sink.CountEvents("ReceivedOfferFromMessage"), 0u);
            continue;
        }
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->Amount, c.amount);
        EXPECT_EQ(reward->Msg, c.msg);
        EXPECT_TRUE(reward->IsLiteral);
        EXPECT_EQ(m_Sink.CountEvents("ReceivedOfferFromMessage"), 1u);
    }
}

TEST_F(StoreOfferTest, ANamedThemeIsOfferedOnlyWhenAvailableAndNotOwned) {
    const UserData& user = m_Run->store->UserData();
    // These two checks pin down the starting state that the cases rely on; if the default
    // ownership changed, the test would stop here instead of failing in a misleading place.
    ASSERT_TRUE(user.IsThemeUnlocked("bg_1")) << "a free theme is owned from the start";
    ASSERT_FALSE(user.IsThemeUnlocked("bg_6"));
    struct Case {
        const char* id;
        bool offered;
    };
    // Each refusal has its own cause: bg_1 is already owned, and no_such_theme is not among the
    // available themes.
    const Case cases[] = {{"bg_6", true}, {"bg_1", false}, {"no_such_theme", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto reward = std::dynamic_pointer_cast<ThemeRewardData>(Receive(Theme(c.id)));
        if (!c.offered) {
            EXPECT_EQ(reward, nullptr);
            continue;
        }
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->ThemeID, c.id);
    }
}

TEST_F(StoreOfferTest, WithoutANameTheStoreOffersAThemeThePlayerLacks) {
    const UserData& user = m_Run->store->UserData();
    // The store may choose a different theme each time, so the test repeats the request and checks
    // what must hold for any choice, not a fixed id.
    for (int i = 0; i < 5; ++i) {
        auto reward = std::dynamic_pointer_cast<ThemeRewardData>(Receive(Theme("")));
        ASSERT_NE(reward, nullptr);
        EXPECT_FALSE(reward->ThemeID.empty());
        EXPECT_FALSE(user.IsThemeUnlocked(reward->ThemeID)) << reward->ThemeID;
        EXPECT_TRUE(RC_Themes_Ext::IsThemeAvailable(GameConfig::Themes(), reward->ThemeID));
    }
}

TEST_F(StoreOfferTest, WithEveryThemeOwnedNothingIsOffered) {
    // Unlocking needs the modifiable user data, unlike the read-only view used in the tests above.
    // With every available theme unlocked, the store has none left to choose.
    UserData& user = m_Run->store->GetUserData();
    for (const auto& id : RC_Themes_Ext::GetAvailableThemesShuffled(GameConfig::Themes()))
        user.UnlockTheme(id);
    EXPECT_EQ(Receive(Theme("")), nullptr);
}

}  // namespace
}  // namespace quillory::lindrel
