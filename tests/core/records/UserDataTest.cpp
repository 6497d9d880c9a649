/*
 * Checks the player's saved record, with its balances, sessions, themes, gifts and flags, and the
 * level derived from a number of wins. Changes made through UserData are saved at once, so a test
 * changes one object and reads the result through a second LoadUser. Init stands for an app start:
 * it counts the session, gives the start balances the first time only, and adds themes that are
 * free at that moment. The level tests are pure calculation and need no folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/constants/CoreConstants.h"
#include "core/records/UserData.h"
#include "tests/core/records/RecordsTestSupport.h"

namespace quillory::lindrel {
namespace {

using testing::DataFolder;
using testing::FakeStartValues;

UserData LoadUser() {
    return UserData::Load(Constants::UserData);
}

TEST(XPStateTest, LevelsFollowTheRoundedSquareRootRule) {
    struct Case {
        int wins;
        int level;
        int levelTakes;
        int inLevel;
        int needed;
    };
    // In each row the wins inside the level plus the wins still needed equal what the level takes,
    // and that size fits the rounded square root of twice the level. With 7 wins the player is in
    // level 4, which began at 5 wins and takes 3: 2 are done and 1 is left. The eighth win opens
    // level 5.
    const std::vector<Case> cases = {
        {0, 1, 1, 0, 1}, {1, 2, 2, 0, 2}, {2, 2, 2, 1, 1},  {3, 3, 2, 0, 2},  {5, 4, 3, 0, 3},
        {7, 4, 3, 2, 1}, {8, 5, 3, 0, 3}, {14, 7, 4, 0, 4}, {17, 7, 4, 3, 1}, {18, 8, 4, 0, 4},
    };
    for (const Case& c : cases) {
        const XPState xp = XPState::Calculate(c.wins);
        EXPECT_EQ(xp.Lvl, c.level) << c.wins << " wins";
        EXPECT_EQ(xp.TotalGamesForNextLvl, c.levelTakes) << c.wins << " wins";
        EXPECT_EQ(xp.CurrentLvlGames, c.inLevel) << c.wins << " wins";
        EXPECT_EQ(xp.GamesNeededForNextLvl, c.needed) << c.wins << " wins";
        EXPECT_EQ(xp.TotalGamesWon, c.wins);
    }
}

TEST(XPStateTest, ExperienceIsFiftyPerWin) {
    const XPState xp = XPState::Calculate(5);  // level 4, 3 wins missing
    // Both figures count from the very first win, not from the start of the level: 5 x 50 = 250
    // now, and (5 + 3) x 50 = 400 when level 5 is reached.
    EXPECT_EQ(xp.GetCurrentXP(), 250);
    EXPECT_EQ(xp.GetTotalXPForNextLevel(), 400);
}

class UserDataTest : public ::testing::Test {
protected:
    DataFolder folder;
    // Kept as a member so that a test can change the offered balances and themes between two calls
    // of Init.
    FakeStartValues start;
};

TEST_F(UserDataTest, FirstStartGivesStartingBalancesAndEveryFreeThemeInListOrder) {
    UserData user = LoadUser();
    user.Init(start);

    EXPECT_EQ(user.Sessions(), 1);
    EXPECT_EQ(user.Coins(), 100);
    EXPECT_EQ(user.MagicWands(), 2);
    EXPECT_TRUE(user.Initialized());
    // The order is that of the start values, not alphabetical: "ft_6" stands before "bc_25".
    EXPECT_EQ(user.UnlockedThemes(),
              (std::vector<std::string>{"bg_1", "bg_2", "ft_6", "bc_25", "bc_26"}));

    const UserData reloaded = LoadUser();
    EXPECT_EQ(reloaded.Sessions(), 1);
    EXPECT_EQ(reloaded.Coins(), 100);
    EXPECT_EQ(reloaded.UnlockedThemes(), user.UnlockedThemes());
}

TEST_F(UserDataTest, LaterStartsKeepBalancesAndGrantThemesMadeFreeSince) {
    {
        UserData user = LoadUser();
        user.Init(start);
        user.AddCoins(-30);
    }
    // A new start balance must not reach a player who has already been set up. The 100 - 30 = 70
    // coins stay, whatever the start values say now.
    start.coins = 5000;
    start.themes[1].Cost = 0;  // "bg_6" made free remotely
    UserData user = LoadUser();
    user.Init(start);

    EXPECT_EQ(user.Sessions(), 2);
    EXPECT_EQ(user.Coins(), 70);
    // "bg_6" is second in the start list but last here, because a theme granted later is appended
    // to the ones already owned.
    EXPECT_EQ(user.UnlockedThemes(),
              (std::vector<std::string>{"bg_1", "bg_2", "ft_6", "bc_25", "bc_26", "bg_6"}));
}

TEST_F(UserDataTest, BalancesNeverGoBelowZero) {
    struct Case {
        int start;
        int amount;
        int expected;
    };
    const std::vector<Case> cases = {
        {200, -500, 0}, {200, -200, 0}, {200, 50, 250}, {0, -1, 0}, {10, 0, 10}};
    for (const Case& c : cases) {
        // Init is left out on purpose of the arithmetic: both balances begin at 0, so the first
        // addition sets them to the row's start. For 200 and -500 the sum of -300 is held at 0.
        UserData user = LoadUser();
        user.AddCoins(c.start);
        user.AddCoins(c.amount);
        EXPECT_EQ(user.Coins(), c.expected) << c.start << " " << c.amount;
        user.AddWands(c.start);
        user.AddWands(c.amount);
        EXPECT_EQ(user.MagicWands(), c.expected) << c.start << " " << c.amount;
        EXPECT_EQ(LoadUser().Coins(), c.expected) << "saved at once";
        // The next row must begin from an empty record, otherwise this row's balance would be
        // added to its start.
        folder.Remove(std::string(Constants::UserData));
    }
}

TEST_F(UserDataTest, UnlockingAThemeAlreadyOwnedWritesNothing) {
    UserData user = LoadUser();
    user.UnlockTheme("bg_7");
    EXPECT_TRUE(folder.Exists(std::string(Constants::UserData)));
    // With the file gone, its existence tells whether anything was written. The second unlock of
    // the same theme must not bring it back.
    folder.Remove(std::string(Constants::UserData));

    user.UnlockTheme("bg_7");
    EXPECT_FALSE(folder.Exists(std::string(Constants::UserData)));
    EXPECT_TRUE(user.IsThemeUnlocked("bg_7"));
    EXPECT_FALSE(user.IsThemeUnlocked("bg_8"));
    EXPECT_EQ(user.UnlockedThemes().size(), 1u);
}

TEST_F(UserDataTest, GiftListsMissingFromAnOlderFileAreCreatedAndKeepEachSessionOnce) {
    // A file that has only these two fields. The gift lists are absent from it, and asking about a
    // gift must then answer no instead of failing.
    folder.WriteJson(std::string(Constants::UserData), R"({"_Sessions":4,"_Coins":12})");
    UserData user = LoadUser();
    EXPECT_EQ(user.Coins(), 12);
    EXPECT_FALSE(user.HasReceivedCoinGift(4));
    EXPECT_FALSE(user.HasReceivedPick3Gift(4));

    // Session 4 is registered twice but may appear once, which the search for [4] in the JSON text
    // below confirms. The two kinds of gift have separate lists, so 8 counts for the Pick3 gift
    // alone.
    user.RegisterGift(4);
    user.RegisterGift(4);
    user.RegisterPick3Gift(8);

    const UserData reloaded = LoadUser();
    // The questions are put to a copy, which leaves the reloaded record untouched for the JSON
    // check at the end.
    UserData copy = reloaded;
    EXPECT_TRUE(copy.HasReceivedCoinGift(4));
    EXPECT_FALSE(copy.HasReceivedCoinGift(8));
    EXPECT_TRUE(copy.HasReceivedPick3Gift(8));
    EXPECT_FALSE(copy.HasReceivedPick3Gift(4));
    EXPECT_NE(engine::json::ToJson(reloaded).find(R"("_CoinsGifts":[4])"), std::string::npos);
}

TEST_F(UserDataTest, WonGameRecordsAppendAndClear) {
    UserData user = LoadUser();
    EXPECT_TRUE(user.GetLastGamesWonRecords().empty());
    user.RegisterGameWonRecord(3, 412);
    user.RegisterGameWonRecord(1, 95);
    EXPECT_EQ(LoadUser().GetLastGamesWonRecords(), (std::vector<GameWonRecord>{{3, 412}, {1, 95}}));
    user.ClearGameWonRecords();
    EXPECT_TRUE(LoadUser().GetLastGamesWonRecords().empty());
}

TEST_F(UserDataTest, FlagsAndCountersAreSavedAtOnce) {
    UserData user = LoadUser();
    user.SetOnBoardingComplete();
    user.SetSeenPush();
    user.SetUsedWand();
    user.SetMissionTut();
    user.SetRateStars(4);
    user.SetDance(2);
    user.SetWinAnim(3);
    user.RegisterWatchedWinAd();
    user.RegisterWatchedWinAd();
    user.IncrementSession();
    user.UpdateXP(5);

    // Reading through a second object makes a setter fail here if it changed memory without
    // saving. The session count is 1 because IncrementSession ran once and Init never did.
    const UserData back = LoadUser();
    EXPECT_TRUE(back.OnboardingCompleted());
    EXPECT_TRUE(back.SeenPush());
    EXPECT_TRUE(back.UsedWand());
    EXPECT_TRUE(back.MissionTut());
    EXPECT_EQ(back.RateStars(), 4);
    EXPECT_EQ(back.Dance(), 2);
    EXPECT_EQ(back.WinAnim(), 3);
    EXPECT_EQ(back.WatchedWinAds(), 2);
    EXPECT_EQ(back.Sessions(), 1);
    EXPECT_EQ(back.XP(), XPState::Calculate(5));
}

TEST_F(UserDataTest, DailyGiftTimesComeBackAsTheLocalTimesTheyWereTaken) {
    // The seconds are 9, so the time one second later stays within the same minute and comparing
    // the Second field alone is enough. From 59 it would wrap to 0.
    const engine::UtcTime taken = engine::FromUtcCivil({2026, 3, 14, 21, 5, 9, 0});
    UserData user = LoadUser();
    user.SetLastDailyGift(taken);
    user.SetLastDailyGiftShowTime(taken + engine::Ticks(engine::TicksPerSecond));

    const UserData back = LoadUser();
    EXPECT_TRUE(engine::IsLocalTimeCode(back.LastDailyRewardCode()));
    EXPECT_EQ(back.LastDailyGift(), engine::ToLocalCivil(taken));
    EXPECT_EQ(back.LastGiftShowTime().Second, engine::ToLocalCivil(taken).Second + 1);
}

TEST_F(UserDataTest, FreshRecordWritesItsListsAsMissing) {
    const std::string json = engine::json::ToJson(LoadUser());
    // A list that was never filled is written as null, not as an empty array.
    EXPECT_NE(json.find(R"("_UnlockedThemes":null)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("_LastGamesWonRecords":null)"), std::string::npos) << json;
    // A reverse search from position 0 can match only at the very start of the text, so this pins
    // the first two fields and their order.
    EXPECT_EQ(json.rfind(R"({"_Sessions":0,"_SeenPush":false)", 0), 0u) << json;
}

}  // namespace
}  // namespace quillory::lindrel
