/*
 * Holds the game's tunable numbers, switches and lists as plain value types that can be copied,
 * compared and described to the JSON layer. Small records nest by value inside larger ones, and
 * one pair of thresholds recurs wherever play unlocks a feature. Each record pairs its members
 * with JSON keys in a RecordFields friend that is looked up by type, so no instance is needed to
 * get the table. The outermost records add a GetDefault() factory, while nested ones are filled
 * through the record that holds them. Nothing here checks ranges, so code that reads a record must
 * cope with zero, negative and empty values.
 */
#pragma once

// The remote-configuration records. Their fields are public and named as their
// snake_case JSON keys, which are the same in the remote parameter texts and in
// the cached "ln_GameConfigData" file.
//
// A constructed record is all zeros (0, false, "", empty lists): a remote text
// that leaves a key out sets that field to zero, not to the built-in default.
// The built-in defaults come from each record's GetDefault().

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/Record.h"

namespace quillory::lindrel {

// When a feature becomes available: a number of application starts and a
// number of games. Each rule says how it compares them.
struct RC_AvailabilityConditions {
    // A threshold of 0 holds for any count that is not negative. Where a rule wants both
    // thresholds, {session 0, games_played 0} opens the feature at once, and a text without these
    // keys gives just that. Where a rule accepts either one, a single 0 is enough: {session 3,
    // games_played 0} is already open on the first start.
    std::int32_t session = 0;
    // What is counted depends on the rule that reads it: the ads and the games menu compare it
    // with all games played, daily goals and power-ups with games won.
    std::int32_t games_played = 0;

    // The defaulted comparison goes member by member, so a new member joins it without further
    // work, provided its own type can be compared.
    bool operator==(const RC_AvailabilityConditions&) const = default;
    // A friend defined inside the class is found only by argument-dependent lookup. The
    // std::type_identity argument brings the record type into that lookup and carries no data, so
    // the table can be had without building a record.
    friend constexpr auto RecordFields(std::type_identity<RC_AvailabilityConditions>) {
        namespace json = engine::json;
        // Each entry ties a key to a pointer to member. The key is a plain string that the
        // compiler does not compare with the member's name: a typo still builds, and the field
        // then reads as a left-out key.
        return std::tuple{json::Field{"session", &RC_AvailabilityConditions::session},
                          json::Field{"games_played", &RC_AvailabilityConditions::games_played}};
    }
};

struct RC_GameSetup {
    std::int32_t start_coins = 0;
    std::int32_t coins_per_win = 0;
    std::int32_t coins_per_ad = 0;
    std::int32_t coins_per_record = 0;
    std::int32_t coins_per_daily_1 = 0;
    std::int32_t coins_per_daily_2 = 0;
    std::int32_t coins_per_daily_3 = 0;
    std::int32_t coins_per_lvl = 0;
    std::int32_t coins_per_lvl_base = 0;
    std::int32_t coins_lvl_max = 0;
    std::int32_t coins_per_game_installed = 0;
    std::int32_t coins_per_friend_invite = 0;
    std::int32_t start_wands = 0;
    // Seconds; 0 or less means 5.
    std::int32_t auto_hint_interval = 0;
    std::int32_t wands_to_show_victory_ad = 0;
    // Victory-screen coin bonuses granted before the bonus needs a rewarded ad.
    std::int32_t free_ads_on_win = 0;
    bool bypass_difficulty_substeps = false;
    bool show_choose_level = false;
    bool show_difficulty_levels_win = false;
    // Open as soon as either threshold is met. With {session 3, games_played 10}, a player on
    // start 2 with 10 games gets in, and so does one on start 3 with none. To rely on one
    // threshold alone, set the other out of reach rather than to 0, since 0 is met at once.
    RC_AvailabilityConditions daily_challenge_req;
    // Uses the either-threshold rule too. It is separate from
    // RC_DailyGoals::availability_conditions, which needs both thresholds and counts wins, so the
    // two can give different answers for the same player.
    RC_AvailabilityConditions goals_req;

    static RC_GameSetup GetDefault();
    bool operator==(const RC_GameSetup&) const = default;

    // All 21 members are listed. A member added above without an entry here would still compile
    // and be compared, but it would have no JSON key.
    friend constexpr auto RecordFields(std::type_identity<RC_GameSetup>) {
        namespace json = engine::json;
        using R = RC_GameSetup;
        return std::tuple{json::Field{"start_coins", &R::start_coins},
                          json::Field{"coins_per_win", &R::coins_per_win},
                          json::Field{"coins_per_ad", &R::coins_per_ad},
                          json::Field{"coins_per_record", &R::coins_per_record},
                          json::Field{"coins_per_daily_1", &R::coins_per_daily_1},
                          json::Field{"coins_per_daily_2", &R::coins_per_daily_2},
                          json::Field{"coins_per_daily_3", &R::coins_per_daily_3},
                          json::Field{"coins_per_lvl", &R::coins_per_lvl},
                          json::Field{"coins_per_lvl_base", &R::coins_per_lvl_base},
                          json::Field{"coins_lvl_max", &R::coins_lvl_max},
                          json::Field{"coins_per_game_installed", &R::coins_per_game_installed},
                          json::Field{"coins_per_friend_invite", &R::coins_per_friend_invite},
                          json::Field{"start_wands", &R::start_wands},
                          json::Field{"auto_hint_interval", &R::auto_hint_interval},
                          json::Field{"wands_to_show_victory_ad", &R::wands_to_show_victory_ad},
                          json::Field{"free_ads_on_win", &R::free_ads_on_win},
                          json::Field{"bypass_difficulty_substeps", &R::bypass_difficulty_substeps},
                          json::Field{"show_choose_level", &R::show_choose_level},
                          json::Field{"show_difficulty_levels_win", &R::show_difficulty_levels_win},
                          json::Field{"daily_challenge_req", &R::daily_challenge_req},
                          json::Field{"goals_req", &R::goals_req}};
    }
};

// An interstitial needs both thresholds and a game total that the interval divides. With interval
// 3, games_played 5 and session 2, a player on start 2 gets none at 3 games (below 5), and the
// first one at 6, then at 9. An interval of 0, as left by a missing key, means no interstitials.
struct RC_Ads_Interstitials {
    // Games between two interstitials.
    std::int32_t interval = 0;
    // A games_played of 0 lets a total of 0 games pass as well, because 0 is a multiple of every
    // interval; 1 or more rules that out.
    RC_AvailabilityConditions availability_conditions;

    bool operator==(const RC_Ads_Interstitials&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_Ads_Interstitials>) {
        namespace json = engine::json;
        return std::tuple{
            json::Field{"interval", &RC_Ads_Interstitials::interval},
            json::Field{"availability_conditions", &RC_Ads_Interstitials::availability_conditions}};
    }
};

// Banners have no interval: once both thresholds are met, the answer stays yes as the counts grow.
// The single member is kept in its own record because the JSON has an object at this level.
struct RC_Ads_Banners {
    RC_AvailabilityConditions availability_conditions;

    bool operator==(const RC_Ads_Banners&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_Ads_Banners>) {
        namespace json = engine::json;
        return std::tuple{
            json::Field{"availability_conditions", &RC_Ads_Banners::availability_conditions}};
    }
};

// Each nested record is one object level in the JSON, so a banner's start threshold sits at
// {"availability": {"banners": {"availability_conditions": {"session": 2}}}}. Merging levels here
// would change the path and miss existing texts.
struct RC_Ads_Availability {
    RC_Ads_Interstitials interstitials;
    RC_Ads_Banners banners;

    bool operator==(const RC_Ads_Availability&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_Ads_Availability>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"interstitials", &RC_Ads_Availability::interstitials},
                          json::Field{"banners", &RC_Ads_Availability::banners}};
    }
};

struct RC_Ads {
    RC_Ads_Availability availability;

    static RC_Ads GetDefault();
    bool operator==(const RC_Ads&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_Ads>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"availability", &RC_Ads::availability}};
    }
};

struct RC_AppRater {
    // Both thresholds must be met. There is no separate on/off switch, so keeping the prompt away
    // takes a threshold that no player reaches.
    RC_AvailabilityConditions availability_conditions;

    static RC_AppRater GetDefault();
    bool operator==(const RC_AppRater&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_AppRater>) {
        namespace json = engine::json;
        return std::tuple{
            json::Field{"availability_conditions", &RC_AppRater::availability_conditions}};
    }
};

// The reminder to finish a game in progress.
struct RC_LocalPush_CompleteLevel {
    // RC_LocalPush_Ext::CanShow does not read this switch, nor the other members of this record;
    // it judges only the thresholds of the enclosing RC_LocalPush. Code that schedules the
    // reminder has to check them itself.
    bool is_available = false;
    // Seconds.
    std::int32_t time_before_ending = 0;
    std::string title_key;
    std::string text_key;
    std::int32_t min_seconds_played = 0;
    std::int32_t min_moves = 0;

    bool operator==(const RC_LocalPush_CompleteLevel&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_LocalPush_CompleteLevel>) {
        namespace json = engine::json;
        using R = RC_LocalPush_CompleteLevel;
        return std::tuple{json::Field{"is_available", &R::is_available},
                          json::Field{"time_before_ending", &R::time_before_ending},
                          json::Field{"title_key", &R::title_key},
                          json::Field{"text_key", &R::text_key},
                          json::Field{"min_seconds_played", &R::min_seconds_played},
                          json::Field{"min_moves", &R::min_moves}};
    }
};

struct RC_LocalPush {
    // games_played is compared with won games.
    RC_AvailabilityConditions availability_conditions;
    // Has its own switch and minimums, which apply on top of the thresholds above rather than in
    // place of them.
    RC_LocalPush_CompleteLevel complete_level;

    static RC_LocalPush GetDefault();
    bool operator==(const RC_LocalPush&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_LocalPush>) {
        namespace json = engine::json;
        return std::tuple{
            json::Field{"availability_conditions", &RC_LocalPush::availability_conditions},
            json::Field{"complete_level", &RC_LocalPush::complete_level}};
    }
};

// A record around one number, so the JSON value is an object such as {"coins": 20} and not a bare
// 20. It also lets GetGoalReward return a pointer, with null for an unknown goal kept apart from a
// reward of 0 coins.
struct RC_DailyGoal_Reward {
    std::int32_t coins = 0;

    bool operator==(const RC_DailyGoal_Reward&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_DailyGoal_Reward>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"coins", &RC_DailyGoal_Reward::coins}};
    }
};

struct RC_DailyGoals {
    // Works as a master switch: when false, the thresholds are not looked at. A text that gives
    // thresholds but leaves this key out therefore turns the daily goals off.
    bool is_available = false;
    RC_AvailabilityConditions availability_conditions;
    // The three rewards are separate members, not a list, and GetGoalReward maps goal numbers 1 to
    // 3 onto them. A fourth goal would need a member, an entry in RecordFields and a new case
    // there.
    RC_DailyGoal_Reward task_1_reward;
    RC_DailyGoal_Reward task_2_reward;
    RC_DailyGoal_Reward task_3_reward;
    // Rewarded ads that unlock the special goal.
    std::int32_t num_ads_for_special = 0;

    static RC_DailyGoals GetDefault();
    bool operator==(const RC_DailyGoals&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_DailyGoals>) {
        namespace json = engine::json;
        using R = RC_DailyGoals;
        return std::tuple{json::Field{"is_available", &R::is_available},
                          json::Field{"availability_conditions", &R::availability_conditions},
                          json::Field{"task_1_reward", &R::task_1_reward},
                          json::Field{"task_2_reward", &R::task_2_reward},
                          json::Field{"task_3_reward", &R::task_3_reward},
                          json::Field{"num_ads_for_special", &R::num_ads_for_special}};
    }
};

// Stored only: classic difficulty is drawn at random.
struct RC_Difficulty {
    // The type enforces no order among the four thresholds. Each comes from its own key, so a text
    // that names only some of them leaves the rest at 0 and the sequence need not rise.
    std::int32_t easy_lvl_threshold = 0;
    std::int32_t medium_lvl_threshold = 0;
    std::int32_t hard_lvl_threshold = 0;
    std::int32_t veryhard_lvl_threshold = 0;
    std::int32_t increase_percentage = 0;
    std::int32_t decrease_percentage = 0;
    std::int32_t num_wins_for_evaluation = 0;

    static RC_Difficulty GetDefault();
    bool operator==(const RC_Difficulty&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_Difficulty>) {
        namespace json = engine::json;
        using R = RC_Difficulty;
        return std::tuple{json::Field{"easy_lvl_threshold", &R::easy_lvl_threshold},
                          json::Field{"medium_lvl_threshold", &R::medium_lvl_threshold},
                          json::Field{"hard_lvl_threshold", &R::hard_lvl_threshold},
                          json::Field{"veryhard_lvl_threshold", &R::veryhard_lvl_threshold},
                          json::Field{"increase_percentage", &R::increase_percentage},
                          json::Field{"decrease_percentage", &R::decrease_percentage},
                          json::Field{"num_wins_for_evaluation", &R::num_wins_for_evaluation}};
    }
};

struct RC_InApp_Prize {
    // The two amounts are independent: a prize may hold coins, wands, both or neither, and nothing
    // here rejects an empty one.
    std::int32_t coins = 0;
    std::int32_t wands = 0;

    bool operator==(const RC_InApp_Prize&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_InApp_Prize>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"coins", &RC_InApp_Prize::coins},
                          json::Field{"wands", &RC_InApp_Prize::wands}};
    }
};

// A product sold for coins in the shop.
struct RC_InApp_InProduct {
    // Uniqueness is not enforced, so a list may hold the same id twice.
    std::string id;
    std::int32_t coin_cost = 0;
    RC_InApp_Prize prize;

    bool operator==(const RC_InApp_InProduct&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_InApp_InProduct>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"id", &RC_InApp_InProduct::id},
                          json::Field{"coin_cost", &RC_InApp_InProduct::coin_cost},
                          json::Field{"prize", &RC_InApp_InProduct::prize}};
    }
};

struct RC_InApps {
    std::vector<RC_InApp_InProduct> ingame;

    static RC_InApps GetDefault();
    // Comparing the lists takes order into account: the same products in another sequence make the
    // records unequal.
    bool operator==(const RC_InApps&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_InApps>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"ingame", &RC_InApps::ingame}};
    }
};

struct RC_PowerUp {
    // Looked up without regard to letter case, and the first match wins. With two entries "Undo"
    // and "undo", only the earlier one's cost and thresholds are ever used by the rules.
    std::string name;
    // GetPowerCost also answers 0 for a name that is not in the list, so a cost of 0 cannot be
    // told apart from an unknown power-up by that call alone.
    std::int32_t cost = 0;
    // Both thresholds must be met, with games_played compared to wins.
    RC_AvailabilityConditions availability_conditions;

    bool operator==(const RC_PowerUp&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_PowerUp>) {
        namespace json = engine::json;
        return std::tuple{
            json::Field{"name", &RC_PowerUp::name}, json::Field{"cost", &RC_PowerUp::cost},
            json::Field{"availability_conditions", &RC_PowerUp::availability_conditions}};
    }
};

struct RC_PowerUps {
    std::vector<RC_PowerUp> power_ups;

    static RC_PowerUps GetDefault();
    bool operator==(const RC_PowerUps&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_PowerUps>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"power_ups", &RC_PowerUps::power_ups}};
    }
};

// A theme and its price in coins; the id names the theme's asset in the
// "themes" bundle.
struct RC_Theme {
    // Compared without regard to letter case when a theme is looked up, but handed out by
    // GetAvailableThemesShuffled exactly as written here.
    std::string id;
    std::int32_t cost = 0;

    bool operator==(const RC_Theme&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_Theme>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"id", &RC_Theme::id}, json::Field{"cost", &RC_Theme::cost}};
    }
};

struct RC_Themes {
    // A theme does not store its category; the list it stands in decides it. Ids should therefore
    // differ across all three lists: one found in both front_cards and back_cards counts as a
    // back, because the lookup goes through backgrounds, back_cards and then front_cards, not in
    // the order declared here.
    std::vector<RC_Theme> backgrounds;
    std::vector<RC_Theme> front_cards;
    std::vector<RC_Theme> back_cards;
    // The themes selected on first start.
    std::string start_bg;
    std::string start_front;
    std::string start_back;

    static RC_Themes GetDefault();
    bool operator==(const RC_Themes&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_Themes>) {
        namespace json = engine::json;
        using R = RC_Themes;
        return std::tuple{json::Field{"backgrounds", &R::backgrounds},
                          json::Field{"front_cards", &R::front_cards},
                          json::Field{"back_cards", &R::back_cards},
                          json::Field{"start_bg", &R::start_bg},
                          json::Field{"start_front", &R::start_front},
                          json::Field{"start_back", &R::start_back}};
    }
};

// The same amount is given on two occasions. With coins 50, start_session 2 and victory_interval
// 5, start 1 gives nothing and start 2 gives 50 whatever the number of wins. From start 3 on, 10
// wins give 50 and 11 wins give 0.
struct RC_Daily_Gift_Coins {
    std::int32_t coins = 0;
    std::int32_t start_session = 0;
    // Not used on the start session itself. On later starts, 0 means no coin gift.
    std::int32_t victory_interval = 0;

    bool operator==(const RC_Daily_Gift_Coins&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_Daily_Gift_Coins>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"coins", &RC_Daily_Gift_Coins::coins},
                          json::Field{"start_session", &RC_Daily_Gift_Coins::start_session},
                          json::Field{"victory_interval", &RC_Daily_Gift_Coins::victory_interval}};
    }
};

struct RC_Daily_Gift_Themes {
    std::string theme_id;
    // Must equal the number of the current start. A gift for start 4 is not offered on start 5, so
    // an entry added for a start the player has already passed has no effect for them.
    std::int32_t session = 0;

    bool operator==(const RC_Daily_Gift_Themes&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_Daily_Gift_Themes>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"theme_id", &RC_Daily_Gift_Themes::theme_id},
                          json::Field{"session", &RC_Daily_Gift_Themes::session}};
    }
};

// One prize of the pick-three chest: a prize whose coins are not above 0 is a
// wand prize.
struct RC_Pick3_Item {
    std::int32_t wands = 0;
    std::int32_t coins = 0;

    bool operator==(const RC_Pick3_Item&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_Pick3_Item>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"wands", &RC_Pick3_Item::wands},
                          json::Field{"coins", &RC_Pick3_Item::coins}};
    }
};

struct RC_Daily_Gift_Pick {
    std::vector<RC_Pick3_Item> rewards;
    // The chest comes on each start that this number divides: 4 gives starts 4, 8 and 12. Zero or
    // less turns it off. The rule reads this number and the switch in RC_Gifts, not the rewards
    // list.
    std::int32_t session_interval = 0;

    bool operator==(const RC_Daily_Gift_Pick&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_Daily_Gift_Pick>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"rewards", &RC_Daily_Gift_Pick::rewards},
                          json::Field{"session_interval", &RC_Daily_Gift_Pick::session_interval}};
    }
};

struct RC_Gifts {
    // Gates all three kinds of gift: coins, themes and the chest. When false, none of the rules
    // below it is consulted.
    bool is_available = false;
    RC_Daily_Gift_Coins coins;
    // Searched in order, so if two entries name the same start, the first is given and the second
    // is ignored.
    std::vector<RC_Daily_Gift_Themes> themes;
    RC_Daily_Gift_Pick pick3_gift;

    static RC_Gifts GetDefault();
    bool operator==(const RC_Gifts&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_Gifts>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"is_available", &RC_Gifts::is_available},
                          json::Field{"coins", &RC_Gifts::coins},
                          json::Field{"themes", &RC_Gifts::themes},
                          json::Field{"pick3_gift", &RC_Gifts::pick3_gift}};
    }
};

// One entry of the cross-promotion page.
struct RC_Game {
    std::string name;
    std::string ios;
    // An entry with this left empty is dropped by GetAvailableGames, even if ios is filled in.
    std::string android;
    std::string icon;
    std::int32_t coins = 0;

    bool operator==(const RC_Game&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_Game>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"name", &RC_Game::name}, json::Field{"ios", &RC_Game::ios},
                          json::Field{"android", &RC_Game::android},
                          json::Field{"icon", &RC_Game::icon},
                          json::Field{"coins", &RC_Game::coins}};
    }
};

struct RC_OurGamesMenu {
    // Decides whether the page is shown at all and needs both thresholds. It does not look at
    // games, so the page can be allowed while the list has nothing to offer.
    RC_AvailabilityConditions availability_conditions;
    std::vector<RC_Game> games;

    static RC_OurGamesMenu GetDefault();
    bool operator==(const RC_OurGamesMenu&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_OurGamesMenu>) {
        namespace json = engine::json;
        return std::tuple{
            json::Field{"availability_conditions", &RC_OurGamesMenu::availability_conditions},
            json::Field{"games", &RC_OurGamesMenu::games}};
    }
};

// Tracking-permission settings; stored, nothing acts on them.
struct RC_IDFA {
    bool ask_on_startup = false;
    RC_AvailabilityConditions availability_conditions;
    bool show_popup_first = false;

    static RC_IDFA GetDefault();
    bool operator==(const RC_IDFA&) const = default;
    friend constexpr auto RecordFields(std::type_identity<RC_IDFA>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"ask_on_startup", &RC_IDFA::ask_on_startup},
                          json::Field{"availability_conditions", &RC_IDFA::availability_conditions},
                          json::Field{"show_popup_first", &RC_IDFA::show_popup_first}};
    }
};

}  // namespace quillory::lindrel
