// The daily gift's button over the real store: shown and tappable while today's gift waits,
// counting down to local midnight once it is taken, and the chest it opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StoreScreens.h"
#include "core/events/StoreEvents.h"
#include "engine/core/SceneObject.h"
#include "interface/manager/OperationRegistry.h"
#include "ui/daily/UIDailyGiftRenderer.h"
#include "ui/rewards/UIRewardScreen.h"

namespace quillory::lindrel {
namespace {

class DailyGiftButton : public testing::StoreScreens {
protected:
    void RegisterMoreScreens(engine::Engine& engine) override {
        RegisterRewardScreen(engine, m_Run->screenEnv);
    }
    // The button in a HUD root of its own, at local time `now`.
    void Make(const engine::CivilDateTime& now) {
        m_Clock.Set(engine::FromLocalCivil(now));
        Start();
        m_Gift = &m_Run->engine.CreateObject("UIDailyGiftRenderer")
                      .AddComponent<UIDailyGiftRenderer>(m_Hud, true, m_Run->screenEnv);
        UIDailyGiftRenderer::RegisterOperation();
        RunFor(0.1);
    }
    void TakeTheGift() {
        m_Run->Dispatch(DailyGiftTakenEvent());
        RunFor(0.1);
    }
    void TearDown() override {
        if (m_Gift != nullptr) m_Gift->Object().Destroy();
        testing::StoreScreens::TearDown();
    }

    ui::Element m_Hud{"Hud"};
    UIDailyGiftRenderer* m_Gift = nullptr;
};

engine::CivilDateTime At(int day, int hour, int minute, int second) {
    return {2026, 12, day, hour, minute, second, 0};
}

TEST_F(DailyGiftButton, WhileTodaysGiftWaitsItShowsAndOpensTheChest) {
    Make(At(23, 14, 0, 0));
    EXPECT_TRUE(m_Gift->Root().ActiveSelf());
    EXPECT_TRUE(m_Gift->GiftOn());
    EXPECT_EQ(m_Gift->Clip(), UIDailyGiftRenderer::ClipOn);
    EXPECT_EQ(m_Gift->TimeTxt().Text(), "");
    ASSERT_TRUE(m_Gift->Button().CanPress());
    m_Gift->Button().Click();
    RunFor(0.6);
    ASSERT_NE(m_Run->ui->GetScreen(ScreenIDs::RewardsID), nullptr);
    // While a screen is open the button takes no taps, even with the gift still waiting.
    EXPECT_FALSE(m_Gift->Button().CanPress());
    EXPECT_NE(m_Run->store->UserData().LastDailyGiftShowTimeCode(), 0);
}

// Once taken, the button counts down to the next local midnight, two digits each, and is not
// tappable; at midnight the next gift waits.
TEST_F(DailyGiftButton, ATakenGiftCountsDownToLocalMidnight) {
    const struct {
        engine::CivilDateTime now;
        const char* left;
    } cases[] = {
        {At(23, 16, 54, 51), "07:05:09"},
        // Each on a day of its own: the player's record outlives a restart.
        {At(24, 23, 59, 59), "00:00:01"},
        {At(25, 0, 0, 0), "24:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        Make(c.now);
        TakeTheGift();
        EXPECT_FALSE(m_Gift->GiftOn());
        EXPECT_EQ(m_Gift->Clip(), UIDailyGiftRenderer::ClipOff);
        EXPECT_EQ(m_Gift->TimeTxt().Text(), c.left);
        EXPECT_FALSE(m_Gift->Button().CanPress());
        EXPECT_FALSE(OperationRegistry::Shared().Press(
                         *m_Run->ui, UIDailyGiftRenderer::Operation) == PressResult::Pressed);
        TearDown();
        m_Gift = nullptr;
    }
    Make(At(26, 23, 59, 58));
    TakeTheGift();
    m_Clock.Set(engine::FromLocalCivil(At(27, 0, 0, 0)));
    RunFor(0.1);
    EXPECT_TRUE(m_Gift->GiftOn());
    EXPECT_TRUE(m_Gift->Button().CanPress());
}

// After a restart on a day whose gift was taken the button stays hidden.
TEST_F(DailyGiftButton, AfterARestartOnTheDayOfATakenGiftTheButtonStaysHidden) {
    Make(At(23, 10, 0, 0));
    TakeTheGift();
    m_Gift->Object().Destroy();
    RunFor(0.1);
    m_Gift = &m_Run->engine.CreateObject("UIDailyGiftRenderer")
                  .AddComponent<UIDailyGiftRenderer>(m_Hud, true, m_Run->screenEnv);
    RunFor(0.1);
    EXPECT_FALSE(m_Gift->Root().ActiveSelf());
    EXPECT_FALSE(m_Gift->GiftOn());
}

}  // namespace
}  // namespace quillory::lindrel
