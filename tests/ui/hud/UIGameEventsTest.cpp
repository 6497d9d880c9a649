#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/config/GameConfig.h"
#include "core/events/StoreEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "game/BoardState.h"
#include "interface/layer/Button.h"
#include "tests/ui/hud/ViewOnlyStore.h"
#include "ui/hud/UIGame.h"

namespace quillory::lindrel::ui {
namespace {

using lindrel::testing::RecordingDispatch;
using lindrel::testing::ViewOnlyStore;

// The HUD over a store it can only read, with a dispatcher that only records: whatever the HUD
// wants changed has to arrive as an event, and the records stay as they were.
class UIGameEventsTest : public ::testing::Test {
protected:
    UIGameEventsTest() {
        GameConfig::Reset();
        ScreenEnvironment environment = dispatch.Over(store);
        hud = &engine.CreateObject("UIGame").AddComponent<UIGame>(true, environment);
        hud->OnOrientationEnabled();
    }
    ~UIGameEventsTest() override { GameConfig::Reset(); }

    void Run(double seconds) { driver.RunFor(seconds, 1.0 / 30.0); }

    struct Records {
        int coins;
        int wands;
        bool missionTut;
        bool usedWand;
        bool operator==(const Records&) const = default;
    };
    Records Now() const {
        const UserData& user = store.user;
        return {user.Coins(), user.MagicWands(), user.MissionTut(), user.UsedWand()};
    }

    ViewOnlyStore store;
    RecordingDispatch dispatch;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    UIGame* hud = nullptr;
};

TEST_F(UIGameEventsTest, TheActionButtonsAskTheStoreByEventAndChangeNoRecord) {
    struct Case {
        const char* label;
        std::function<Button&(UIGame&)> button;
        std::type_index event;
        bool rests;  // the button is disabled for its rest after the press
    };
    const Case cases[] = {
        {"undo", [](UIGame& g) -> Button& { return g.UndoButton(); }, typeid(UseUndoEvent), true},
        {"hint", [](UIGame& g) -> Button& { return g.HintButton(); }, typeid(UseHintEvent), true},
        {"wand", [](UIGame& g) -> Button& { return g.MagicWandButton(); },
         typeid(UseMagicWandEvent), false},
    };
    // One move to undo.
    store.game.BoardStates().push_back(std::make_shared<BoardState>());
    store.Emit(GameStartedEvent());
    Run(0.3);
    const Records before = Now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        dispatch.sent.clear();
        Button& button = c.button(*hud);
        ASSERT_TRUE(button.CanPress());
        button.Click();
        EXPECT_EQ(dispatch.sent, std::vector<std::type_index>{c.event});
        EXPECT_EQ(button.Enabled(), !c.rests);
        EXPECT_EQ(Now(), before) << "the HUD changed a record without the store";
        Run(0.6);
    }
}

TEST_F(UIGameEventsTest, TheGoalBalloonIsMarkedShownThroughTheStoreOnlyOnce) {
    store.goals = 2;
    const Records before = Now();
    ASSERT_FALSE(before.missionTut);
    store.Emit(GameStartedEvent());
    Run(0.3);
    EXPECT_EQ(dispatch.Count<MissionTutorialShownEvent>(), 1u);
    EXPECT_TRUE(hud->ShowingMission());
    EXPECT_EQ(Now(), before) << "the HUD marked the goals tutorial itself";

    // Once the store has recorded it, a later start asks for nothing more.
    store.user.SetMissionTut();
    store.Emit(GameStartedEvent());
    Run(0.3);
    EXPECT_EQ(dispatch.Count<MissionTutorialShownEvent>(), 1u);
}

}  // namespace
}  // namespace quillory::lindrel::ui
