/*
 * Pins down the built-in configuration records value by value, together with the JSON form in
 * which they are read and written. The first group of tests compares numbers, texts and ordered
 * lists with literal expectations, so changing a default means changing it here as well. The
 * second group fixes the key names and nesting, the reading of missing keys as zero, and the round
 * trip from record to text and back. Everything works on plain records and needs no GameConfig,
 * file or server.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/RemoteConfigRecords.h"
#include "engine/json/Record.h"

namespace quillory::lindrel {
namespace {

namespace json = engine::json;

// Flattens each theme to "id:cost", for example "bg_6:50", so that one vector comparison covers
// ids, costs and order, and a mismatch prints in a readable form.
std::vector<std::string> Ids(const std::vector<RC_Theme>& themes) {
    std::vector<std::string> ids;
    for (const RC_Theme& t : themes) ids.push_back(t.id + ":" + std::to_string(t.cost));
    return ids;
}

TEST(RemoteConfigDefaults, NumbersMatchTheBuiltInTable) {
    const RC_GameSetup setup = RC_GameSetup::GetDefault();
    const RC_Ads ads = RC_Ads::GetDefault();
    const RC_LocalPush push = RC_LocalPush::GetDefault();
    const RC_DailyGoals goals = RC_DailyGoals::GetDefault();
    const RC_Difficulty difficulty = RC_Difficulty::GetDefault();
    const RC_Gifts gifts = RC_Gifts::GetDefault();
    const RC_IDFA idfa = RC_IDFA::GetDefault();
    // One table serves for numbers and flags alike: a flag converts to int, so
    // bypass_difficulty_substeps is expected as 1 and show_choose_level as 0. The name is there
    // only for the failure message, since the compared expressions look the same for every row.
    struct Case {
        const char* name;
        int actual;
        int expected;
    } cases[] = {
        {"start_coins", setup.start_coins, 100},
        {"coins_per_win", setup.coins_per_win, 25},
        {"coins_per_ad", setup.coins_per_ad, 100},
        {"coins_per_record", setup.coins_per_record, 10},
        {"coins_per_daily_1", setup.coins_per_daily_1, 200},
        {"coins_per_daily_2", setup.coins_per_daily_2, 500},
        {"coins_per_daily_3", setup.coins_per_daily_3, 1000},
        {"coins_per_lvl", setup.coins_per_lvl, 100},
        {"coins_per_lvl_base", setup.coins_per_lvl_base, 100},
        {"coins_lvl_max", setup.coins_lvl_max, 500},
        {"coins_per_game_installed", setup.coins_per_game_installed, 200},
        {"coins_per_friend_invite", setup.coins_per_friend_invite, 100},
        {"start_wands", setup.start_wands, 2},
        {"auto_hint_interval", setup.auto_hint_interval, 25},
        {"wands_to_show_victory_ad", setup.wands_to_show_victory_ad, 3},
        {"free_ads_on_win", setup.free_ads_on_win, 2},
        {"bypass_difficulty_substeps", setup.bypass_difficulty_substeps, 1},
        {"show_choose_level", setup.show_choose_level, 0},
        {"show_difficulty_levels_win", setup.show_difficulty_levels_win, 0},
        {"daily_challenge_req.session", setup.daily_challenge_req.session, 1},
        {"daily_challenge_req.games_played", setup.daily_challenge_req.games_played, 0},
        {"goals_req.session", setup.goals_req.session, 1},
        {"goals_req.games_played", setup.goals_req.games_played, 0},
        {"interstitials.interval", ads.availability.interstitials.interval, 1},
        {"interstitials.session", ads.availability.interstitials.availability_conditions.session,
         1},
        {"interstitials.games_played",
         ads.availability.interstitials.availability_conditions.games_played, 4},
        {"banners.session", ads.availability.banners.availability_conditions.session, 1},
        {"banners.games_played", ads.availability.banners.availability_conditions.games_played, 0},
        {"app_rater.games_played", RC_AppRater::GetDefault().availability_conditions.games_played,
         5},
        {"local_push.games_played", push.availability_conditions.games_played, 6},
        {"complete_level.is_available", push.complete_level.is_available, 1},
        {"complete_level.time_before_ending", push.complete_level.time_before_ending, 28800},
        {"complete_level.min_seconds_played", push.complete_level.min_seconds_played, 20},
        {"complete_level.min_moves", push.complete_level.min_moves, 1},
        {"daily_goals.is_available", goals.is_available, 1},
        {"task_1_reward", goals.task_1_reward.coins, 50},
        {"task_2_reward", goals.task_2_reward.coins, 75},
        {"task_3_reward", goals.task_3_reward.coins, 100},
        {"num_ads_for_special", goals.num_ads_for_special, 2},
        {"easy_lvl_threshold", difficulty.easy_lvl_threshold, 330},
        {"medium_lvl_threshold", difficulty.medium_lvl_threshold, 360},
        {"hard_lvl_threshold", difficulty.hard_lvl_threshold, 480},
        {"veryhard_lvl_threshold", difficulty.veryhard_lvl_threshold, 540},
        {"increase_percentage", difficulty.increase_percentage, 20},
        {"decrease_percentage", difficulty.decrease_percentage, 20},
        {"num_wins_for_evaluation", difficulty.num_wins_for_evaluation, 3},
        {"gifts.coins", gifts.coins.coins, 200},
        {"gifts.start_session", gifts.coins.start_session, 2},
        {"gifts.victory_interval", gifts.coins.victory_interval, 10},
        {"pick3 session_interval", gifts.pick3_gift.session_interval, 4},
        {"idfa.ask_on_startup", idfa.ask_on_startup, 1},
        {"idfa.games_played", idfa.availability_conditions.games_played, 1},
        {"idfa.show_popup_first", idfa.show_popup_first, 0},
    };
    // EXPECT rather than ASSERT, so one run reports all the rows that differ instead of stopping
    // at the first.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    // The two text keys do not fit the table of ints and are compared on their own.
    EXPECT_EQ(push.complete_level.title_key, "LOCAL_PUSH_COMPLETE_LEVEL_TITLE");
    EXPECT_EQ(push.complete_level.text_key, "LOCAL_PUSH_COMPLETE_LEVEL_TEXT");
}

// The order of the lists is checked as strictly as their content, so moving an entry fails just
// like changing its cost.
TEST(RemoteConfigDefaults, ListsHoldTheirEntriesInOrder) {
    const RC_Themes themes = RC_Themes::GetDefault();
    EXPECT_EQ(Ids(themes.backgrounds),
              (std::vector<std::string>{"bg_1:0", "bg_16:0", "bg_17:0", "bg_18:0", "bg_19:0",
                                        "bg_20:0", "bg_21:0", "bg_22:0", "bg_23:0", "bg_24:0",
                                        "bg_2:0", "bg_5:0", "bg_6:50", "bg_7:50", "bg_8:100",
                                        "bg_10:150", "bg_11:150", "bg_14:300", "bg_15:600"}));
    EXPECT_EQ(Ids(themes.front_cards),
              (std::vector<std::string>{"ft_6:0", "ft_1:0", "ft_5:0", "ft_2:200", "ft_3:400",
                                        "ft_4:600"}));
    EXPECT_EQ(Ids(themes.back_cards),
              (std::vector<std::string>{"bc_25:0",  "bc_26:0",  "bc_27:0",   "bc_28:0",  "bc_14:0",
                                        "bc_15:0",  "bc_16:0",  "bc_17:0",   "bc_18:0",  "bc_19:0",
                                        "bc_20:0",  "bc_21:0",  "bc_22:0",   "bc_23:0",  "bc_24:0",
                                        "bc_1:0",   "bc_2:0",   "bc_3:0",    "bc_4:0",   "bc_5:0",
                                        "bc_6:100", "bc_7:100", "bc_12:200", "bc_13:400"}));
    // Each start theme is also the first entry of its list and costs 0, so a new player begins
    // with themes that need no coins. Whoever reorders a list or sets a price has to keep these
    // three in mind.
    EXPECT_EQ(themes.start_bg, "bg_1");
    EXPECT_EQ(themes.start_front, "ft_6");
    EXPECT_EQ(themes.start_back, "bc_25");

    // Comparing the JSON text checks the nested prize, each field and the order of the entries in
    // one step. It also depends on the order in which the fields are written, so moving a field
    // changes the expected text.
    EXPECT_EQ(json::ToJson(RC_InApps::GetDefault()),
              R"({"ingame":[{"id":"ingame.wands.1","coin_cost":200,"prize":{"coins":0,"wands":1}},)"
              R"({"id":"ingame.wands.2","coin_cost":800,"prize":{"coins":0,"wands":5}}]})");
    EXPECT_EQ(json::ToJson(RC_PowerUps::GetDefault()),
              R"({"power_ups":[{"name":"magic_wand","cost":50,)"
              R"("availability_conditions":{"session":1,"games_played":0}}]})");

    const RC_Gifts gifts = RC_Gifts::GetDefault();
    std::vector<std::string> themeGifts;
    // Gives "theme@session", so "bg_7@3" stands for the gift of bg_7 in session 3. The list is not
    // sorted by session: the front cards follow the backgrounds and start again at 7.
    for (const auto& t : gifts.themes)
        themeGifts.push_back(t.theme_id + "@" + std::to_string(t.session));
    EXPECT_EQ(themeGifts, (std::vector<std::string>{"bg_7@3", "bg_8@15", "bg_9@25", "bg_10@30",
                                                    "ft_2@7", "ft_3@20"}));
    // Each pair fills the item's fields by position, so the order of the members in RC_Pick3_Item
    // is part of what an entry means. In all ten entries one of the two numbers is 0.
    std::vector<RC_Pick3_Item> rewards = {{0, 100}, {0, 200}, {0, 250}, {0, 300}, {0, 350},
                                          {0, 400}, {0, 450}, {2, 0},   {3, 0},   {4, 0}};
    EXPECT_EQ(gifts.pick3_gift.rewards, rewards);

    const RC_OurGamesMenu menu = RC_OurGamesMenu::GetDefault();
    EXPECT_EQ(menu.games.size(), 3u);
    // The menu rule lists only games that have an Android identifier, so an empty one here would
    // silently drop a built-in game from the menu.
    for (const RC_Game& g : menu.games) {
        EXPECT_FALSE(g.android.empty()) << g.name;
        EXPECT_EQ(g.coins, 0) << g.name;
    }
}

// The expected texts contain no spaces, and their keys follow the order of the fields. The key
// names are a contract with the remote texts: since a missing key reads as zero, renaming one
// would not fail to parse but would quietly turn the value into 0.
TEST(RemoteConfigJson, KeysAreSnakeCaseAndNestedBlocksAreObjects) {
    EXPECT_EQ(json::ToJson(RC_Ads::GetDefault()),
              R"({"availability":{"interstitials":{"interval":1,"availability_conditions":)"
              R"({"session":1,"games_played":4}},"banners":{"availability_conditions":)"
              R"({"session":1,"games_played":0}}}})");
    // Unlike the table of ints above, this shows that is_available is written as true, not as 1,
    // and that each reward is an object holding coins rather than a bare number.
    EXPECT_EQ(json::ToJson(RC_DailyGoals::GetDefault()),
              R"({"is_available":true,"availability_conditions":{"session":1,"games_played":0},)"
              R"("task_1_reward":{"coins":50},"task_2_reward":{"coins":75},)"
              R"("task_3_reward":{"coins":100},"num_ads_for_special":2})");
}

// A remote text sets what it names and leaves every other field at zero, not
// at the built-in default.
TEST(RemoteConfigJson, MissingKeysReadAsZeroNotAsDefaults) {
    // The rule holds at every depth: goals_req is named with session 3 only, so its games_played
    // becomes 0. A remote text must therefore list each field that should not be zero, even those
    // that match the default.
    RC_GameSetup setup;
    ASSERT_TRUE(json::FromJson(R"({"coins_per_win":40,"goals_req":{"session":3}})", setup));
    EXPECT_EQ(setup.coins_per_win, 40);
    EXPECT_EQ(setup.start_coins, 0);
    EXPECT_EQ(setup.start_wands, 0);
    EXPECT_FALSE(setup.bypass_difficulty_substeps);
    EXPECT_EQ(setup.goals_req.session, 3);
    EXPECT_EQ(setup.goals_req.games_played, 0);

    // List entries follow the same rule, so a theme sent without a cost costs 0. Lists that are
    // not named come out empty and do not keep the built-in themes.
    RC_Themes themes;
    ASSERT_TRUE(json::FromJson(R"({"backgrounds":[{"id":"bg_9"}]})", themes));
    ASSERT_EQ(themes.backgrounds.size(), 1u);
    EXPECT_EQ(themes.backgrounds[0].cost, 0);
    EXPECT_TRUE(themes.back_cards.empty());
    EXPECT_EQ(themes.start_bg, "");
}

// A field that is left out when writing or reading would come back as zero and differ from its
// default. That shows only for fields whose default is not zero; one that is 0, false or empty by
// default would pass unnoticed.
TEST(RemoteConfigJson, EveryDefaultRecordSurvivesARoundTrip) {
    auto roundTrip = [](const auto& record) {
        // The parameter is a const reference, so decltype alone would give a type that cannot be
        // filled; decay_t strips it down to the plain record type.
        std::decay_t<decltype(record)> back;
        // The lambda returns bool, and ASSERT_TRUE works only in functions returning void, hence
        // EXPECT_TRUE. If parsing fails, the comparison still runs on whatever was read.
        EXPECT_TRUE(json::FromJson(json::ToJson(record), back));
        return back == record;
    };
    // The record types are listed by hand, so a new one is covered only after it gets a line here.
    EXPECT_TRUE(roundTrip(RC_GameSetup::GetDefault()));
    EXPECT_TRUE(roundTrip(RC_Ads::GetDefault()));
    EXPECT_TRUE(roundTrip(RC_AppRater::GetDefault()));
    EXPECT_TRUE(roundTrip(RC_LocalPush::GetDefault()));
    EXPECT_TRUE(roundTrip(RC_DailyGoals::GetDefault()));
    EXPECT_TRUE(roundTrip(RC_Difficulty::GetDefault()));
    EXPECT_TRUE(roundTrip(RC_InApps::GetDefault()));
    EXPECT_TRUE(roundTrip(RC_PowerUps::GetDefault()));
    EXPECT_TRUE(roundTrip(RC_Themes::GetDefault()));
    EXPECT_TRUE(roundTrip(RC_Gifts::GetDefault()));
    EXPECT_TRUE(roundTrip(RC_OurGamesMenu::GetDefault()));
    EXPECT_TRUE(roundTrip(RC_IDFA::GetDefault()));
}

}  // namespace
}  // namespace quillory::lindrel
