#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/events/StoreEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "tests/ui/hud/ViewOnlyStore.h"
#include "ui/screens/UIVictoryScreen.h"

namespace quillory::lindrel {
namespace {

using testing::RecordingDispatch;
using testing::ViewOnlyStore;

// The victory window over a store it can only read, with a dispatcher that only records.
class VictoryEventsTest : public ::testing::Test {
protected:
    VictoryEventsTest() {
        GameConfig::Reset();
        ScreenEnvironment environment = dispatch.Over(store);
        environment.AnimateCoins = [this](int from, int to, float) {
            counts.push_back({from, to});
        };
        content = &engine.CreateObject("Victory").AddComponent<UIVictoryContent>();
        content->Build(nullptr, false, nullptr, environment);
    }
    ~VictoryEventsTest() override { GameConfig::Reset(); }

    void Open(const VictoryData& victory) {
        auto data = std::make_shared<ScreenData>();
        data->Add(Constants::VictoryDataKey, victory);
        content->OnPush(data);
    }

    ViewOnlyStore store;
    RecordingDispatch dispatch;
    std::vector<CoinCount> counts;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    UIVictoryContent* content = nullptr;
};

TEST_F(VictoryEventsTest, TheCoinCountIsThePayoutsAndOpeningAsksTheStoreForNothing) {
    VictoryData victory{0, 0.0f, 40, 10, {}};
    // Balances a store would never give, so that only the payout can explain the count.
    victory.Payout.WinCoins = 25;
    victory.Payout.RecordCoins = 10;
    victory.Payout.VictoryCount = {4000, 4035};
    Open(victory);
    EXPECT_EQ(counts, (std::vector<CoinCount>{{4000, 4035}}));
    EXPECT_EQ(content->TotalRewardTxt().Text(), "+35");
    EXPECT_TRUE(dispatch.sent.empty());
}

TEST_F(VictoryEventsTest, AFreeOfferAsksForItsCoinsAndItsCountByEventAndChangesNoRecord) {
    const RC_GameSetup& setup = GameConfig::GameSetup();
    ASSERT_GT(setup.free_ads_on_win, 0);
    Open(VictoryData{});
    counts.clear();
    const int coins = store.user.Coins();
    const int watched = store.user.WatchedWinAds();

    content->WatchAd();
    EXPECT_EQ(dispatch.sent,
              (std::vector<std::type_index>{typeid(AddCoinsEvent), typeid(WatchedWinAdEvent)}));
    EXPECT_EQ(counts, (std::vector<CoinCount>{{coins, coins + setup.coins_per_ad}}));
    EXPECT_EQ(store.user.Coins(), coins) << "the window credited coins itself";
    EXPECT_EQ(store.user.WatchedWinAds(), watched) << "the window counted the offer itself";
    EXPECT_FALSE(content->WatchingAd());
}

TEST_F(VictoryEventsTest, TheNextGameIsAskedForByEvent) {
    Open(VictoryData{});
    content->NewGame();
    EXPECT_EQ(dispatch.Count<StartClassicGameEvent>(), 1u);
    content->NewGame();
    EXPECT_EQ(dispatch.Count<StartClassicGameEvent>(), 1u) << "not again while the task runs";
}

}  // namespace
}  // namespace quillory::lindrel
