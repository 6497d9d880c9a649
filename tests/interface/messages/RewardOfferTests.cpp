/*
 * Checks the reward offers raised by UIMessageHelper, from coins and wands to the chest that deals
 * three prizes. A headless engine runs a UIManager and a recording reward screen, so an offer goes
 * from the helper through the manager into that screen, where Opened reads back what arrived. The
 * helper's clock, the text source and the game configuration are shared static state, which the
 * fixture installs and clears around each test. The Pick3DrawTest cases skip the screens and call
 * the draw directly with fixed seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/config/RemoteParameters.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/ScreenTemplates.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"
#include "interface/manager/UIText.h"
#include "interface/manager/UIWindow.h"
#include "interface/messages/UIMessageHelper.h"
#include "tests/core/records/RecordsTestSupport.h"

namespace quillory::lindrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Fills the content slot that the reward screen's template names, so the screen can open without a
// real reward layout.
class EmptyContent : public AUIWindowContent {
public:
    void OnPush(const std::shared_ptr<ScreenData>&) override {}
    void OnPop() override {}
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override {}
    void OnOrientationChanged(DeviceOrientation, bool) override {}
};

// Stands for the reward screen: opens at once and keeps the reward it was opened with.
class RecordingRewardScreen : public AUIScreen {
public:
    // The reward is stored before the base class runs, so it is already in place when the base
    // push does its work. Null data leaves a null reward.
    void OnPush(std::shared_ptr<ScreenData> data) override {
        reward = data ? data->Get<std::shared_ptr<RewardData>>(Constants::RewardDataKey) : nullptr;
        AUIScreen::OnPush(data);
    }
    void OnClose() override { PopToSelf(); }
    std::shared_ptr<RewardData> reward;
};

class RewardOfferTest : public ::testing::Test {
protected:
    // Both screen templates are registered before the manager exists, so the first offer can
    // already be built. The configuration is reset first so that no prizes from an earlier test
    // remain.
    void SetUp() override {
        GameConfig::Reset();
        RegisterWindowTemplate(m_Engine);
        m_Engine.RegisterTemplate("EmptyContent",
                                  [](engine::SceneObject& o) { o.AddComponent<EmptyContent>(); });
        m_Engine.RegisterTemplate(std::string(Constants::RewardScreen), [](engine::SceneObject& o) {
            auto& screen = o.AddComponent<RecordingRewardScreen>();
            screen.Properties.Default.DefaultWindow = UIWindow::TemplateName;
            screen.Properties.Default.DefaultContent = "EmptyContent";
        });
        m_Manager = &m_Engine.CreateObject("UIManager").AddComponent<UIManager>();
        m_Manager->SetDevice(&m_Device);
        // The two message keys have a {0} placeholder that makes the inserted amount visible. Any
        // other key comes back with a "text:" prefix, which tells a text that was looked up from a
        // bare key.
        UIText::SetSource([](std::string_view key) {
            if (key == "OFFER_COINS_MSG") return std::string("Take {0} coins");
            if (key == "OFFER_WANDS_MSG") return std::string("Take {0} wands");
            return "text:" + std::string(key);
        });
        UIMessageHelper::SetClock(&m_Clock);
    }
    // The helper holds a pointer to m_Clock, a member of this fixture, so it must be cleared
    // before the fixture is destroyed.
    void TearDown() override {
        UIText::SetSource({});
        UIMessageHelper::SetClock(nullptr);
        GameConfig::Reset();
    }

    // The reward the screen opened with; null when no reward screen is open.
    std::shared_ptr<RewardData> Opened() {
        // A queued push needs frames to finish, so one simulated second passes before the top
        // screen is read.
        m_Driver.RunFor(1.0, kFrame);
        auto* screen = dynamic_cast<RecordingRewardScreen*>(m_Manager->GetTopScreen());
        if (screen == nullptr || screen->ID() != ScreenIDs::RewardsID) return nullptr;
        return screen->reward;
    }
    // Each pass pops one screen and runs a second so that the pop completes before the top is
    // looked at again.
    void CloseAll() {
        while (m_Manager->GetTopScreen() != nullptr) {
            m_Manager->QueuePop();
            m_Driver.RunFor(1.0, kFrame);
        }
    }
    // Wraps a prize array in the configuration's own structure: [{"coins":11}] becomes
    // {"pick3_gift":{"rewards":[{"coins":11}]}}.
    void ConfigurePrizes(const std::string& rewardsJson) {
        RemoteParameters parameters;
        parameters.Set("gifts", R"({"pick3_gift":{"rewards":)" + rewardsJson + "}}");
        GameConfig::RefreshRemoteVariables(parameters);
    }

    testing::DataFolder m_Folder;
    engine::Engine m_Engine;
    // Built from m_Engine, so it must be declared after it.
    engine::HeadlessDriver m_Driver{m_Engine};
    ManualScreenDevice m_Device;
    engine::ManualClock m_Clock;
    // Owned by the engine's object. It dangles once that object is destroyed, so the test that
    // does so asks UIManager::HasInstance instead.
    UIManager* m_Manager = nullptr;
};

TEST_F(RewardOfferTest, CoinRewardsCarryTheirAmountTextsAndConfirmation) {
    int confirmed = 0;
    struct Case {
        const char* label;
        std::function<void()> show;
        int amount;
        std::string title, msg, ok;
        // True when the helper has already resolved the texts, as in both offers, where 500 turns
        // "Take {0} coins" into "Take 500 coins". The daily reward keeps bare keys instead, so its
        // expected texts have no "text:" prefix.
        bool literal;
        bool confirms;
    };
    const Case cases[] = {
        {"coins offer", [] { UIMessageHelper::ShowCoinsOffer(500); }, 500, "text:OFFER_COINS",
         "Take 500 coins", "text:COLLECT", true, false},
        {"wands offer", [] { UIMessageHelper::ShowWandsOffer(3); }, 3, "text:OFFER_COINS",
         "Take 3 wands", "text:COLLECT", true, false},
        {"daily reward",
         [&] { UIMessageHelper::ShowDailyContentReward(250, [&] { ++confirmed; }); }, 250,
         "DAILY_REWARD", "MSG_DAILY_REWARD_RECEIVED", "COLLECT", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        confirmed = 0;
        c.show();
        // The wands offer also arrives as a CoinsRewardData with the coins title; its message is
        // what tells the two apart.
        auto coins = std::dynamic_pointer_cast<CoinsRewardData>(Opened());
        ASSERT_NE(coins, nullptr) << "the reward screen opens with a coin reward";
        EXPECT_EQ(coins->Amount, c.amount);
        EXPECT_EQ(coins->Title, c.title);
        EXPECT_EQ(coins->Msg, c.msg);
        EXPECT_EQ(coins->Ok, c.ok);
        EXPECT_EQ(coins->IsLiteral, c.literal);
        EXPECT_TRUE(coins->ShowKing);
        EXPECT_EQ(static_cast<bool>(coins->OnConfirm), c.confirms);
        // The recording screen has no button, so the test runs the callback itself. The daily
        // reward must then count 1, and the offers, which carry no callback, 0.
        if (coins->OnConfirm) coins->OnConfirm();
        EXPECT_EQ(confirmed, c.confirms ? 1 : 0) << "the caller's confirmation is the one kept";
        CloseAll();
    }
}

TEST_F(RewardOfferTest, ThemeOfferCarriesTheTheme) {
    UIMessageHelper::ShowThemeOffer("bg_6");
    auto theme = std::dynamic_pointer_cast<ThemeRewardData>(Opened());
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->ThemeID, "bg_6");
    EXPECT_TRUE(theme->ShowKing);
}

TEST_F(RewardOfferTest, WithoutAScreenManagerNothingOpens) {
    m_Manager->Object().Destroy();
    // One frame lets the destruction take effect before the instance is checked.
    m_Driver.Step(kFrame);
    ASSERT_FALSE(UIManager::HasInstance());
    UIMessageHelper::ShowCoinsOffer(10);  // must not make a manager or fail
    EXPECT_FALSE(UIManager::HasInstance());
}

// With three prizes for three cards, no repeats and no card showing the prize of its own place,
// only two orders remain: prizes 1, 2, 0 or prizes 2, 0, 1.
TEST(Pick3DrawTest, ThreePrizesAlwaysComeOutAsARotation) {
    // Wands come first and coins second, so these are 10 coins, 20 coins and 2 wands.
    const std::vector<RC_Pick3_Item> prizes = {{0, 10}, {0, 20}, {2, 0}};
    std::set<int> firsts;
    for (int seed = 0; seed < 64; ++seed) {
        engine::Random random(seed);
        const auto items = UIMessageHelper::DrawPick3(prizes, random);
        SCOPED_TRACE("seed " + std::to_string(seed));
        for (int i = 0; i < 3; ++i) EXPECT_NE(items[i], prizes[i]) << "card " << i;
        firsts.insert(items[0].coins);
    }
    EXPECT_EQ(firsts.count(10), 0u) << "the first card is never prize 0";
}

TEST(Pick3DrawTest, NoCardShowsThePrizeOfItsOwnPlaceAndNoPrizeTwice) {
    std::vector<RC_Pick3_Item> prizes;
    // The coin values 100 to 109 are all different, so a value alone identifies a prize and its
    // place in the list.
    for (int i = 0; i < 10; ++i) prizes.push_back({0, 100 + i});
    for (int seed = 0; seed < 64; ++seed) {
        engine::Random random(seed);
        const auto items = UIMessageHelper::DrawPick3(prizes, random);
        std::set<int> distinct;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(items[i].coins, 100 + i) << "seed " << seed;
            distinct.insert(items[i].coins);
        }
        EXPECT_EQ(distinct.size(), 3u) << "seed " << seed;
    }
}

TEST_F(RewardOfferTest, TheChestDrawsFromTheConfiguredPrizesSeededByTheTime) {
    ConfigurePrizes(R"([{"coins":11},{"coins":22},{"coins":33},{"wands":4},{"wands":5}])");
    // Closes the chest after reading it so that the next offer meets an empty stack. The driver is
    // not given m_Clock, so the simulated seconds spent here do not change the moment that seeds
    // the draw.
    auto draw = [&] {
        UIMessageHelper::ShowPick3Offer();
        auto chest = std::dynamic_pointer_cast<Pick3RewardData>(Opened());
        CloseAll();
        return chest;
    };
    auto first = draw();
    ASSERT_NE(first, nullptr);
    const std::vector<RC_Pick3_Item> configured = GameConfig::Gifts().pick3_gift.rewards;
    for (const auto& item : first->Items)
        EXPECT_NE(std::find(configured.begin(), configured.end(), item), configured.end());

    // The same moment gives the same chest, whatever the shared generator did in between.
    engine::Random::Shared().InitState(12345);
    auto again = draw();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Items, first->Items);

    // Other moments give other chests.
    std::set<std::vector<int>> chests;
    for (int minute = 0; minute < 20; ++minute) {
        m_Clock.Advance(std::chrono::minutes(1));
        auto chest = draw();
        ASSERT_NE(chest, nullptr);
        std::vector<int> key;
        // The five configured prizes become 110, 220, 330, 4 and 5, so no two share a number. The
        // vector keeps the card order, so the same prizes dealt in another order count as another
        // chest.
        for (const auto& item : chest->Items) key.push_back(item.coins * 10 + item.wands);
        chests.insert(key);
    }
    // Two moments may still deal the same chest, so only some variety over the 20 draws is
    // required.
    EXPECT_GT(chests.size(), 1u);
}

TEST_F(RewardOfferTest, AConfiguredListTooShortForAChestFallsBackToTheBuiltInPrizes) {
    // Two prizes cannot fill three cards, so this whole list is passed over and neither 11 nor 22
    // coins may be relied on to appear.
    ConfigurePrizes(R"([{"coins":11},{"coins":22}])");
    UIMessageHelper::ShowPick3Offer();
    auto chest = std::dynamic_pointer_cast<Pick3RewardData>(Opened());
    ASSERT_NE(chest, nullptr) << "the chest still opens";
    const std::vector<RC_Pick3_Item> builtIn = RC_Gifts::GetDefault().pick3_gift.rewards;
    for (const auto& item : chest->Items)
        EXPECT_NE(std::find(builtIn.begin(), builtIn.end(), item), builtIn.end());
}

}  // namespace
}  // namespace quillory::lindrel
