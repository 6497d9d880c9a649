/*
 * Turns configuration records and player counters into answers: whether something is unlocked,
 * what it costs, which gift is due. The functions keep no state and leave the records unchanged.
 * Most unlock checks go through one of two helpers, which ask for both thresholds or for either,
 * and lookups by name or id scan a list ignoring case. Effects outside are limited to reports of a
 * zero interval and draws from the random generator. Returned pointers refer into the record
 * passed in, so that record must outlive them.
 */
#include "core/config/RemoteConfigRules.h"

#include <algorithm>
#include <cctype>

#include "core/analytics/FirebaseManager.h"
#include "engine/core/Random.h"
#include "essentials/collections/ListExtensions.h"

namespace quillory::lindrel {

namespace {

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, and char may be
               // signed, so bytes above 127 must be cast first. Folding works byte by byte and
               // does not handle multi-byte letters.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Thresholds are inclusive: {session 2, games_played 5} passes at exactly 2 starts and 5 games.
bool BothHold(const RC_AvailabilityConditions& c, int sessions, int count) {
    return sessions >= c.session && count >= c.games_played;
}

bool EitherHolds(const RC_AvailabilityConditions& c, int sessions, int count) {
    return sessions >= c.session || count >= c.games_played;
}

bool ListHas(const std::vector<RC_Theme>& list, std::string_view id) {
    return std::any_of(list.begin(), list.end(),
                       [&](const RC_Theme& theme) { return EqualsIgnoringCase(theme.id, id); });
}

// Points into p.power_ups; changing that list can leave the pointer dangling.
const RC_PowerUp* FindPower(const RC_PowerUps& p, std::string_view name) {
    for (const RC_PowerUp& power : p.power_ups)
        if (EqualsIgnoringCase(power.name, name)) return &power;
    return nullptr;
}

void ReportNonFatal(std::string_view message) {
    // Without a FirebaseManager instance the report is dropped and the caller's answer stays the
    // same.
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogException(message);
}

}  // namespace

bool RC_Ads_Ext::CanShowBanner(const RC_Ads& ads, int session, int totalGames) {
    return BothHold(ads.availability.banners.availability_conditions, session, totalGames);
}

bool RC_Ads_Ext::CanShowInterstitial(const RC_Ads& ads, int session, int totalGames) {
    const RC_Ads_Interstitials& rule = ads.availability.interstitials;
    // Must come before the remainder below, since dividing by 0 is undefined. It also precedes the
    // thresholds, so a zero interval is reported on each call, even for players who have not
    // reached them.
    if (rule.interval == 0) {
        ReportNonFatal("Tentou dividir por 0 no RC_Ads.CanShowInterstitial");
        return false;
    }
    return session >= rule.availability_conditions.session && totalGames % rule.interval == 0 &&
           totalGames >= rule.availability_conditions.games_played;
}

bool RC_AppRater_Ext::CanShow(const RC_AppRater& app, int session, int totalGames) {
    return BothHold(app.availability_conditions, session, totalGames);
}

bool RC_LocalPush_Ext::CanShow(const RC_LocalPush& push, int session, int wins) {
    return BothHold(push.availability_conditions, session, wins);
}

// The counters arrive here as games then starts, the reverse of the helper's order. Both are int,
// so a swap would compile unnoticed.
bool RC_GameSetup_Ext::CanShowDailyChallenges(const RC_GameSetup& rc, int totalGames,
                                              int sessions) {
    return EitherHolds(rc.daily_challenge_req, sessions, totalGames);
}

bool RC_GameSetup_Ext::CanShowGoals(const RC_GameSetup& rc, int totalGames, int sessions) {
    return EitherHolds(rc.goals_req, sessions, totalGames);
}

bool RC_DailyGoal_RewardExt::IsAvailable(const RC_DailyGoals& rc, int sessions, int wins) {
    return rc.is_available && BothHold(rc.availability_conditions, sessions, wins);
}

const RC_DailyGoal_Reward* RC_DailyGoal_RewardExt::GetGoalReward(const RC_DailyGoals& rc,
                                                                 int goal) {
    switch (goal) {
        case 1:
            return &rc.task_1_reward;
        case 2:
            return &rc.task_2_reward;
        case 3:
            return &rc.task_3_reward;
        default:
            return nullptr;
    }
}

bool RC_PowerUps_Ext::IsPowerAvailable(const RC_PowerUps& p, std::string_view name, int session,
                                       int wins) {
    const RC_PowerUp* power = FindPower(p, name);
    return power != nullptr && BothHold(power->availability_conditions, session, wins);
}

int RC_PowerUps_Ext::GetPowerCost(const RC_PowerUps& p, std::string_view name) {
    const RC_PowerUp* power = FindPower(p, name);
    return power != nullptr ? power->cost : 0;
}

bool RC_Themes_Ext::IsThemeAvailable(const RC_Themes& t, std::string_view id) {
    return ListHas(t.backgrounds, id) || ListHas(t.back_cards, id) || ListHas(t.front_cards, id);
}

// BG is also the answer for an unknown id; call IsThemeAvailable first where the difference
// matters.
ThemeCategory RC_Themes_Ext::GetCategory(const RC_Themes& t, std::string_view id) {
    if (ListHas(t.backgrounds, id)) return ThemeCategory::BG;
    if (ListHas(t.back_cards, id)) return ThemeCategory::Back;
    if (ListHas(t.front_cards, id)) return ThemeCategory::Front;
    return ThemeCategory::BG;
}

std::vector<std::string> RC_Themes_Ext::GetAvailableThemesShuffled(const RC_Themes& t) {
    return GetAvailableThemesShuffled(t, engine::Random::Shared());
}

std::vector<std::string> RC_Themes_Ext::GetAvailableThemesShuffled(const RC_Themes& t,
                                                                   engine::Random& random) {
    std::vector<std::string> ids;
    ids.reserve(t.backgrounds.size() + t.back_cards.size() + t.front_cards.size());
    for (const auto* list : {&t.backgrounds, &t.back_cards, &t.front_cards})
        for (const RC_Theme& theme : *list) ids.push_back(theme.id);
    // Shuffling the joined list mixes the categories, so a position no longer tells which list an
    // id came from.
    brackenkit::essentials::ListExtensions::Shuffle(ids, random);
    return ids;
}

int RC_Gifts_Ext::GetCoinsGift(const RC_Gifts& rc, int sessions, int wins) {
    if (!rc.is_available || sessions < rc.coins.start_session) return 0;
    // Returns before the interval is read, so the first gift works even with a victory_interval of
    // 0.
    if (sessions == rc.coins.start_session) return rc.coins.coins;
    if (rc.coins.victory_interval == 0) {
        ReportNonFatal("Tentou dividir por 0 no RC_Gifts.GetCoinsGift");
        return 0;
    }
    // The wins > 0 test is needed because 0 % 5 is 0, which would reward a player without a single
    // win.
    return wins > 0 && wins % rc.coins.victory_interval == 0 ? rc.coins.coins : 0;
}

std::string RC_Gifts_Ext::GetThemeGift(const RC_Gifts& rc, int sessions) {
    if (!rc.is_available) return {};
    for (const RC_Daily_Gift_Themes& gift : rc.themes)
        if (gift.session == sessions) return gift.theme_id;
    return {};
}

bool RC_Gifts_Ext::HasPick3Gift(const RC_Gifts& rc, int sessions) {
    int interval = rc.pick3_gift.session_interval;
    // The interval > 0 test stands before the remainder, so short-circuiting prevents a division
    // by 0. Here a zero interval simply means no chest and is not reported.
    return rc.is_available && sessions > 0 && interval > 0 && sessions % interval == 0;
}

bool RC_OurGamesMenu_Ext::CanShow(const RC_OurGamesMenu& menu, int session, int totalGames) {
    return BothHold(menu.availability_conditions, session, totalGames);
}

std::vector<RC_Game> RC_OurGamesMenu_Ext::GetAvailableGames(const RC_OurGamesMenu& menu) {
    std::vector<RC_Game> games;
    // Copies the entries, so the result stays valid after the menu record changes.
    for (const RC_Game& game : menu.games)
        if (!game.android.empty()) games.push_back(game);
    return games;
}

}  // namespace quillory::lindrel
