/*
 * Drives the in-game HUD against a running game and checks what its widgets show, which events it
 * logs and which presses it accepts. Two HUD instances, portrait and landscape, observe the same
 * store, and most tests read the portrait one. Input arrives in three ways: store changes emitted
 * to the observers, events dispatched for the store to act on, and presses made by operation name
 * or by a routed tap. The HUD copies counters and badges in a timed loop, so tests let time pass
 * with Run before reading them, while reactions to emitted changes are often checked at once. The
 * game has to be booted and its board settled before moves or button states mean anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "core/events/StoreEvents.h"
#include "core/goals/GoalManager.h"
#include "interface/layer/AnimatedGroup.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/Label.h"
#include "interface/manager/UIConstants.h"
#include "ui/hud/MissionBalloonData.h"

namespace quillory::lindrel::ui {
namespace {

using testing::HudFixture;
using testing::StubScreen;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class UIGameTest : public HudFixture {};

// Formatting is a static function and needs no HUD. The suite has its own name because GoogleTest
// does not allow TEST and TEST_F to share one.
TEST(UIGameTime, ElapsedTimeShowsWholeMinutesAndSecondsInTwoDigitsEach) {
    // Fractions are cut off, not rounded: 125.7 is 2 minutes and 5 seconds, and 59.99 stays at
    // 00:59. Minutes run past 59 without an hours field, so 3600 gives 60:00, and a negative time
    // shows as zero.
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {125.7f, "02:05"}, {0.0f, "00:00"},    {59.99f, "00:59"},
        {60.0f, "01:00"},  {3600.0f, "60:00"}, {-3.0f, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(UIGame::FormatTime(c.seconds), c.shown) << c.seconds;
}

// Follows the loop through its whole life: idle before the game, running during play, ended by a
// solved game and begun again by a start event.
TEST_F(UIGameTest, TheUpdateLoopStartsWithTheGameAndCopiesItsCounters) {
    // The HUD is made before the boot, unlike in most tests here, so that the idle loop can be
    // seen first.
    MakeHud();
    EXPECT_FALSE(Portrait().IsUpdating());
    run->Boot();
    run->Settle();
    Run(0.3);
    ASSERT_TRUE(Portrait().IsUpdating());
    EXPECT_TRUE(hud->Landscape().IsUpdating()) << "both instances run their own loop";
    EXPECT_TRUE(Portrait().ShowingGameBar());
    EXPECT_FALSE(Portrait().GameBar().Controller().GetBool(AnimatedGroup::HiddenId));

    GameState& game = *run->State();
    // The value leaves room for a clock that keeps running: after the 0.2 s below it would be at
    // most about 125.9, which still shows as 02:05.
    game.SetGameTime(125.7f);
    Run(0.2);
    EXPECT_EQ(Portrait().TimerTxt().Text(), "02:05");
    // The expected texts are built from the live records after the wait, so the test does not
    // depend on the start values of a new player.
    EXPECT_EQ(Portrait().ScoreTxt().Text(), std::to_string(game.GetScoring().Score()));
    EXPECT_EQ(Portrait().MovesTxt().Text(), std::to_string(game.Moves()));
    EXPECT_EQ(Portrait().CoinsTxt().Text(), std::to_string(run->store->UserData().Coins()));
    EXPECT_EQ(Portrait().MagicWandCostTxt().Text(),
              std::to_string(run->store->UserData().MagicWands()));
    EXPECT_EQ(Portrait().WandCounter().ActiveSelf(), run->store->UserData().MagicWands() > 0);
    ASSERT_NE(Portrait().DailyButton(), nullptr);
    EXPECT_FALSE(Portrait().DailyButton()->ActiveSelf()) << "a classic deal hides the calendar";

    // A finished game ends the loop; the next start begins it again.
    game.SetProgress(GameProgressState::Solved);
    // The loop finds the solved state on a later pass, so time must go by before it counts as
    // ended.
    Run(0.2);
    EXPECT_FALSE(Portrait().IsUpdating());
    game.SetProgress(GameProgressState::Playing);
    // Progress is set back to Playing before this event, because a loop begun on a finished game
    // would end again.
    run->store->EmitChanges(GameStartedEvent());
    Run(0.1);
    EXPECT_TRUE(Portrait().IsUpdating());
}

TEST_F(UIGameTest, TheCalendarButtonShowsOnlyDuringADailyDeal) {
    BootWithHud();
    ASSERT_NE(Portrait().DailyButton(), nullptr);
    EXPECT_FALSE(Portrait().DailyButton()->ActiveSelf());
    // The day comes from the fixture's clock in local time, so the deal asked for is that clock's
    // current day.
    run->Dispatch(StartDailyGameEvent(engine::ToLocalCivil(m_Clock.Now())));
    run->RunFor(3.0);
    run->Settle();
    Run(0.3);
    // Confirms that the daily deal really began; otherwise a hidden button below would say nothing
    // about the HUD.
    ASSERT_EQ(run->State()->GetDealType(), DealType::Daily);
    EXPECT_TRUE(Portrait().DailyButton()->ActiveSelf());
    EXPECT_EQ(Press("UIGame.OpenDaily"), PressResult::Pressed);
    EXPECT_EQ(Logged("CalendarButton_Clicked"), 1u);
}

TEST_F(UIGameTest, TheWandBadgeShowsTheWandsOwnedAndHidesWithNone) {
    BootWithHud();
    const struct {
        int wands;
        // The order takes the badge from shown to hidden and back, so a badge that can only be
        // hidden would fail on the last row.
        bool shown;
    } cases[] = {{3, true}, {0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wands);
        // AddWands takes a difference, so the target minus the present count lands on the target:
        // going from 3 to 0 adds -3.
        run->store->GetUserData().AddWands(c.wands - run->store->UserData().MagicWands());
        Run(0.2);
        EXPECT_EQ(Portrait().WandCounter().ActiveSelf(), c.shown);
        EXPECT_EQ(Portrait().MagicWandCostTxt().Text(), std::to_string(c.wands));
    }
}

// Undo needs both history and a board in its Playing phase. The history stays in place throughout,
// so the change in the button comes from the phase.
TEST_F(UIGameTest, UndoIsOffWhileTheBoardIsBusyEvenWithHistory) {
    BootWithHud();
    run->store->CurrentBoard()->StartTimer();
    // Making a hinted move gives undo something to take back.
    run->store->CurrentBoard()->ExecuteMove(run->Board().HintMoves().front());
    run->Settle();
    Run(0.2);
    ASSERT_TRUE(Portrait().UndoButton().Enabled());
    // The wand keeps the board out of Playing while its card flies.
    run->store->GetUserData().SetUsedWand();
    run->store->GetUserData().AddWands(1);
    // The wand was marked as used above because a first use waits for its explanation, and the
    // card would not be flying yet.
    run->Dispatch(UseMagicWandEvent(0.0f));
    // Kept short so that the card is still in flight; the assertion on the phase fails if the
    // board has already finished.
    Run(0.15);
    ASSERT_NE(run->Board().Phase(), GameBoardState::Playing);
    EXPECT_FALSE(Portrait().UndoButton().Enabled());
    run->Settle();
    Run(0.2);
    EXPECT_TRUE(Portrait().UndoButton().Enabled());
}

TEST_F(UIGameTest, MovesAndTimeFollowTheMovesSetting) {
    BootWithHud();
    // Both directions of the switch are covered. The groups are checked straight after the event,
    // with no time run, so the HUD must apply the setting during the refresh itself.
    for (bool on : {true, false, true}) {
        run->store->EmitChanges(ChangeMovesSettingEvent(on));
        EXPECT_EQ(Portrait().MovesGroup().ActiveSelf(), on);
        EXPECT_EQ(Portrait().TimerGroup().ActiveSelf(), on);
        EXPECT_EQ(hud->Landscape().MovesGroup().ActiveSelf(), on);
        // The score does not belong to this setting and stays visible either way.
        EXPECT_TRUE(Portrait().ScoreGroup().ActiveSelf());
    }
}

TEST_F(UIGameTest, AButtonPressedTwiceWithinItsRestActsOnce) {
    BootWithHud();
    const struct {
        const char* operation;
        const char* logged;  // null: logs nothing
    } cases[] = {
        {"UIGame.OpenMenu", "MainMenuButton_Clicked"},
        {"UIGame.OpenSettings", "SettingsButton_Clicked"},
        {"UIGame.OpenShop", "ShopButton_Clicked"},
        {"UIGame.OpenMissions", "MissionButton_Clicked"},
        {"UIGame.Hint", nullptr},
    };
    // The press at 0 s is accepted, the one at 0.2 s refused and the one at 0.6 s accepted, so the
    // rest has to end between the last two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(Press(c.operation), PressResult::Pressed);
        Run(0.2);
        EXPECT_EQ(Press(c.operation), PressResult::Unavailable) << "still resting";
        Run(0.4);
        EXPECT_EQ(Press(c.operation), PressResult::Pressed) << "rested";
        if (c.logged != nullptr) {
            // Three presses, two log entries: the refused press must not be logged.
            EXPECT_EQ(Logged(c.logged), 2u);
        }
        // Lets the second press's rest run out and closes what it opened, so the next operation
        // starts from a bare HUD.
        Run(0.6);
        run->CloseScreens();
    }
}

// A finger reaches the buttons where they are drawn, through the layer's touch areas (not only
// through the operations scripts press), while the rest of the screen stays the board's.
TEST_F(UIGameTest, ATapWhereAButtonIsDrawnPressesItAndTapsElsewhereFallThrough) {
    BootWithHud();
    // The press and release points are the same, which makes the gesture a tap in place. It goes
    // through the layer stack as a finger's would, not straight to the button.
    auto tapAt = [&](engine::Vec2 pixel) {
        engine::Gesture tap;
        tap.position = tap.pressPosition = pixel;
        stack.Route(tap);
    };
    // Screen pixels have y down; the interface's rectangles y up.
    auto centreOf = [](const Button& button) {
        const Rect r = button.Rect().WorldRect();
        // Flips y on a screen 1920 high: a centre at y 1800 in the interface lies 120 pixels from
        // the top.
        return engine::Vec2{r.Center().x, 1920.0f - r.Center().y};
    };
    const struct {
        // A pointer to the accessor lets one loop fetch a different button for every row.
        Button& (UIGame::*button)() const;
        const char* logged;
    } cases[] = {
        {&UIGame::MenuButton, "MainMenuButton_Clicked"},
        {&UIGame::SettingsButton, "SettingsButton_Clicked"},
        {&UIGame::ShopButton, "ShopButton_Clicked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        const engine::Vec2 at = centreOf((Portrait().*c.button)());
        // Checks the touch area by itself first, so a failure shows whether the area is missing or
        // the tap was lost on its way.
        EXPECT_TRUE(layer->pointers.HitTest(layer->camera.ScreenToWorld(at)).has_value());
        tapAt(at);
        EXPECT_EQ(Logged(c.logged), 1u) << "the tap did not reach the button";
        Run(0.6);
        run->CloseScreens();
        Run(0.6);
    }
    EXPECT_FALSE(layer->pointers.HitTest(layer->camera.ScreenToWorld({540.0f, 960.0f})))
        << "the middle of the screen belongs to the board under the HUD";
}

TEST_F(UIGameTest, TheShopLogsTheNoWandsVariantOnlyWithoutWands) {
    BootWithHud();
    // Adding the negative of the present count leaves exactly zero wands.
    run->store->GetUserData().AddWands(-run->store->UserData().MagicWands());
    ASSERT_EQ(Press("UIGame.OpenShop"), PressResult::Pressed);
    EXPECT_EQ(Logged("ShopButton_Clicked_NoWands"), 1u);
    // The button rests after a press, so without this wait the second press would be refused.
    Run(0.6);
    run->CloseScreens();
    run->store->GetUserData().AddWands(2);
    ASSERT_EQ(Press("UIGame.OpenShop"), PressResult::Pressed);
    // The count is 2 because the press without wands was counted under the plain name too, next to
    // its variant.
    EXPECT_EQ(Logged("ShopButton_Clicked"), 2u);
    EXPECT_EQ(Logged("ShopButton_Clicked_NoWands"), 1u);
}

TEST_F(UIGameTest, UndoComesBackAfterItsRestOnlyWhileThereIsHistoryLeft) {
    const struct {
        int movesBefore;
        // With one move, undoing it empties the history and the button stays off; with two, one
        // move is left and it comes back.
        bool enabledAfter;
    } cases[] = {{1, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movesBefore);
        // Every row needs an untouched game, so the fixture is rebuilt by hand. GoogleTest's own
        // SetUp has already run before the first pass, and its TearDown closes the last one.
        TearDown();
        SetUp();
        BootWithHud();
        for (int i = 0; i < c.movesBefore; ++i) {
            run->Settle();
            // Guards the front() below, which must not be called on an empty list.
            ASSERT_FALSE(run->Board().HintMoves().empty());
            run->store->CurrentBoard()->StartTimer();
            run->store->CurrentBoard()->ExecuteMove(run->Board().HintMoves().front());
            run->Frame();
        }
        run->Settle();
        Run(0.2);
        ASSERT_TRUE(Portrait().UndoButton().Enabled()) << "history makes undo available";
        ASSERT_EQ(Press("UIGame.Undo"), PressResult::Pressed);
        // Still inside the rest; in the two-move case history remains, so the rest alone must keep
        // the button off.
        Run(0.3);
        EXPECT_FALSE(Portrait().UndoButton().Enabled()) << "resting, whatever the history";
        // Takes the time since the press to 0.8 s, past the rest, before the board settles and the
        // loop refreshes the button.
        Run(0.5);
        run->Settle();
        Run(0.2);
        EXPECT_EQ(Portrait().UndoButton().Enabled(), c.enabledAfter);
    }
}

TEST_F(UIGameTest, BadgesCountWaitingGoalsAndTheDailyChallenge) {
    // Thresholds of 99 are out of reach for a newly built fixture, while the zeros in the other
    // setup are met from the start.
    const char* hidden = R"({"goals_req":{"session":99,"games_played":99},)"
                         R"("daily_challenge_req":{"session":99,"games_played":99}})";
    const char* shown = R"({"goals_req":{"session":0,"games_played":0},)"
                        R"("daily_challenge_req":{"session":0,"games_played":0}})";
    const struct {
        const char* name;
        const char* setup;
        int completedGoals;
        // The goals button's own badge follows the waiting goals alone, whereas the summary count
        // also depends on the configuration. The third row separates them: badge shown, summary
        // hidden.
        bool missionBadge;
        const char* summary;  // with one goal waiting; null: hidden
    } cases[] = {
        {"daily only", shown, 0, false, "1"},
        {"goal and daily", shown, 1, true, "2"},
        {"both hidden by the configuration, the goals button keeps its badge", hidden, 1, true,
         nullptr},
        {"nothing waiting", hidden, 0, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BootWithHud();
        // Without the goal manager nothing waits; with it, one goal of the day is completed.
        int waiting = 0;
        if (c.completedGoals > 0) {
            goals::GoalManager& goals = run->AddGoals();
            goals.AddProgress(goals.GoalsInOrder().front().m_ID, 1);
            // Read from the manager, not assumed to be one, since the same progress may complete
            // more than one goal.
            waiting = goals.GetUncollectedGoalCount();
            ASSERT_GT(waiting, 0);
        }
        // The configuration changes after the boot, so the running loop has to pick it up.
        SetGameSetup(c.setup);
        Run(0.2);
        EXPECT_EQ(Portrait().NotificationMission().ActiveSelf(), c.missionBadge);
        if (c.missionBadge) {
            EXPECT_EQ(Portrait().NotificationMissionTxt().Text(), std::to_string(waiting));
        }
        EXPECT_EQ(Portrait().Notifications().ActiveSelf(), c.summary != nullptr);
        if (c.summary != nullptr) {
            // The table assumes one waiting goal, so further ones are added on top. With three
            // waiting, the row for goal and daily expects 2 + 2 = 4: three goals and the daily
            // challenge.
            EXPECT_EQ(std::stoi(Portrait().NotificationsTxt().Text()),
                      std::stoi(c.summary) + (c.completedGoals > 0 ? waiting - 1 : 0));
        }
    }
}

TEST_F(UIGameTest, ClearingEveryBadgeLogsOncePerHudAndStartingClearLogsNothing) {
    // Set before the boot so that the HUD begins with nothing to notify about; a count that starts
    // at zero must not be taken for one that was cleared.
    SetGameSetup(R"({"daily_challenge_req":{"session":99,"games_played":99},)"
                 R"("goals_req":{"session":99,"games_played":99}})");
    BootWithHud();
    Run(1.0);
    EXPECT_EQ(Portrait().NotificationCount(), 0);
    EXPECT_EQ(Logged("ClearedAllNotifications"), 0u);

    // There is no goal manager in this test, so the daily challenge is the one thing that can
    // raise the count.
    SetGameSetup(R"({"daily_challenge_req":{"session":0,"games_played":0}})");
    Run(0.2);
    EXPECT_EQ(Portrait().NotificationCount(), 1);
    SetGameSetup(R"({"daily_challenge_req":{"session":99,"games_played":99}})");
    // A full second gives the loops many passes over a count of zero, and still each instance may
    // log its clearing just once.
    Run(1.0);
    EXPECT_EQ(Logged("ClearedAllNotifications"), 2u) << "one per instance, once";
}

TEST_F(UIGameTest, TheGoalBalloonIsOfferedOnceTwoSecondsAfterAStartThatFindsAGoal) {
    BootWithHud();
    goals::GoalManager& goals = run->AddGoals();
    // The goal has to be waiting before the start event, since the start is when the HUD looks for
    // one.
    goals.AddProgress(goals.GoalsInOrder().front().m_ID, 1);
    ASSERT_FALSE(run->store->UserData().MissionTut());

    run->store->EmitChanges(GameStartedEvent());
    // Closed at 1.8 s and open at 2.3 s places the delay of two seconds between the two checks.
    // The tutorial is already recorded as shown in the first check, before the balloon opens.
    Run(1.8);
    EXPECT_FALSE(run->IsOpen(ScreenIDs::BalloonID));
    EXPECT_TRUE(run->store->UserData().MissionTut());
    EXPECT_TRUE(Portrait().ShowingMission());
    Run(0.5);
    ASSERT_TRUE(run->IsOpen(ScreenIDs::BalloonID));
    // The stub keeps the data a screen was last opened with, under the screen's name, so the
    // balloon's contents can be read without a real balloon.
    const auto data = StubScreen::LastData()[ScreenIDs::BalloonID.Name()];
    ASSERT_NE(data, nullptr);
    const auto& balloon = data->Get<MissionBalloonData>(ScreenDataConstants::MissionBalloonDataKey);
    EXPECT_EQ(balloon.MissionsCompleted, 1);
    EXPECT_EQ(balloon.HandBtnId, 1);
    EXPECT_FLOAT_EQ(data->template Get<float>(ScreenDataConstants::ActivateBGTime), 6.0f);
    EXPECT_TRUE(Portrait().MissionCanvasOverride());
    // While the balloon is up, the goals button's canvas is sorted at this higher order to stay
    // above the backdrop.
    EXPECT_EQ(Portrait().MissionCanvas()->SortOrder(), UIGame::MissionOverrideOrder);

    // This event, not the closing of the screen, puts the canvas back, which is why it comes
    // before CloseScreens and is checked at once.
    run->store->EmitChanges(BalloonWindowClosed());
    EXPECT_FALSE(Portrait().MissionCanvasOverride());
    EXPECT_FALSE(Portrait().ShowingMission());
    run->CloseScreens();

    run->store->EmitChanges(GameStartedEvent());
    // Longer than the two-second delay, so a second offer would have opened by now.
    Run(3.0);
    EXPECT_FALSE(run->IsOpen(ScreenIDs::BalloonID)) << "offered once in the player's lifetime";
}

// The balloon's backdrop covers the whole screen above the HUD; the goals button it points at
// is drawn, and tapped, above it.
TEST_F(UIGameTest, TheGoalsButtonTakesTheBalloonDownAndOpensTheGoals) {
    BootWithHud();
    int backdropTaps = 0;
    // Stands in for the backdrop with a target over the whole 1080 by 1920 screen that counts the
    // presses it receives.
    const engine::PointerTargetId backdrop = screens->pointers.Add(
        engine::CenteredRect{{540.0f, 960.0f}, {1080.0f, 1920.0f}}, 0,
        engine::PointerHandlers{[&](const engine::PointerEvent&) { ++backdropTaps; }, {}, {}, {}});
    goals::GoalManager& goals = run->AddGoals();
    goals.AddProgress(goals.GoalsInOrder().front().m_ID, 1);
    run->store->EmitChanges(GameStartedEvent());
    // Waits out the two-second delay so that the balloon is on top when the tap comes.
    Run(3.0);
    ASSERT_EQ(run->TopScreen(), ScreenIDs::BalloonID.Name());
    const Rect button = Portrait().MissionButton().Rect().WorldRect();
    engine::Gesture tap;
    tap.position = tap.pressPosition = {button.Center().x, 1920.0f - button.Center().y};
    stack.Route(tap);
    EXPECT_EQ(backdropTaps, 0) << "the tap went to the backdrop under the goals button";
    // The handler refers to a local counter, so the target must be gone before the test returns
    // and the fixture is torn down.
    screens->pointers.Remove(backdrop);
    EXPECT_FALSE(Portrait().MissionCanvasOverride());
    EXPECT_FALSE(Portrait().ShowingMission());
    Run(2.0);
    EXPECT_FALSE(run->IsOpen(ScreenIDs::BalloonID));
    EXPECT_TRUE(run->IsOpen(ScreenIDs::GoalsID));
}

// The order of precedence is what matters here: a move number wins over both flags, restock wins
// over no more moves, and no more moves alone gives two messages, the second of them queued.
TEST_F(UIGameTest, HintResultsBecomeTooltipsOnTheHintsChannel) {
    const struct {
        bool noMoreMoves, restock;
        int number, max;
        std::vector<std::string> shown;  // the message up, then the waiting ones
    } cases[] = {
        {false, false, 2, 5, {"Move 2 of 5"}},
        {true, true, 1, 3, {"Move 1 of 3"}},
        {true, true, 0, 0, {"Deal from the stock"}},
        {true, false, 0, 0, {"No more moves", "Try the magic wand"}},
        {false, false, 0, 0, {}},
    };
    BootWithHud();
    auto* channel = hud->Tooltips().Channel("hints");
    ASSERT_NE(channel, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.empty() ? "nothing" : c.shown.front());
        // Clears the message and the queue left by the row before, so that what is read below
        // comes from this event alone.
        channel->StopAll();
        run->store->EmitChanges(ShowHintMoveEvent(c.noMoreMoves, c.restock, c.number, c.max));
        std::vector<std::string> seen;
        // The message on display is not part of the wait queue, so it is collected first to keep
        // the order in which the player sees them.
        if (!channel->Text().empty()) seen.push_back(channel->Text());
        for (const auto& waiting : channel->WaitQueue()) seen.push_back(waiting.Message);
        EXPECT_EQ(seen, c.shown);
    }
}

// The board shows a hint's moves 1.1 s apart and a label stays up longer than that: each label
// must still name the move whose ghosts are flying, and go when they do.
TEST_F(UIGameTest, TheHintLabelNamesTheMoveTheGhostsShow) {
    BootWithHud();
    auto* channel = hud->Tooltips().Channel("hints");
    ASSERT_NE(channel, nullptr);
    // Counted before the hint is used, as the total that every label must name.
    const int moves = static_cast<int>(run->Board().HintMoves().size());
    ASSERT_GE(moves, 2) << "the first deal offers several moves";
    ASSERT_NE(run->Board().HintMoves().back().Type, MoveType::StockToTableau);
    run->Dispatch(UseHintEvent());
    // Half-way through each move's 1.1 s.
    Run(0.5);
    // The samples fall at 0.5, 1.6 and 2.7 s and so on, in the middle of each 1.1 s step. The last
    // pass ends about half a second after the final move, when the label should be gone.
    for (int move = 1; move <= moves; ++move) {
        SCOPED_TRACE("move " + std::to_string(move));
        EXPECT_EQ(channel->Text(), "Move " + std::to_string(move) + " of " + std::to_string(moves));
        EXPECT_TRUE(channel->WaitQueue().empty()) << "no older label waits its turn";
        Run(1.1);
    }
    EXPECT_EQ(channel->Text(), "") << "the display has ended and its ghosts are gone";
}

TEST_F(UIGameTest, WinningHidesTheBarsAndDisablesEveryButton) {
    BootWithHud();
    run->store->EmitChanges(GameWonEvent());
    // Both instances must react, including the one that is off screen, or turning the device after
    // a win would bring live buttons back.
    for (UIGame* game : {&Portrait(), &hud->Landscape()}) {
        EXPECT_FALSE(game->GameBar().ActiveSelf());
        EXPECT_TRUE(game->GameBar().Controller().GetBool(AnimatedGroup::HiddenId));
        EXPECT_FALSE(game->TopBarContent().ActiveSelf());
        EXPECT_FALSE(game->HintMessage().ActiveSelf());
        for (Button* b : {&game->UndoButton(), &game->HintButton(), &game->MagicWandButton(),
                          &game->MenuButton(), &game->ShopButton(), &game->SettingsButton(),
                          &game->MissionButton()})
            EXPECT_FALSE(b->Enabled()) << b->Name();
    }
    // Any kind of refusal will do; what counts is that no operation still acts after the win.
    for (const std::string& operation : UIGame::OperationNames())
        EXPECT_NE(Press(operation), PressResult::Pressed) << operation;
    // The goals button, in its own canvas, leaves with the game bar.
    Run(0.1);
    // Asks about the hierarchy because the button can stay active itself while a parent that has
    // been switched off hides it.
    EXPECT_FALSE(Portrait().MissionButton().ActiveInHierarchy());
}

TEST_F(UIGameTest, TheWandEffectPlaysOnTheHudShowingAndHoldsTheButton) {
    BootWithHud();
    run->store->GetUserData().SetUsedWand();
    // The sound is compared with a count taken beforehand; a rise of exactly one also shows that
    // the two instances do not both play it.
    const int soundsBefore = run->media.Count("wand_used");
    run->store->EmitChanges(UseMagicWandEvent(0.0f));
    EXPECT_TRUE(Portrait().IsPlayingWandFx());
    EXPECT_FALSE(hud->Landscape().IsPlayingWandFx()) << "only the instance on screen plays it";
    EXPECT_TRUE(Portrait().MagicWandFx().ActiveSelf());
    EXPECT_FALSE(Portrait().MagicWandButton().Enabled());
    EXPECT_EQ(run->media.Count("wand_used"), soundsBefore + 1);
    // Just past the clip the effect is gone but the button is still held; 0.3 s later it must be
    // free again.
    Run(UIGame::WandClipSeconds + 0.1);
    EXPECT_FALSE(Portrait().MagicWandFx().ActiveSelf());
    EXPECT_FALSE(Portrait().MagicWandButton().Enabled());
    Run(0.3);
    EXPECT_TRUE(Portrait().MagicWandButton().Enabled());
}

TEST_F(UIGameTest, TheFirstWandWaitsForItsExplanationToBeAnswered) {
    BootWithHud();
    ASSERT_FALSE(run->store->UserData().UsedWand());
    run->store->EmitChanges(UseMagicWandEvent(0.0f));
    // Waiting alone must not start the effect, however long the explanation stays unanswered in
    // this span.
    Run(2.0);
    EXPECT_FALSE(Portrait().MagicWandFx().ActiveSelf());
    run->store->GetUserData().SetUsedWand();
    // The effect does not start on the answer at once: it is still off after 0.4 s and on by 0.7
    // s.
    Run(0.4);
    EXPECT_FALSE(Portrait().MagicWandFx().ActiveSelf());
    Run(0.3);
    EXPECT_TRUE(Portrait().MagicWandFx().ActiveSelf());
}

TEST_F(UIGameTest, TurningSwapsTheHudsAndKeepsTheGameBarShown) {
    BootWithHud();
    ASSERT_TRUE(Portrait().ShowingGameBar());
    // The turn is played by hand, the old HUD switched off before the new one is switched on, so
    // that scripted presses have one HUD to go to.
    Portrait().OnOrientationDisabled();
    EXPECT_FALSE(Portrait().Root().ActiveSelf());
    EXPECT_TRUE(Portrait().GameBar().Controller().GetBool(AnimatedGroup::HiddenId));
    hud->Landscape().OnOrientationEnabled();
    EXPECT_TRUE(hud->Landscape().Root().ActiveSelf());
    EXPECT_FALSE(hud->Landscape().GameBar().Controller().GetBool(AnimatedGroup::HiddenId));
    // The scripted presses now reach the landscape HUD.
    EXPECT_EQ(Press("UIGame.OpenSettings"), PressResult::Pressed);
    EXPECT_FALSE(hud->Landscape().SettingsButton().Enabled());
    // The portrait button keeps its state, which shows that the press reached the landscape HUD
    // alone.
    EXPECT_TRUE(Portrait().SettingsButton().Enabled());
}

TEST_F(UIGameTest, EveryOperationIsRegisteredAndNeedsAHudOnScreen) {
    MakeHud();
    // No HUD is showing after this. The names must still be registered, and the answer must be
    // that they are unavailable, not that they are unknown.
    Portrait().OnOrientationDisabled();
    for (const std::string& operation : UIGame::OperationNames()) {
        EXPECT_TRUE(OperationRegistry::Shared().Contains(operation)) << operation;
        EXPECT_EQ(Press(operation), PressResult::Unavailable) << operation;
    }
}

TEST_F(UIGameTest, OnceTheHudIsGoneNeitherPressesNorRefreshesReachIt) {
    BootWithHud();
    ASSERT_TRUE(Portrait().IsRegistered());
    // Shows that the operation works while the HUD lives, so the refusals below come from its end.
    ASSERT_EQ(Press("UIGame.OpenSettings"), PressResult::Pressed);
    Run(0.6);
    run->CloseScreens();
    hud.reset();
    run->Frame();
    // The list of names is static, so it can still be read after the HUD has been destroyed.
    for (const std::string& operation : UIGame::OperationNames())
        EXPECT_EQ(Press(operation), PressResult::Unavailable) << operation;
    // The store's refreshes go on without the HUD (a HUD still registered would be reached
    // after its end).
    run->store->EmitChanges(GameStartedEvent());
    // One event of each kind the HUD reacts to, a start and a hint result, is sent through the
    // store's observers.
    run->store->EmitChanges(ShowHintMoveEvent(false, false, 1, 2));
    run->Frame();
    EXPECT_TRUE(run->store->IsGameManagerReady());
}

}  // namespace
}  // namespace quillory::lindrel::ui
