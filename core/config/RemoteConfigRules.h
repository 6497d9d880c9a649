#pragma once

// The yes/no answers the rest of the program asks of the remote-configuration
// records. Each takes the record first; "sessions" is the player's number of
// application starts, "games" the games played, "wins" the games won.

#include <string>
#include <string_view>
#include <vector>

#include "core/config/RemoteConfigRecords.h"
#include "core/config/ThemeCategory.h"

namespace quillory::engine {
class Random;
}

namespace quillory::lindrel {

struct RC_Ads_Ext {
    // Both conditions of the banners' block hold.
    static bool CanShowBanner(const RC_Ads& ads, int session, int totalGames);
    // Both conditions hold and totalGames is a multiple of the interval. An
    // interval of 0 is reported to crash reporting and answers false.
    static bool CanShowInterstitial(const RC_Ads& ads, int session, int totalGames);
};

struct RC_AppRater_Ext {
    // The store passes the number of wins as totalGames.
    static bool CanShow(const RC_AppRater& app, int session, int totalGames);
};

struct RC_LocalPush_Ext {
    static bool CanShow(const RC_LocalPush& push, int session, int wins);
};

struct RC_GameSetup_Ext {
    // Either of the two conditions unlocks these.
    static bool CanShowDailyChallenges(const RC_GameSetup& rc, int totalGames, int sessions);
    static bool CanShowGoals(const RC_GameSetup& rc, int totalGames, int sessions);
};

struct RC_DailyGoal_RewardExt {
    static bool IsAvailable(const RC_DailyGoals& rc, int sessions, int wins);
    // The reward of goal 1, 2 or 3; null for any other number.
    static const RC_DailyGoal_Reward* GetGoalReward(const RC_DailyGoals& rc, int goal);
};

struct RC_PowerUps_Ext {
    // Judged on the first power-up whose name matches ignoring case; false when none does.
    static bool IsPowerAvailable(const RC_PowerUps& p, std::string_view name, int session,
                                 int wins);
    // The first match's cost; 0 when none matches.
    static int GetPowerCost(const RC_PowerUps& p, std::string_view name);
};

struct RC_Themes_Ext {
    // In any of the three lists, ignoring case.
    static bool IsThemeAvailable(const RC_Themes& t, std::string_view id);
    // Searched in backgrounds, back cards, front cards; BG when in none.
    static ThemeCategory GetCategory(const RC_Themes& t, std::string_view id);
    // Every id (backgrounds, then back cards, then front cards) in one list
    // shuffled with `random` (the shared generator by default).
    static std::vector<std::string> GetAvailableThemesShuffled(const RC_Themes& t);
    static std::vector<std::string> GetAvailableThemesShuffled(const RC_Themes& t,
                                                               engine::Random& random);
};

struct RC_Gifts_Ext {
    // The coin gift for this start: on the start session, and later on every
    // victory_interval-th win. A victory_interval of 0 is reported and gives 0.
    static int GetCoinsGift(const RC_Gifts& rc, int sessions, int wins);
    // The theme given on this session; empty when none.
    static std::string GetThemeGift(const RC_Gifts& rc, int sessions);
    static bool HasPick3Gift(const RC_Gifts& rc, int sessions);
};

struct RC_OurGamesMenu_Ext {
    static bool CanShow(const RC_OurGamesMenu& menu, int session, int totalGames);
    // The entries that have a store identifier for this platform, in order.
    static std::vector<RC_Game> GetAvailableGames(const RC_OurGamesMenu& menu);
};

}  // namespace quillory::lindrel
