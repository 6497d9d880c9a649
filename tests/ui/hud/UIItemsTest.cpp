/*
 * Runs the HUD's coin and wand counters in simulated time and checks what a player would see at
 * chosen moments. The fixture puts a UIItems component on an object of a headless engine. Each
 * counting test starts a count, advances the driver in steps of a thirtieth of a second, then
 * reads text, colour and visibility. The two counters share one hidden state but have separate
 * roots.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "ui/hud/UIItems.h"

namespace quillory::lindrel::ui {
namespace {

constexpr double Frame = 1.0 / 30.0;

class UIItemsTest : public ::testing::Test {
protected:
    // The initialiser uses engine, so engine must stay declared above items: members are built in
    // declaration order.
    UIItemsTest() : items(engine.CreateObject("UIItems").AddComponent<UIItems>()) {}
    void Run(double seconds) { driver.RunFor(seconds, Frame); }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    UIItems& items;
};

TEST_F(UIItemsTest, StartsHiddenWithBothCountersAway) {
    EXPECT_TRUE(items.Hidden());
    EXPECT_FALSE(items.CoinsRootActive());
    EXPECT_FALSE(items.WandRootActive());
    EXPECT_EQ(UIItems::Instance(), &items);
}

TEST_F(UIItemsTest, TheCoinCounterCountsFromTheOldBalanceToTheNewOne) {
    const struct {
        int from, to;
        engine::Color colour;
    } cases[] = {
        {100, 150, UIItems::EarnColor},
        {100, 40, UIItems::SpendColor},
        {100, 100, UIItems::EarnColor},
    };
    // One UIItems serves all three rows, so each round has to end with the root inactive and no
    // count running before the next begins.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        items.ShowCoins(c.from, c.to, 2.0f);
        EXPECT_TRUE(items.CoinsRootActive());
        EXPECT_EQ(items.CoinsText(), std::to_string(c.from));
        EXPECT_FALSE(items.Hidden());
        Run(0.6);
        EXPECT_EQ(items.CoinsColor(), c.colour);
        EXPECT_EQ(items.CoinsText(), std::to_string(c.from)) << "counting waits for the colour";
        Run(1.2);
        // Now 1.8 s in: a 100 to 150 count must have left 100 without passing 150. Equal balances
        // can only show 100, hence the guard below.
        const int shown = std::stoi(items.CoinsText());
        EXPECT_GE(shown, std::min(c.from, c.to));
        EXPECT_LE(shown, std::max(c.from, c.to));
        if (c.from != c.to) {
            EXPECT_NE(shown, c.from) << "halfway through the count";
        }
        Run(1.4);
        EXPECT_EQ(items.CoinsText(), std::to_string(c.to));
        EXPECT_EQ(items.CoinsColor(), UIItems::NormalColor);
        EXPECT_TRUE(items.Hidden());
        // Hidden turns true first and the root goes inactive a little later, so the two are
        // checked 0.3 s apart.
        Run(0.3);
        EXPECT_FALSE(items.CoinsRootActive());
        EXPECT_FALSE(items.IsCountingCoins());
    }
}

TEST_F(UIItemsTest, ANewCoinCountReplacesTheOneRunningAndEndsOnItsBalance) {
    items.ShowCoins(100, 500, 2.0f);
    Run(1.5);
    items.ShowCoins(500, 80, 2.0f);
    EXPECT_EQ(items.CoinsText(), "500");
    // Long enough for the second count to finish. Had the first one survived, it could still write
    // values on its way to 500.
    Run(3.5);
    EXPECT_EQ(items.CoinsText(), "80");
    EXPECT_FALSE(items.IsCountingCoins());
}

TEST_F(UIItemsTest, TheCountersStayUpWhileTheOtherOneStillCounts) {
    items.ShowCoins(10, 20, 1.0f);
    items.ShowWand(1, 3, 1.5f);
    // At 2.0 s the 1.0 s coin count is over but the 1.5 s wand count is not, and the shared hidden
    // state must wait for the later one.
    Run(2.0);
    EXPECT_EQ(items.CoinsText(), "20");
    EXPECT_FALSE(items.Hidden()) << "the wand counter is still counting";
    Run(1.0);
    EXPECT_EQ(items.WandsText(), "3");
    EXPECT_TRUE(items.Hidden());
    Run(0.3);
    EXPECT_FALSE(items.WandRootActive());
}

TEST_F(UIItemsTest, TheWinOverlayCountsThroughTheCoinCounterInterface) {
    ICoinCounter& counter = items;
    counter.AnimateCoins(5, 25, 1.0f);
    EXPECT_TRUE(items.IsCountingCoins());
    Run(2.5);
    EXPECT_EQ(items.CoinsText(), "25");
}

}  // namespace
}  // namespace quillory::lindrel::ui
