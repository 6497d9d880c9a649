/*
 * Tests the rules that turn configuration records into decisions: whether an ad, a prompt or a
 * menu may be shown, which gift is due, what a power-up costs. The rules take the record plus the
 * player's counters as arguments, so most tests build a small record by hand or alter a default
 * one and walk through sessions and games around the limits. The fixture supplies the analytics
 * manager and a sink, in which reported errors can be read back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsSink.h"
#include "core/analytics/FirebaseManager.h"
#include "core/config/RemoteConfigRules.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace quillory::lindrel {
namespace {

// Rules that report to crash reporting need a live analytics manager.
class RemoteConfigRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the reports in memory only; tests read them back through NonFatalMessages().
        m_Sink.SetFileLogging(false);
        m_Engine.CreateObject("Firebase").AddComponent<FirebaseManager>().SetSink(m_Sink);
    }

    engine::Engine m_Engine;
    AnalyticsSink m_Sink;
};

// The default interval is 1 and divides every count, so only the minimum of 4 games holds
// interstitials back. The last two checks use session 0, which misses the minimum of 1 however
// many games were played.
TEST_F(RemoteConfigRulesTest, OfflineDefaultsAllowBannersAtOnceAndInterstitialsFromFourGames) {
    const RC_Ads ads = RC_Ads::GetDefault();
    for (int games = 0; games <= 12; ++games) {
        EXPECT_TRUE(RC_Ads_Ext::CanShowBanner(ads, 1, games)) << games;
        EXPECT_EQ(RC_Ads_Ext::CanShowInterstitial(ads, 1, games), games >= 4) << games;
    }
    EXPECT_FALSE(RC_Ads_Ext::CanShowBanner(ads, 0, 10));
    EXPECT_FALSE(RC_Ads_Ext::CanShowInterstitial(ads, 0, 10));
}

// The interval counts from zero games, not from the minimum. The multiples of 3 up to 13 are 0, 3,
// 6, 9 and 12; the first two lie below 4 games, which leaves 6, 9 and 12. Counting from the
// minimum would give 4, 7, 10 and 13.
TEST_F(RemoteConfigRulesTest, InterstitialsFollowTheIntervalOnceEnoughGamesArePlayed) {
    RC_Ads ads;
    ads.availability.interstitials.interval = 3;
    ads.availability.interstitials.availability_conditions = {1, 4};
    std::vector<int> allowed;
    for (int games = 0; games <= 13; ++games)
        if (RC_Ads_Ext::CanShowInterstitial(ads, 1, games)) allowed.push_back(games);
    EXPECT_EQ(allowed, (std::vector<int>{6, 9, 12}));
    EXPECT_TRUE(m_Sink.NonFatalMessages().empty());
}

TEST_F(RemoteConfigRulesTest, AZeroIntervalIsReportedAndAnswersNo) {
    RC_Ads ads;
    ads.availability.interstitials.interval = 0;
    EXPECT_FALSE(RC_Ads_Ext::CanShowInterstitial(ads, 5, 10));
    RC_Gifts gifts = RC_Gifts::GetDefault();
    gifts.coins.victory_interval = 0;
    // Session 3 lies past the start session 2, where the gift would be paid without looking at the
    // interval; only later sessions reach the check for zero.
    EXPECT_EQ(RC_Gifts_Ext::GetCoinsGift(gifts, 3, 10), 0);
    // The exact texts and their order are compared, so rewording a report means changing it here
    // too.
    EXPECT_EQ(m_Sink.NonFatalMessages(),
              (std::vector<std::string>{"Tentou dividir por 0 no RC_Ads.CanShowInterstitial",
                                        "Tentou dividir por 0 no RC_Gifts.GetCoinsGift"}));
}

// With minimums of 3 sessions and a count of 5, the four cases cover neither, one, the other and
// both. Daily challenges and goals open when one of the two is met; the other rules want both.
TEST_F(RemoteConfigRulesTest, UnlocksNeedEitherConditionAndOthersNeedBoth) {
    RC_GameSetup setup;
    setup.daily_challenge_req = {3, 5};
    setup.goals_req = {3, 5};
    RC_AppRater rater;
    rater.availability_conditions = {3, 5};
    RC_LocalPush push;
    push.availability_conditions = {3, 5};
    RC_Ads ads;
    ads.availability.banners.availability_conditions = {3, 5};
    RC_OurGamesMenu menu;
    menu.availability_conditions = {3, 5};
    struct Case {
        int sessions;
        int count;
        bool either;
        bool both;
    } cases[] = {
        {2, 4, false, false},
        {3, 4, true, false},
        {2, 5, true, false},
        {3, 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sessions) + " sessions, " + std::to_string(c.count));
        // The two game setup rules take the count before the sessions, the others the reverse.
        // Both are ints, so the compiler does not notice a swap; the case of 2 sessions and a
        // count of 4 would.
        EXPECT_EQ(RC_GameSetup_Ext::CanShowDailyChallenges(setup, c.count, c.sessions), c.either);
        EXPECT_EQ(RC_GameSetup_Ext::CanShowGoals(setup, c.count, c.sessions), c.either);
        EXPECT_EQ(RC_AppRater_Ext::CanShow(rater, c.sessions, c.count), c.both);
        EXPECT_EQ(RC_LocalPush_Ext::CanShow(push, c.sessions, c.count), c.both);
        EXPECT_EQ(RC_Ads_Ext::CanShowBanner(ads, c.sessions, c.count), c.both);
        EXPECT_EQ(RC_OurGamesMenu_Ext::CanShow(menu, c.sessions, c.count), c.both);
    }
}

// Goals are numbered from 1 to 3. Any other number tried gives a null pointer, not the nearest
// reward, so callers have to check before they read the coins.
TEST_F(RemoteConfigRulesTest, DailyGoalRewardsByNumber) {
    RC_DailyGoals rc = RC_DailyGoals::GetDefault();
    ASSERT_NE(RC_DailyGoal_RewardExt::GetGoalReward(rc, 1), nullptr);
    EXPECT_EQ(RC_DailyGoal_RewardExt::GetGoalReward(rc, 1)->coins, 50);
    EXPECT_EQ(RC_DailyGoal_RewardExt::GetGoalReward(rc, 2)->coins, 75);
    EXPECT_EQ(RC_DailyGoal_RewardExt::GetGoalReward(rc, 3)->coins, 100);
    EXPECT_EQ(RC_DailyGoal_RewardExt::GetGoalReward(rc, 0), nullptr);
    EXPECT_EQ(RC_DailyGoal_RewardExt::GetGoalReward(rc, 4), nullptr);

    rc.availability_conditions = {2, 1};
    EXPECT_TRUE(RC_DailyGoal_RewardExt::IsAvailable(rc, 2, 1));
    EXPECT_FALSE(RC_DailyGoal_RewardExt::IsAvailable(rc, 1, 1));
    EXPECT_FALSE(RC_DailyGoal_RewardExt::IsAvailable(rc, 2, 0));
    // The switch overrides the conditions: 9 sessions and 9 games are far above the minimums of 2
    // and 1, and the answer is still no.
    rc.is_available = false;
    EXPECT_FALSE(RC_DailyGoal_RewardExt::IsAvailable(rc, 9, 9));
}

TEST_F(RemoteConfigRulesTest, PowerUpsMatchTheFirstNameIgnoringCase) {
    RC_PowerUps p;
    p.power_ups = {{"Magic_Wand", 70, {2, 3}}, {"magic_wand", 10, {0, 0}}, {"shuffle", 5, {0, 0}}};
    EXPECT_EQ(RC_PowerUps_Ext::GetPowerCost(p, "MAGIC_WAND"), 70);
    // An unknown name costs 0, just like a free power-up, so the cost alone does not tell whether
    // the power-up exists.
    EXPECT_EQ(RC_PowerUps_Ext::GetPowerCost(p, "none"), 0);
    EXPECT_TRUE(RC_PowerUps_Ext::IsPowerAvailable(p, "magic_wand", 2, 3));
    // The second entry would allow it, but only the first match counts.
    EXPECT_FALSE(RC_PowerUps_Ext::IsPowerAvailable(p, "magic_wand", 1, 3));
    EXPECT_FALSE(RC_PowerUps_Ext::IsPowerAvailable(p, "none", 9, 9));
}

// Ids match in any case, and backgrounds win when an id stands in several lists, as with "dup". BG
// is also the answer for an unknown id such as "zz_9", so a category means something only if
// IsThemeAvailable() agrees.
TEST_F(RemoteConfigRulesTest, ThemeCategoriesAndAvailability) {
    RC_Themes t;
    t.backgrounds = {{"bg_1", 0}, {"dup", 0}};
    t.back_cards = {{"bc_1", 0}, {"dup", 0}};
    t.front_cards = {{"ft_1", 0}};
    struct Case {
        const char* id;
        bool available;
        ThemeCategory category;
    } cases[] = {
        {"bg_1", true, ThemeCategory::BG},    {"BC_1", true, ThemeCategory::Back},
        {"ft_1", true, ThemeCategory::Front}, {"dup", true, ThemeCategory::BG},
        {"zz_9", false, ThemeCategory::BG},   {"", false, ThemeCategory::BG},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RC_Themes_Ext::IsThemeAvailable(t, c.id), c.available) << c.id;
        EXPECT_EQ(RC_Themes_Ext::GetCategory(t, c.id), c.category) << c.id;
    }
}

TEST_F(RemoteConfigRulesTest, ShuffledThemesHoldEveryIdOnce) {
    const RC_Themes t = RC_Themes::GetDefault();
    // The fixed seed makes the shuffle repeatable, so the check for a changed order cannot fail by
    // chance from run to run.
    engine::Random random(7);
    std::vector<std::string> shuffled = RC_Themes_Ext::GetAvailableThemesShuffled(t, random);
    std::vector<std::string> expected;
    for (const auto* list : {&t.backgrounds, &t.back_cards, &t.front_cards})
        for (const RC_Theme& theme : *list) expected.push_back(theme.id);
    EXPECT_NE(shuffled, expected);
    // Sorting both lists removes the order and leaves a comparison of the ids including
    // duplicates. It has to come after the check above, which needs the shuffled order.
    std::sort(shuffled.begin(), shuffled.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shuffled, expected);
}

TEST_F(RemoteConfigRulesTest, CoinGiftOnTheStartSessionThenOnEveryIntervalOfWins) {
    const RC_Gifts rc = RC_Gifts::GetDefault();  // 200 coins, start 2, every 10 wins
    struct Case {
        int sessions;
        int wins;
        int coins;
    } cases[] = {{1, 10, 0},   {2, 0, 200}, {2, 7, 200}, {3, 0, 0},
                 {3, 10, 200}, {3, 15, 0},  {9, 20, 200}};
    // In session 2 the gift is paid whatever the wins, and session 1 gets nothing even with 10.
    // Later sessions pay on multiples of 10, so 10 and 20 wins pay and 15 do not; 0 wins do not
    // count as a multiple.
    for (const Case& c : cases)
        EXPECT_EQ(RC_Gifts_Ext::GetCoinsGift(rc, c.sessions, c.wins), c.coins)
            << c.sessions << " sessions, " << c.wins << " wins";
    RC_Gifts off = rc;
    off.is_available = false;
    EXPECT_EQ(RC_Gifts_Ext::GetCoinsGift(off, 2, 0), 0);
}

TEST_F(RemoteConfigRulesTest, ThemeAndPickThreeGifts) {
    RC_Gifts rc = RC_Gifts::GetDefault();
    EXPECT_EQ(RC_Gifts_Ext::GetThemeGift(rc, 15), "bg_8");
    EXPECT_EQ(RC_Gifts_Ext::GetThemeGift(rc, 7), "ft_2");
    // A theme gift belongs to exactly one session: session 4 gives nothing, although the gift of
    // session 3 lies just before it.
    EXPECT_EQ(RC_Gifts_Ext::GetThemeGift(rc, 4), "");
    std::vector<int> pick;
    for (int s = 0; s <= 12; ++s)
        if (RC_Gifts_Ext::HasPick3Gift(rc, s)) pick.push_back(s);
    // Session 0 is left out, although 0 is a multiple of 4.
    EXPECT_EQ(pick, (std::vector<int>{4, 8, 12}));
    rc.pick3_gift.session_interval = 0;
    EXPECT_FALSE(RC_Gifts_Ext::HasPick3Gift(rc, 4));
    // Starts again from the defaults, because with the interval still at 0 the last check would be
    // false for that reason and prove nothing about the switch.
    rc = RC_Gifts::GetDefault();
    rc.is_available = false;
    EXPECT_EQ(RC_Gifts_Ext::GetThemeGift(rc, 15), "");
    EXPECT_FALSE(RC_Gifts_Ext::HasPick3Gift(rc, 4));
}

// Only the Android identifier decides: B is dropped for lack of one, while C stays although
// another of its texts is empty. The remaining games keep their order.
TEST_F(RemoteConfigRulesTest, GamesMenuListsOnlyGamesWithAnAndroidIdentifier) {
    RC_OurGamesMenu menu;
    menu.games = {
        {"A", "1", "com.a", "ia", 0}, {"B", "2", "", "ib", 0}, {"C", "", "com.c", "ic", 5}};
    std::vector<std::string> names;
    for (const RC_Game& g : RC_OurGamesMenu_Ext::GetAvailableGames(menu)) names.push_back(g.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C"}));
}

}  // namespace
}  // namespace quillory::lindrel
