// The goals screen over the real store and goal manager: what each goal shows in each state,
// playing and collecting, the special goal's lock and its ads, the countdown, a cached screen
// opened again and a new day's goals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GoalsScreens.h"

namespace quillory::lindrel {
namespace {

using goals::GoalState;

class GoalsScreenTest : public testing::GoalsScreens {
protected:
    // The keys are the ones the fixture gives its goals, and the short English texts make the
    // expected descriptions easy to read off. They are in place before the test starts its run.
    void SetUp() override {
        testing::UseTexts({{"GOAL_WIN_X_DEALS", "Win {0} games"},
                           {"GOAL_USE_MAGIC_WAND", "Use the wand {0} times"},
                           {"GOAL_WIN_IN_X_MOVES", "Win within {0} moves"},
                           {"GOAL_WIN_WITH_X_HINTS", "Win with {0} hints"},
                           {"GOAL_WIN_STREAK", "Win {0} in a row"},
                           {"GOAL_REWARD_COINS", "{0} coins"}});
    }
    // Which of a goal's parts show: bar, reward, play, collect, done mark.
    static std::vector<bool> Shown(const UIDailyGoalElement& e) {
        // All five flags are compared at once, so a part that shows when it should be hidden fails
        // the test just like a missing one.
        return {e.Bar().ActiveSelf(), e.Reward().ActiveSelf(), e.PlayButton().ActiveSelf(),
                e.CollectButton().ActiveSelf(), e.Completed().ActiveSelf()};
    }
    // Reads the balance from the store and not from the screen, so the tests check what was really
    // paid.
    int Coins() const { return m_Run->store->UserData().Coins(); }
};

TEST_F(GoalsScreenTest, ListsTheDaysGoalsInOrderWithTheirTextsAndCounts) {
    StartWithGoals();
    // Made before the screen opens, so the content has to pick the progress up when it loads. One
    // use out of three gives the count 1/3 and a bar one third full.
    m_Goals->AddProgress(kWand, 1);
    UIGoalsContent* content = OpenGoals();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->Goals().size(), 3u);
    const char* descriptions[] = {"Win 1 games", "Use the wand 3 times", "Win within 200 moves"};
    // The third goal counts wins, not moves: 200 is the limit in its description, and the count
    // still runs to 1.
    const char* counts[] = {"0/1", "1/3", "0/1"};
    const int rewards[] = {50, 75, 100};
    // Places start at 1, as GoalAt expects, while the arrays above start at 0.
    for (int place = 1; place <= 3; ++place) {
        SCOPED_TRACE("goal " + std::to_string(place));
        const UIDailyGoalElement& goal = *content->GoalAt(place);
        EXPECT_EQ(goal.NumberTxt().Text(), std::to_string(place) + ".");
        EXPECT_EQ(goal.DescTxt().Text(), descriptions[place - 1]);
        EXPECT_EQ(goal.ProgressionTxt().Text(), counts[place - 1]);
        EXPECT_EQ(goal.CoinsTxt().Text(), std::to_string(rewards[place - 1]) + " COINS");
        // None of the three goals is complete, so each shows its bar, reward and play button, and
        // neither collect button nor mark.
        EXPECT_EQ(Shown(goal), (std::vector<bool>{true, true, true, false, false}));
    }
    EXPECT_FLOAT_EQ(content->GoalAt(2)->Bar().Value(), 1.0f / 3.0f);
    // 14:00 local on the test clock.
    EXPECT_EQ(content->EndsInTxt().Text(), TimeUntilMidnight(m_Clock.Now()));
    // Checked apart from the text, which would look the same at this moment if the countdown had
    // been written once and then stood still.
    EXPECT_TRUE(content->CountingDown());
}

TEST_F(GoalsScreenTest, ACompletedGoalIsCollectedOnceAndThenShowsItsMark) {
    StartWithGoals();
    // The goal needs a single win, so this one step completes it.
    m_Goals->AddProgress(kWin, 1);
    UIGoalsContent* content = OpenGoals();
    ASSERT_NE(content, nullptr);
    // Completing swaps the play button for the collect button, while the bar and the reward stay
    // until the coins are collected.
    EXPECT_EQ(Shown(*content->GoalAt(1)), (std::vector<bool>{true, true, false, true, false}));
    EXPECT_EQ(Press("UIGoalsScreen.PlayGoal1"), PressResult::Unavailable);

    // Taken just before collecting, so the test does not depend on how many coins a new player
    // starts with.
    const int before = Coins();
    ASSERT_EQ(Press("UIGoalsScreen.CollectGoal1"), PressResult::Pressed);
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(m_Goals->GetGoal(kWin)->State(), GoalState::Collected);
    EXPECT_EQ(Shown(*content->GoalAt(1)), (std::vector<bool>{false, false, false, false, true}));
    // The counter counted up to the new balance.
    ASSERT_FALSE(m_Run->coinCounts.empty());
    EXPECT_EQ(m_Run->coinCounts.back(), (testing::StoreRun::CoinCount{before, before + 50, 2.0f}));

    // The second press finds no button. The unchanged balance and the single event below show that
    // nothing was paid or logged twice.
    EXPECT_EQ(Press("UIGoalsScreen.CollectGoal1"), PressResult::Unavailable);
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(m_Sink.CountEvents("CollectedMission_1"), 1u);
    // A collected goal no longer counts as waiting, and the other two are not complete, so the
    // number is zero.
    EXPECT_EQ(m_Run->store->UncollectedGoalCount(), 0);
}

TEST_F(GoalsScreenTest, PlayingAGoalStartsItsGameAndClosesTheScreen) {
    StartWithGoals();
    ASSERT_NE(OpenGoals(), nullptr);
    ASSERT_EQ(Press("UIGoalsScreen.PlayGoal2"), PressResult::Pressed);
    RunFor(1.0);
    m_Run->Settle();
    EXPECT_FALSE(m_Run->IsOpen(ScreenIDs::GoalsID));
    ASSERT_NE(m_Run->store->CurrentGameManager(), nullptr);
    // The addresses are compared, so this holds only if the game running is the one for goals and
    // not some other game of the store.
    EXPECT_EQ(m_Run->store->CurrentGameManager(), &m_Run->store->GoalsGameManager());
    // The second place holds the wand goal, so this ties the button's number to the goal that is
    // started.
    EXPECT_EQ(m_Run->store->GoalsGameManager().CurrentGoalID(), kWand);
}

TEST_F(GoalsScreenTest, ClosingLogsOnceForTheWindowThePlayerSaw) {
    // Runs once upright and once turned. The log must get one entry for each close in either
    // orientation.
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        StartWithGoals(landscape ? 1920 : 1080, landscape ? 1080 : 1920);
        ASSERT_NE(OpenGoals(), nullptr);
        // Only the growth is checked, so events left in the sink by the earlier pass would not
        // matter.
        const std::size_t before = m_Sink.CountEvents("ClosedMissions");
        ASSERT_EQ(Press("UIGoalsScreen.Close"), PressResult::Pressed);
        RunFor(1.0);
        EXPECT_FALSE(m_Run->IsOpen(ScreenIDs::GoalsID));
        EXPECT_EQ(m_Sink.CountEvents("ClosedMissions"), before + 1);
        // The closed screen may be gone or kept in the cache. Both are accepted, as long as a kept
        // one has stopped its countdown.
        EXPECT_FALSE(Screen() != nullptr && Screen()->Content()->CountingDown());
        // Ends this run by hand so that the other orientation can start its own.
        TearDown();
    }
}

TEST_F(GoalsScreenTest, ACachedScreenOpenedAgainReloadsItsElementsInsteadOfAddingSome) {
    StartWithGoals();
    UIGoalsContent* content = OpenGoals();
    ASSERT_NE(content, nullptr);
    // Kept to compare addresses later: the same pointer after reopening means the element was
    // reused and not built again.
    const UIDailyGoalElement* first = content->GoalAt(1);
    ASSERT_EQ(Press("UIGoalsScreen.Close"), PressResult::Pressed);
    RunFor(1.0);
    // Progress made while the screen is closed, so only a reload on opening can bring up the
    // collect button checked at the end.
    m_Goals->AddProgress(kWin, 1);
    ASSERT_EQ(OpenGoals(), content) << "the screen is kept cached";
    ASSERT_EQ(content->Goals().size(), 3u);
    EXPECT_EQ(content->GoalAt(1), first);
    EXPECT_TRUE(content->GoalAt(1)->CollectButton().ActiveSelf());
}

// The first day's goals are all plain; the second day's third is special. Its element must
// carry the lock whatever the screen showed before.
TEST_F(GoalsScreenTest, ANewDaysSpecialGoalGetsALockedElement) {
    StartWithGoals();
    UIGoalsContent* content = OpenGoals();
    ASSERT_NE(content, nullptr);
    // The third goal of the first day is the plain one with the move limit, so the cast to the
    // special element gives null.
    ASSERT_EQ(Special(*content), nullptr);
    // The day changes while the screen is open. NextDay also runs 0.3 seconds, which leaves time
    // for the day check and for the screen to follow.
    NextDay();
    ASSERT_EQ(m_Goals->GetGoal(kSpecial)->Number(), 3);
    // Looked up after the change, because the third place needs an element of another type than it
    // had the day before.
    UIDailySpecialGoalElement* special = Special(*content);
    ASSERT_NE(special, nullptr) << "the open screen follows the new day";
    EXPECT_EQ(special->NumberTxt().Text(), "SPECIAL");
    EXPECT_TRUE(special->Locked());
    // No ad watched yet, out of the two that are asked for.
    EXPECT_EQ(special->WatchAdCounterTxt().Text(), "0/2");
    EXPECT_FALSE(special->PlayButton().ActiveSelf());
    EXPECT_EQ(Press("UIGoalsScreen.PlayGoal3"), PressResult::Unavailable);
    EXPECT_EQ(content->GoalAt(1)->DescTxt().Text(), "Win 1 games");
}

TEST_F(GoalsScreenTest, WithNoAdReadyTheSpecialGoalSaysSoAndStaysLocked) {
    StartWithGoals();
    NextDay();
    UIGoalsContent* content = OpenGoals();
    ASSERT_NE(content, nullptr);
    ASSERT_NE(Special(*content), nullptr);
    // Tried twice, to show that a failed try leaves the button usable and logs its failure each
    // time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_EQ(Press(UIDailySpecialGoalElement::WatchAdOperation), PressResult::Pressed);
        RunFor(0.6);
        EXPECT_EQ(m_Run->TopScreen(), "MessageNoAd");
        // Takes the message away so that the goals screen is on top again for the next try.
        m_Run->ui->QueuePop();
        RunFor(1.0);
    }
    EXPECT_EQ(m_Sink.CountEvents("ADS_REWARDED_SHOW_FAILED"), 2u);
    // The watch event belongs to an ad that is really shown, so a failed try must not log it or
    // move the count.
    EXPECT_EQ(m_Sink.CountEvents("WatchSpecialGoalAd_1"), 0u);
    EXPECT_EQ(m_Goals->SpecialGoalAds(), 0);
    EXPECT_TRUE(Special(*content)->Locked());
    EXPECT_EQ(Press("UIGoalsScreen.PlayGoal3"), PressResult::Unavailable);
}

TEST_F(GoalsScreenTest, TheConfiguredNumberOfWatchedAdsUnlocksTheSpecialGoalForGood) {
    // Stands in for the ad service, so that the test decides when an ad is ready and how it ends.
    testing::HeldRewardedAds ads;
    StartWithGoals();
    // Set after the start, when the screen environment exists, and before the goals screen is
    // opened.
    m_Run->screenEnv.Ads = &ads;
    NextDay();
    UIGoalsContent* content = OpenGoals();
    ASSERT_NE(content, nullptr);
    UIDailySpecialGoalElement* special = Special(*content);
    ASSERT_NE(special, nullptr);
    ads.ready = true;

    // Closed early: nothing counts.
    ASSERT_EQ(Press(UIDailySpecialGoalElement::WatchAdOperation), PressResult::Pressed);
    // The button is still there while the ad plays, so the press itself is reported as Pressed.
    // Only the number of ads shown tells that it was ignored.
    EXPECT_EQ(Press(UIDailySpecialGoalElement::WatchAdOperation), PressResult::Pressed);
    EXPECT_EQ(ads.shown, 1) << "a second press while the ad plays asks for no second ad";
    // Cancel runs the callback for an ad closed early, which must end the waiting state without
    // raising the count.
    ads.Cancel();
    EXPECT_EQ(m_Goals->SpecialGoalAds(), 0);
    EXPECT_FALSE(special->WatchingAd());

    // The counter after each ad: one of two, then an empty text, since the second ad unlocks the
    // goal.
    const char* counters[] = {"1/2", ""};
    for (int watched = 1; watched <= 2; ++watched) {
        ASSERT_EQ(Press(UIDailySpecialGoalElement::WatchAdOperation), PressResult::Pressed);
        ads.Watch();
        EXPECT_EQ(m_Goals->SpecialGoalAds(), watched);
        EXPECT_EQ(special->WatchAdCounterTxt().Text(), counters[watched - 1]);
    }
    EXPECT_EQ(m_Sink.CountEvents("WatchSpecialGoalAd_1"), 2u);  // the cancelled one and one
    // The number in the name is that of the ad being tried, the count so far plus one. With a
    // count of 0 both the cancelled ad and the first watched one log 1, and with a count of 1 the
    // next logs 2.
    EXPECT_EQ(m_Sink.CountEvents("WatchSpecialGoalAd_2"), 1u);
    EXPECT_EQ(m_Sink.CountEvents("SpecialGoalUnlocked"), 1u);
    EXPECT_FALSE(special->Locked());
    EXPECT_FALSE(special->WatchAdButton().ActiveSelf());
    EXPECT_EQ(Press(UIDailySpecialGoalElement::WatchAdOperation), PressResult::Unavailable);
    EXPECT_TRUE(special->PlayButton().ActiveSelf());
    // Music paused for each ad shown and resumed after each.
    const auto& tracks = m_Run->media.tracks;
    // Three ads were shown, one cancelled and two watched. The ignored press adds no pause, and
    // the cancelled ad must bring the music back too.
    EXPECT_EQ(std::count(tracks.begin(), tracks.end(), "pause"), 3);
    EXPECT_EQ(std::count(tracks.begin(), tracks.end(), "resume"), 3);

    // The count is never reset: a later day's special goal is open at once.
    NextDay();
    // Fetched again, since the new day has its own set of goals and the element may have been
    // replaced.
    special = Special(*content);
    ASSERT_NE(special, nullptr);
    EXPECT_FALSE(special->Locked());
    // The ads object is a local of this test, so the environment lets go of its pointer before the
    // object is destroyed.
    m_Run->screenEnv.Ads = nullptr;
}

TEST_F(GoalsScreenTest, TheCountdownFollowsTheClock) {
    StartWithGoals();
    UIGoalsContent* content = OpenGoals();
    ASSERT_NE(content, nullptr);
    // Starts from the test clock's own date and changes only the time, so the countdown still runs
    // to the end of the same day.
    engine::CivilDateTime late = engine::ToLocalCivil(m_Clock.Now());
    late.Hour = 23;
    late.Minute = 59;
    late.Second = 30;
    // Without this a leftover fraction would shorten the countdown: half a second past 23:59:30
    // would show 00:00:29.
    late.SubSecondTicks = 0;
    m_Clock.Set(engine::FromLocalCivil(late));
    RunFor(0.1);
    EXPECT_EQ(content->EndsInTxt().Text(), "00:00:30");
    // Five seconds on, 30 becomes 25. The short run after it gives the open screen a chance to
    // write the new text.
    m_Clock.Advance(engine::Ticks(5 * engine::TicksPerSecond));
    RunFor(0.1);
    EXPECT_EQ(content->EndsInTxt().Text(), "00:00:25");
}

}  // namespace
}  // namespace quillory::lindrel
