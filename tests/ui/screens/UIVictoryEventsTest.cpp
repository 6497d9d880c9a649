/*
 * Drives the victory window directly, with no running game behind it: a test builds the component
 * on an object of its own, pushes payout data into it and calls its methods. What the window does
 * is read back from two recordings, the events it dispatched and the coin counts it asked to have
 * animated. Because the dispatcher just records, the store's balance must stay as it was, which
 * tells a window that asks for coins from one that credits them itself. The tests advance time
 * through the headless driver.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/events/StoreEvents.h"
#include "core/store/IStoreAds.h"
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
    // The recorder has to be in the environment before Build receives it. Each coin animation the
    // window asks for then lands in `counts` as a from/to pair, and the duration is dropped.
    VictoryEventsTest() {
        GameConfig::Reset();
        environment = dispatch.Over(store);
        environment.AnimateCoins = [this](int from, int to, float) {
            counts.push_back({from, to});
        };
        content = &engine.CreateObject("Victory").AddComponent<UIVictoryContent>();
        content->Build(nullptr, false, nullptr, environment);
    }
    ~VictoryEventsTest() override { GameConfig::Reset(); }

    // Calls OnPush straight on the component, with the data under the key the window looks it up
    // by.
    void Open(const VictoryData& victory) {
        auto data = std::make_shared<ScreenData>();
        data->Add(Constants::VictoryDataKey, victory);
        content->OnPush(data);
    }

    // The declaration order matters: `driver` is built from `engine`, so it must come after it.
    // Destruction runs in reverse, so the engine goes before the store, dispatcher and `counts`
    // that its window works with. `content` points at a component made through the engine and is
    // not deleted here.
    ViewOnlyStore store;
    RecordingDispatch dispatch;
    ScreenEnvironment environment;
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
    // The range matches the payout, 25 + 10 = 35, so the count runs from 4000 to 4035 and the
    // total reads "+35".
    victory.Payout.VictoryCount = {4000, 4035};
    Open(victory);
    EXPECT_EQ(counts, (std::vector<CoinCount>{{4000, 4035}}));
    EXPECT_EQ(content->TotalRewardTxt().Text(), "+35");
    EXPECT_TRUE(dispatch.sent.empty());
}

// The ads layer as the offer meets it: an ad ready or not, and the ad's end played by the test.
struct ScriptedAds final : IStoreAds {
    void RequestBanner() override {}
    void HideBanner() override {}
    bool BannerShowingOrRequested() const override { return false; }
    void PrepareInterstitial() override {}
    bool HasInterstitial() const override { return false; }
    void ShowInterstitial() override {}
    bool IsInterstitialShowing() const override { return false; }
    bool HasRewarded() const override { return ready && !showing; }
    bool IsRewardedShowing() const override { return showing; }
    // Keeps both callbacks and returns at once. The ad then counts as showing until the test calls
    // End, which leaves room to check the state in between.
    void ShowRewarded(std::function<void()> reward, std::function<void()> cancel) override {
        ++shown;
        showing = true;
        onReward = std::move(reward);
        onCancel = std::move(cancel);
    }
    // The ad ends: watched to its end (reward) or closed early.
    void End(bool rewarded) {
        // The flags change before the callback runs, so code called from it already sees no ad
        // showing and none ready.
        showing = false;
        ready = false;
        // The chosen callback is moved out and both members are cleared before the call. A new
        // ShowRewarded made from inside the callback would otherwise have its callbacks wiped, and
        // a second End finds nothing to call.
        auto call = rewarded ? std::move(onReward) : std::move(onCancel);
        onReward = onCancel = nullptr;
        if (call) call();
    }

    bool ready = false;
    bool showing = false;
    int shown = 0;
    std::function<void()> onReward, onCancel;
};

TEST_F(VictoryEventsTest, TheOfferShowsWhileAnAdIsReadyAndPaysOnlyForAWatchedAd) {
    enum class Ending { None, Watched, Closed };
    struct Case {
        const char* label;
        bool readyAtPush;
        bool readyLater;  // an ad becomes ready while the window is up
        Ending ending;    // how the ad shown by the press ends
        bool offerShown;  // before the press
        bool paid;
    };
    const Case cases[] = {
        {"no ad at all", false, false, Ending::None, false, false},
        {"an ad ready, watched to its end", true, false, Ending::Watched, true, true},
        {"an ad ready, closed early", true, false, Ending::Closed, true, false},
        {"an ad ready later, watched", false, true, Ending::Watched, true, true},
    };
    const RC_GameSetup& setup = GameConfig::GameSetup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScriptedAds ads;
        ads.ready = c.readyAtPush;
        environment.Ads = &ads;
        // Each case gets a fresh window built with its own ads layer. `content` now points to it,
        // so Open and the checks below no longer concern the window made by the fixture's
        // constructor.
        content = &engine.CreateObject("Victory").AddComponent<UIVictoryContent>();
        content->Build(nullptr, false, nullptr, environment);
        Open(VictoryData{});
        // Drops whatever opening recorded, so that the checks below see just what the ad caused.
        counts.clear();
        dispatch.sent.clear();
        if (c.readyLater) {
            EXPECT_FALSE(content->AdButton().ActiveSelf());
            ads.ready = true;
            // The test does not tell the window about the new ad; it must notice by itself within
            // 1.5 seconds of steps, about 90 frames.
            driver.RunFor(1.5, 1.0 / 60.0);
        }
        EXPECT_EQ(content->AdButton().ActiveSelf(), c.offerShown);
        const int coins = store.user.Coins();

        // Called in the first case too, where no offer is up: the press must then show no ad.
        content->WatchAd();
        EXPECT_EQ(ads.shown, c.ending == Ending::None ? 0 : 1);
        EXPECT_TRUE(dispatch.sent.empty()) << "nothing is paid before the ad has ended";
        if (c.ending != Ending::None) {
            EXPECT_TRUE(content->WatchingAd());
            ads.End(c.ending == Ending::Watched);
        }
        EXPECT_FALSE(content->WatchingAd());
        EXPECT_FALSE(content->AdButton().ActiveSelf()) << "no ad is ready any more";
        if (c.paid) {
            EXPECT_EQ(dispatch.sent, (std::vector<std::type_index>{typeid(AddCoinsEvent)}));
            EXPECT_EQ(counts, (std::vector<CoinCount>{{coins, coins + setup.coins_per_ad}}));
            // A later ad brings no second offer: it is used up.
            ads.ready = true;
            driver.RunFor(1.5, 1.0 / 60.0);
            EXPECT_FALSE(content->AdButton().ActiveSelf()) << "the offer is used up";
        } else {
            EXPECT_TRUE(dispatch.sent.empty());
            EXPECT_TRUE(counts.empty());
        }
        EXPECT_EQ(store.user.Coins(), coins) << "the window credited coins itself";
        // The window goes before its ads layer does.
        content->Object().Destroy();
        driver.Steps(1, 1.0 / 60.0);
        // `ads` is a local of this pass, so the environment must not keep its address into the
        // next one.
        environment.Ads = nullptr;
    }
}

TEST_F(VictoryEventsTest, TheNextGameIsAskedForByEvent) {
    Open(VictoryData{});
    content->NewGame();
    EXPECT_EQ(dispatch.Count<StartClassicGameEvent>(), 1u);
    // No step is driven between the two calls, so the work begun by the first is still pending and
    // the second must add no event.
    content->NewGame();
    EXPECT_EQ(dispatch.Count<StartClassicGameEvent>(), 1u) << "not again while the task runs";
}

}  // namespace
}  // namespace quillory::lindrel
