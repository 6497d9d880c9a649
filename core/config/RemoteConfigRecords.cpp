/*
 * Supplies the built-in values of the configuration records. Each GetDefault starts from a
 * default-constructed record and sets chosen fields, so the others keep their initial values.
 * GameConfigData::Initialize copies these in only when the cached version is not current. A
 * changed number here therefore reaches an existing cache only if CurrentVersion changes too, or
 * if a fetched record brings it.
 */
#include "core/config/RemoteConfigRecords.h"

#include <initializer_list>
#include <utility>

namespace quillory::lindrel {

namespace {

// Lets the theme tables below be written as plain id and cost pairs; the order of the pairs is
// kept.
std::vector<RC_Theme> Themes(std::initializer_list<std::pair<const char*, int>> entries) {
    std::vector<RC_Theme> list;
    list.reserve(entries.size());
    for (const auto& [id, cost] : entries) list.push_back(RC_Theme{id, cost});
    return list;
}

}  // namespace

// This record also feeds new players: GameConfigStartValues reads start_coins and start_wands from
// it, so they begin with 100 and 2 unless a fetch has replaced the record.
RC_GameSetup RC_GameSetup::GetDefault() {
    RC_GameSetup rc;
    rc.start_coins = 100;
    rc.coins_per_win = 25;
    rc.coins_per_ad = 100;
    rc.coins_per_record = 10;
    rc.coins_per_daily_1 = 200;
    rc.coins_per_daily_2 = 500;
    rc.coins_per_daily_3 = 1000;
    rc.coins_per_lvl = 100;
    rc.coins_per_lvl_base = 100;
    rc.coins_lvl_max = 500;
    rc.coins_per_game_installed = 200;
    rc.coins_per_friend_invite = 100;
    rc.start_wands = 2;
    rc.auto_hint_interval = 25;
    rc.wands_to_show_victory_ad = 3;
    rc.free_ads_on_win = 2;
    rc.bypass_difficulty_substeps = true;
    rc.show_choose_level = false;
    rc.show_difficulty_levels_win = false;
    rc.daily_challenge_req = {1, 0};
    rc.goals_req = {1, 0};
    return rc;
}

RC_Ads RC_Ads::GetDefault() {
    RC_Ads rc;
    rc.availability.interstitials.interval = 1;
    // The braces fill the condition record by position, here and in the other defaults, so
    // reordering its fields would silently change what these numbers mean.
    rc.availability.interstitials.availability_conditions = {1, 4};
    rc.availability.banners.availability_conditions = {1, 0};
    return rc;
}

RC_AppRater RC_AppRater::GetDefault() {
    RC_AppRater rc;
    rc.availability_conditions = {1, 5};
    return rc;
}

RC_LocalPush RC_LocalPush::GetDefault() {
    RC_LocalPush rc;
    rc.availability_conditions = {1, 6};
    rc.complete_level.is_available = true;
    rc.complete_level.time_before_ending = 28800;
    // These are keys, not the wording itself, so they must match the entries of the text tables.
    rc.complete_level.title_key = "LOCAL_PUSH_COMPLETE_LEVEL_TITLE";
    rc.complete_level.text_key = "LOCAL_PUSH_COMPLETE_LEVEL_TEXT";
    rc.complete_level.min_seconds_played = 20;
    rc.complete_level.min_moves = 1;
    return rc;
}

RC_DailyGoals RC_DailyGoals::GetDefault() {
    RC_DailyGoals rc;
    rc.is_available = true;
    rc.availability_conditions = {1, 0};
    // The rewards rise with the task number, and the three together come to 50 + 75 + 100 = 225
    // coins.
    rc.task_1_reward.coins = 50;
    rc.task_2_reward.coins = 75;
    rc.task_3_reward.coins = 100;
    rc.num_ads_for_special = 2;
    return rc;
}

RC_Difficulty RC_Difficulty::GetDefault() {
    RC_Difficulty rc;
    // The four thresholds rise from easy to very hard; keep them in that order when changing one.
    rc.easy_lvl_threshold = 330;
    rc.medium_lvl_threshold = 360;
    rc.hard_lvl_threshold = 480;
    rc.veryhard_lvl_threshold = 540;
    rc.increase_percentage = 20;
    rc.decrease_percentage = 20;
    rc.num_wins_for_evaluation = 3;
    return rc;
}

RC_InApps RC_InApps::GetDefault() {
    RC_InApps rc;
    // The bigger product is cheaper per unit: 800 for 5 is 160 each, against 200 for a single one.
    rc.ingame.push_back(RC_InApp_InProduct{"ingame.wands.1", 200, RC_InApp_Prize{0, 1}});
    rc.ingame.push_back(RC_InApp_InProduct{"ingame.wands.2", 800, RC_InApp_Prize{0, 5}});
    return rc;
}

RC_PowerUps RC_PowerUps::GetDefault() {
    RC_PowerUps rc;
    rc.power_ups.push_back(RC_PowerUp{"magic_wand", 50, {1, 0}});
    return rc;
}

// No remote parameter replaces the themes, so a change to these lists reaches an existing cache
// only through a new CurrentVersion.
RC_Themes RC_Themes::GetDefault() {
    RC_Themes rc;
    // List order is not id order, and GameConfigStartValues::Themes passes it on unchanged, so
    // moving an entry changes what its callers receive.
    rc.backgrounds = Themes({{"bg_1", 0},
                             {"bg_16", 0},
                             {"bg_17", 0},
                             {"bg_18", 0},
                             {"bg_19", 0},
                             {"bg_20", 0},
                             {"bg_21", 0},
                             {"bg_22", 0},
                             {"bg_23", 0},
                             {"bg_24", 0},
                             {"bg_2", 0},
                             {"bg_5", 0},
                             {"bg_6", 50},
                             {"bg_7", 50},
                             {"bg_8", 100},
                             {"bg_10", 150},
                             {"bg_11", 150},
                             {"bg_14", 300},
                             {"bg_15", 600}});
    rc.front_cards = Themes(
        {{"ft_6", 0}, {"ft_1", 0}, {"ft_5", 0}, {"ft_2", 200}, {"ft_3", 400}, {"ft_4", 600}});
    rc.back_cards = Themes(
        {{"bc_25", 0}, {"bc_26", 0}, {"bc_27", 0},  {"bc_28", 0},  {"bc_14", 0},   {"bc_15", 0},
         {"bc_16", 0}, {"bc_17", 0}, {"bc_18", 0},  {"bc_19", 0},  {"bc_20", 0},   {"bc_21", 0},
         {"bc_22", 0}, {"bc_23", 0}, {"bc_24", 0},  {"bc_1", 0},   {"bc_2", 0},    {"bc_3", 0},
         {"bc_4", 0},  {"bc_5", 0},  {"bc_6", 100}, {"bc_7", 100}, {"bc_12", 200}, {"bc_13", 400}});
    // The three starting ids must also appear in the lists above; each of them is there at cost 0.
    rc.start_bg = "bg_1";
    rc.start_front = "ft_6";
    rc.start_back = "bc_25";
    return rc;
}

RC_Gifts RC_Gifts::GetDefault() {
    RC_Gifts rc;
    rc.is_available = true;
    rc.coins = RC_Daily_Gift_Coins{200, 2, 10};
    rc.themes = {{"bg_7", 3}, {"bg_8", 15}, {"bg_9", 25}, {"bg_10", 30}, {"ft_2", 7}, {"ft_3", 20}};
    // Each reward gives either coins or wands, with the other left at 0. Seven coin entries and
    // three wand entries make ten to draw on.
    for (int coins : {100, 200, 250, 300, 350, 400, 450})
        rc.pick3_gift.rewards.push_back(RC_Pick3_Item{0, coins});
    for (int wands : {2, 3, 4}) rc.pick3_gift.rewards.push_back(RC_Pick3_Item{wands, 0});
    rc.pick3_gift.session_interval = 4;
    return rc;
}

RC_OurGamesMenu RC_OurGamesMenu::GetDefault() {
    RC_OurGamesMenu rc;
    rc.availability_conditions = {1, 0};
    // Assigning the list replaces the whole vector, so an entry added here needs no other change
    // in this function.
    rc.games = {
        RC_Game{"Fernwick Tiles", "1639204411", "com.quillory.fernwick", "icon_fernwick", 0},
        RC_Game{"Oakhollow Words", "1639204523", "com.quillory.oakhollow", "icon_oakhollow", 0},
        RC_Game{"Marrowby Blocks", "1639204687", "com.quillory.marrowby", "icon_marrowby", 0},
    };
    return rc;
}

// A fetched "idfa" record replaces this one whole, so values set here are not merged into it.
RC_IDFA RC_IDFA::GetDefault() {
    RC_IDFA rc;
    rc.ask_on_startup = true;
    rc.availability_conditions = {1, 1};
    rc.show_popup_first = false;
    return rc;
}

}  // namespace quillory::lindrel
