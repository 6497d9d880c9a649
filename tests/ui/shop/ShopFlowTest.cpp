// The shop and the watch-ad window through the headless application: wand packs bought with
// coins or refused, and the rewarded-ad offers while no ad is ready.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/app/AppRunner.h"
#include "tests/e2e/app/FlowScripts.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;

// A new player starts with 100 coins and 2 wands.
constexpr int kStartCoins = 100;
constexpr int kStartWands = 2;

// The first lines of every run: the new player's tutorial is closed.
void CloseTutorial(Script& script) {
    // The tutorial needs time to appear before its close control can be pressed, and time again to
    // go before the next press.
    script.Add("run 3");
    script.Add("press UITutorialScreen.Close");
    script.Add("run 1");
}

struct PackCase {
    const char* name;
    const char* operation;
    int coins;  // the balance when the pack is pressed
    bool bought;
    int coinsAfter;
    int wandsAfter;
    const char* event;  // logged when bought
};

// Each case runs the application once with its own data folder, so no balance carries over from
// one case to another.
class WandPack : public ::testing::TestWithParam<PackCase> {};

TEST_P(WandPack, IsBoughtWithItsPriceOrRefusedWithTheShopsMessage) {
    const PackCase& c = GetParam();
    TempFolder data;
    Script script;
    CloseTutorial(script);
    // The event adds to the balance, so the difference is sent: for 199 coins, 199 - 100 = 99.
    script.Add(Dispatch("AddCoinsEvent", {{"Amount", c.coins - kStartCoins}}));
    script.Add("press UIGame.OpenShop");
    script.Add("run 1");
    // Asking for events returns those since the last asking, so this clears away what was logged
    // before the purchase.
    script.Add("events");
    // Add returns the line's index in the script, by which its answer is found after the run.
    const std::size_t press = script.Add("press " + std::string(c.operation));
    script.Add("run 2.5");
    const std::size_t screens = script.Add("screens");
    const std::size_t records = script.Add("records");
    const std::size_t events = script.Add("events");
    const AppRun run = RunApp(data.Path(), script.Lines());
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    // One answer for each script line is what makes those indexes valid, so this is checked before
    // any answer is read.
    ASSERT_EQ(run.lines.size(), script.Lines().size()) << run.errorText;

    // Holds for refused packs too: the button accepts the press, and the refusal shows in the
    // records and the stack.
    EXPECT_EQ(run.Answer(press), json::parse(R"({"ok":true})"));
    const json user = run.Answer(records)["user"];
    EXPECT_EQ(user["_Coins"], c.coinsAfter);
    EXPECT_EQ(user["_MagicWands"], c.wandsAfter);
    const json stack = run.Answer(screens)["stack"];
    if (c.bought) {
        EXPECT_EQ(stack, json::parse(R"(["UIShopScreen"])"));
        EXPECT_EQ(EventsNamed(run.Answer(events), c.event).size(), 1u);
    } else {
        // The not-enough-coins message of the shop, over it.
        EXPECT_EQ(stack, json::parse(R"(["MessageConfirmation","UIShopScreen"])"));
        // Looks for the common prefix, so a purchase logged under any pack's name fails the case.
        for (const std::string& name : EventNames(run.Answer(events)))
            EXPECT_NE(name.rfind("BuyWandStore_", 0), 0u) << name;
    }
}

// One wand costs 200 coins and five cost 800. 200 buys one and leaves 0, while 199 is refused; 900
// buys five and leaves 100, while 799 is refused. Bought packs raise the 2 starting wands to 3 or
// 7.
INSTANTIATE_TEST_SUITE_P(
    Packs, WandPack,
    ::testing::Values(PackCase{"OneWandWithExactlyItsPrice", "UIShopScreen.BuyProduct1", 200, true,
                               0, kStartWands + 1, "BuyWandStore_1"},
                      PackCase{"OneWandOneCoinShort", "UIShopScreen.BuyProduct1", 199, false, 199,
                               kStartWands, ""},
                      PackCase{"FiveWands", "UIShopScreen.BuyProduct2", 900, true, 100,
                               kStartWands + 5, "BuyWandStore_5"},
                      PackCase{"FiveWandsOneCoinShort", "UIShopScreen.BuyProduct2", 799, false, 799,
                               kStartWands, ""}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

// Today's ads manager never has a rewarded ad ready: both offers say so when pressed and pay
// nothing, however long the player waits.
TEST(RewardedOffers, WithoutAnAdReadyTellThePlayerAndPayNothing) {
    TempFolder data;
    Script script;
    CloseTutorial(script);
    script.Add("press UIGame.OpenShop");
    script.Add("run 1");
    // Clears the log so that the later count covers the shop's offer alone.
    script.Add("events");
    const std::size_t shopOffer = script.Add("press UIShopScreen.WatchAd");
    script.Add("run 1");
    const std::size_t shopScreens = script.Add("screens");
    script.Add("press UIMessageScreen.YesClick");
    // The wait comes before the records are read, so a late payment would show in the coins.
    script.Add("run 3");
    const std::size_t shopRecords = script.Add("records");
    const std::size_t shopEvents = script.Add("events");
    script.Add("press UIShopScreen.Close");
    script.Add("run 1");

    // The wand pressed without a wand opens the watch-ad window.
    script.Add(Dispatch("AddMagicWandEvent", {{"Amount", -kStartWands}}));
    // With the wands just taken down to 0, this use finds none and leads to the watch-ad window.
    script.Add(Dispatch("UseMagicWandEvent", {{"Delay", 0}}));
    script.Add("run 1");
    const std::size_t watchScreens = script.Add("screens");
    const std::size_t watchOffer = script.Add("press UIWatchAdScreen.WatchAd");
    script.Add("run 1");
    const std::size_t watchMessage = script.Add("screens");
    script.Add("press UIMessageScreen.YesClick");
    script.Add("run 3");
    const std::size_t watchRecords = script.Add("records");
    const std::size_t watchEvents = script.Add("events");
    // Its other button takes the player to the shop instead.
    const std::size_t openShop = script.Add("press UIWatchAdScreen.OpenShop");
    script.Add("run 1.5");
    const std::size_t shopAgain = script.Add("screens");

    const AppRun run = RunApp(data.Path(), script.Lines());
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    ASSERT_EQ(run.lines.size(), script.Lines().size()) << run.errorText;

    EXPECT_EQ(run.Answer(shopOffer), json::parse(R"({"ok":true})"));
    EXPECT_EQ(run.Answer(shopScreens)["stack"], json::parse(R"(["MessageNoAd","UIShopScreen"])"));
    EXPECT_EQ(run.Answer(shopRecords)["user"]["_Coins"], kStartCoins);
    const json shopLog = run.Answer(shopEvents);
    // One failure here and one in the later log, not two there, since each asking starts from
    // where the last one ended.
    EXPECT_EQ(EventsNamed(shopLog, "ADS_REWARDED_SHOW_FAILED").size(), 1u);

    EXPECT_EQ(run.Answer(watchScreens)["stack"], json::parse(R"(["UIWatchAdScreen"])"));
    EXPECT_EQ(run.Answer(watchOffer), json::parse(R"({"ok":true})"));
    EXPECT_EQ(run.Answer(watchMessage)["stack"],
              json::parse(R"(["MessageNoAd","UIWatchAdScreen"])"));
    EXPECT_EQ(run.Answer(watchRecords)["user"]["_MagicWands"], 0);
    const json watchLog = run.Answer(watchEvents);
    EXPECT_EQ(EventsNamed(watchLog, "UserClickedWandButNoWands").size(), 1u);
    EXPECT_EQ(EventsNamed(watchLog, "ADS_REWARDED_SHOW_FAILED").size(), 1u);
    // Neither the reward nor a use of a wand may be logged, which together with the 0 wands above
    // shows that the failed offer gave nothing.
    EXPECT_TRUE(EventsNamed(watchLog, "WatchRewardWand").empty());
    EXPECT_TRUE(EventsNamed(watchLog, "UseMagicWand").empty());

    EXPECT_EQ(run.Answer(openShop), json::parse(R"({"ok":true})"));
    // The shop stands alone in the stack, so the watch-ad window has closed and does not wait
    // beneath it.
    EXPECT_EQ(run.Answer(shopAgain)["stack"], json::parse(R"(["UIShopScreen"])"));
}

}  // namespace
}  // namespace quillory::lindrel::testing
