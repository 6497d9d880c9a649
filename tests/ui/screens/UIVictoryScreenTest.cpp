/*
 * Plays whole wins through a running game and checks what the victory screen then shows, pays and
 * starts. A test calls Win to reach the screen, compares its labels with the store and the
 * configured rewards, presses controls by operation name and lets time run before looking at the
 * outcome. Tests that loop over several wins share one run, so balances, records and solved days
 * carry over from pass to pass. Such a pass therefore ends by starting the next game, closing the
 * screens and settling, which leaves a game for the following Win.
 */
#include <gtest/gtest.h>

#include <string>

#include "StoreScreens.h"
#include "interface/manager/OperationRegistry.h"

namespace quillory::lindrel {
namespace {

class VictoryScreenTest : public testing::StoreScreens {
protected:
    void SetUp() override { Start(); }
    // Expected amounts are read from the configuration, so most checks here follow a changed
    // reward. The level-up coins in the first test are written out as a number and do not.
    const RC_GameSetup& Rules() const { return GameConfig::GameSetup(); }
};

TEST_F(VictoryScreenTest, TheLinesShowTheGameBesideTheBestAndMarkEachRecord) {
    // The first win sets every record; a slower, longer second win sets none.
    // The first win also reaches level 2, which pays 100 + 2 x 100 coins.
    struct Case {
        const char* label;
        int moves;
        float seconds;
        bool records;
        const char* time;
        int levelUpCoins;
    };
    // Times drop the fraction and do not roll over into hours: 125.7 seconds is 2 x 60 + 5, shown
    // as "02:05", and 3725 seconds is 62 x 60 + 5, shown as "62:05". The order of the rows
    // matters, as the second win is measured against the records of the first.
    const Case cases[] = {
        {"first win", 180, 125.7f, true, "02:05", 300},
        {"worse win", 400, 3725.0f, false, "62:05", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The balance must be read before Win, which already pays the coins. Clearing the recorded
        // counts makes the last one below belong to this win.
        const int coinsBefore = m_Run->store->UserData().Coins();
        m_Run->coinCounts.clear();
        UIVictoryContent* victory = Win(c.moves, c.seconds);
        ASSERT_NE(victory, nullptr);
        // Read after the win, so the best values already include it: the first pass shows 180
        // moves beside a best of 180, the second 400 beside the 180 that still stands.
        const StatisticsData& stats = m_Run->store->StatsData();
        EXPECT_EQ(victory->MovesLine().current->Text(), std::to_string(c.moves));
        EXPECT_EQ(victory->MovesLine().best->Text(), std::to_string(stats.FewestWinMoves()));
        EXPECT_EQ(victory->TimeLine().current->Text(), c.time);
        EXPECT_EQ(victory->ScoreLine().best->Text(), std::to_string(stats.HighestScore()));
        for (const auto* line :
             {&victory->MovesLine(), &victory->TimeLine(), &victory->ScoreLine()}) {
            EXPECT_TRUE(line->root->ActiveSelf());
            // A line without a record hides its chip, but the chip's coin text is filled in either
            // way, so the text is checked in both passes.
            EXPECT_EQ(line->record->ActiveSelf(), c.records);
            EXPECT_EQ(line->coins->Text(), "+" + std::to_string(Rules().coins_per_record));
        }
        // The win's coins and the level's on their own rows; with the records' chips they add
        // up to the total, and the counter runs from the balance before to the one after.
        EXPECT_EQ(victory->WinCoins().amount->Text(), "+" + std::to_string(Rules().coins_per_win));
        EXPECT_EQ(victory->LevelCoins().root->ActiveSelf(), c.levelUpCoins > 0);
        if (c.levelUpCoins > 0) {
            EXPECT_EQ(victory->LevelCoins().caption->Text(), "LEVEL 2");
            EXPECT_EQ(victory->LevelCoins().amount->Text(), "+" + std::to_string(c.levelUpCoins));
        }
        // The first win adds three record rewards and 300 level coins to the win's own coins; the
        // second gets the win's coins alone.
        const int total =
            Rules().coins_per_win + (c.records ? 3 * Rules().coins_per_record : 0) + c.levelUpCoins;
        EXPECT_EQ(victory->TotalRewardTxt().Text(), "+" + std::to_string(total));
        EXPECT_EQ(m_Run->store->UserData().Coins(), coinsBefore + total);
        // Stops the test here when nothing was counted, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(m_Run->coinCounts.empty());
        EXPECT_EQ(m_Run->coinCounts.back().from, coinsBefore);
        EXPECT_EQ(m_Run->coinCounts.back().to, coinsBefore + total);
        EXPECT_TRUE(victory->PlayBtn().ActiveInHierarchy()) << "a classic game offers a new deal";
        EXPECT_FALSE(victory->ContinueBtn().ActiveInHierarchy());
        EXPECT_EQ(victory->LevelTypeTxt().Text(), "");
        EXPECT_GE(victory->Flashes(), 1) << "the play button flashes";

        ASSERT_EQ(Press("UIVictoryScreen.NewGame"), PressResult::Pressed);
        RunFor(1.0);
        EXPECT_FALSE(m_Run->IsOpen(ScreenIDs::VictoryID));
        ASSERT_EQ(m_Run->State()->Progress(), GameProgressState::Playing) << "a new deal";
        m_Run->CloseScreens();
        m_Run->Settle();
    }
}

TEST_F(VictoryScreenTest, PressingPlayTwiceStartsOneNewGame) {
    UIVictoryContent* victory = Win(200, 300.0f);
    ASSERT_NE(victory, nullptr);
    const std::size_t before = m_Sink.CountEvents("StartGame");
    EXPECT_EQ(Press("UIVictoryScreen.NewGame"), PressResult::Pressed);
    // No time runs between the presses, and the second is still accepted as Pressed. That a single
    // game starts is therefore owed to how the press is handled, not to a control that has gone.
    EXPECT_EQ(Press("UIVictoryScreen.NewGame"), PressResult::Pressed);
    RunFor(1.0);
    EXPECT_EQ(m_Sink.CountEvents("StartGame"), before + 1);
    EXPECT_FALSE(m_Run->IsOpen(ScreenIDs::VictoryID));
}

TEST_F(VictoryScreenTest, TheCloseControlStillStartsTheNextGameButOnlyOnce) {
    struct Case {
        const char* label;
        bool newGameFirst;  // the new game has started before the close
    };
    for (const Case c : {Case{"closed at once", false}, Case{"closed after play", true}}) {
        SCOPED_TRACE(c.label);
        UIVictoryContent* victory = Win(200, 300.0f);
        ASSERT_NE(victory, nullptr);
        // Counted before either way of starting a game, so both cases expect one more: in the
        // first the close starts it, in the second the event has done so and the close must add
        // none.
        const std::size_t before = m_Sink.CountEvents("StartGame");
        if (c.newGameFirst) {
            m_Run->Dispatch(StartClassicGameEvent(DealSuitType::One));
            // Long enough for the new game to be playing, yet the victory screen must still be up,
            // because its close control is pressed next.
            RunFor(0.1);
            ASSERT_EQ(m_Run->State()->Progress(), GameProgressState::Playing);
        }
        ASSERT_EQ(Press("UIVictoryScreen.Close"), PressResult::Pressed);
        RunFor(1.0);
        EXPECT_FALSE(m_Run->IsOpen(ScreenIDs::VictoryID));
        EXPECT_EQ(m_Sink.CountEvents("StartGame"), before + 1);
        EXPECT_EQ(m_Run->State()->Progress(), GameProgressState::Playing);
        m_Run->CloseScreens();
        m_Run->Settle();
    }
}

// The ads layer here serves no ad: the coins-for-an-ad offer is never shown and never pays.
TEST_F(VictoryScreenTest, WithoutAnAdTheOfferIsNotShownAndPaysNothing) {
    // Goes one win past the configured number, so a value of 2 would give wins 1, 2 and 3. The
    // offer must stay hidden on both sides of that limit.
    for (int win = 1; win <= Rules().free_ads_on_win + 1; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        UIVictoryContent* victory = Win(200, 300.0f);
        ASSERT_NE(victory, nullptr);
        RunFor(1.5);
        EXPECT_FALSE(victory->AdButton().ActiveInHierarchy()) << "no ad, no offer";
        const int coins = m_Run->store->UserData().Coins();
        // A hidden offer cannot be pressed at all, which differs from the case after the loop,
        // where the press is accepted and then fails.
        EXPECT_EQ(Press("UIVictoryScreen.WatchAd"), PressResult::Unavailable);
        EXPECT_EQ(m_Run->store->UserData().Coins(), coins);
        ASSERT_EQ(Press("UIVictoryScreen.NewGame"), PressResult::Pressed);
        RunFor(1.0);
        m_Run->CloseScreens();
        m_Run->Settle();
    }
    // An offer pressed as its ad goes (shown here by hand) tells the player and credits nothing.
    UIVictoryContent* victory = Win(200, 300.0f);
    ASSERT_NE(victory, nullptr);
    victory->AdButton().SetActive(true);
    const int coins = m_Run->store->UserData().Coins();
    ASSERT_EQ(Press("UIVictoryScreen.WatchAd"), PressResult::Pressed);
    RunFor(1.0);
    EXPECT_EQ(m_Run->store->UserData().Coins(), coins) << "no video ready: nothing credited";
    EXPECT_EQ(m_Run->store->UserData().WatchedWinAds(), 0);
    // Compared with a plain 1 and no earlier count: one failed attempt, reported once.
    EXPECT_EQ(m_Sink.CountEvents("ADS_REWARDED_SHOW_FAILED"), 1u);
    EXPECT_NE(m_Run->ui->GetScreen(ScreenIDs::MessageNoAdID), nullptr)
        << "the ad-unavailable message is open";
    EXPECT_FALSE(victory->AdButton().ActiveSelf()) << "the offer waits for the next ad";
    EXPECT_FALSE(victory->WatchingAd());
}

TEST_F(VictoryScreenTest, APushWithoutVictoryDataRaisesTheScreenDataError) {
    engine::SceneObject& object = m_Run->engine.CreateObject("Bare");
    auto& content = object.AddComponent<UIVictoryContent>();
    content.Build(nullptr, false);
    // Data that lacks the victory entry and a null pointer must both end in the same error. The
    // component is built by hand, so the exception reaches the test directly from OnPush.
    EXPECT_THROW(content.OnPush(std::make_shared<ScreenData>()), ScreenDataError);
    EXPECT_THROW(content.OnPush(nullptr), ScreenDataError);
}

}  // namespace
}  // namespace quillory::lindrel

namespace quillory::lindrel {
namespace {

// Today is 23 December 2026 in these runs.
TEST_F(VictoryScreenTest, ADailyWinNamesTheNextUnsolvedDayAndContinuesThere) {
    struct Case {
        const char* label;
        int played;                     // the December day won
        std::vector<int> solvedBefore;  // December days solved before this win
        const char* next;               // the date shown on the continue button
        int nextDay;
    };
    // Each case builds on the days the cases before it solved.
    const Case cases[] = {
        {"today, nothing solved: the day before", 23, {}, "December 22", 22},
        {"a past day, every later day solved: back from it", 20, {21, 22}, "December 19", 19},
        {"a past day: the next later unsolved day", 16, {}, "December 17", 17},
    };
    // The search looks at later days up to today first, then goes back. After the 23rd there is no
    // later day, so it gives the 22nd. From the 20th, days 21 to 23 are solved, so it gives the
    // 19th. From the 16th, the 17th is the nearest later day still open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Marked as solved directly in the daily data, without playing them, and before the win,
        // because the next day is chosen from what is solved by then.
        for (int day : c.solvedBefore)
            m_Run->store->DailyGameManager().Data().RegisterChallengeCompleted(
                daykeys::DayKey({2026, 12, day}));
        m_Run->Dispatch(StartDailyGameEvent(engine::CivilDateTime{2026, 12, c.played, 12}));
        RunFor(0.5);
        m_Run->Settle();
        UIVictoryContent* victory = Win(150, 200.0f);
        ASSERT_NE(victory, nullptr);
        RunFor(0.1);
        EXPECT_TRUE(victory->ContinueBtn().ActiveInHierarchy());
        EXPECT_FALSE(victory->PlayBtn().ActiveInHierarchy());
        EXPECT_EQ(victory->NextDayTxt().Text(), c.next);
        EXPECT_EQ(victory->LevelTypeTxt().Text(), "DAILY_CHALLENGE");

        ASSERT_EQ(Press("UIVictoryScreen.NextGame"), PressResult::Pressed);
        RunFor(1.0);
        EXPECT_FALSE(m_Run->IsOpen(ScreenIDs::VictoryID));
        ASSERT_NE(m_Run->State(), nullptr);
        // The date is checked along with the deal type, since a daily game for the wrong day would
        // pass the first check alone.
        EXPECT_EQ(m_Run->State()->GetDealType(), DealType::Daily);
        EXPECT_EQ(daykeys::DateOfTicks(m_Run->State()->TimeStamp()),
                  (engine::CivilDate{2026, 12, c.nextDay}));
        m_Run->CloseScreens();
        m_Run->Settle();
    }
}

}  // namespace
}  // namespace quillory::lindrel
