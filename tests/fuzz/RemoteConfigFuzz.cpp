// Remote configuration answers: the parameter set and every record in it are read or
// refused, and the rules answer for whatever values arrive.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/config/RemoteConfigRecords.h"
#include "core/config/RemoteConfigRules.h"
#include "core/config/RemoteParameters.h"
#include "engine/json/Record.h"

namespace {

namespace json = quillory::engine::json;
using namespace quillory::lindrel;

// An empty text counts as no record and is not parsed. The callers run the rules only after true,
// so these see only records that were read.
template <class Record>
bool Read(const RemoteParameters& set, std::string_view name, Record& record) {
    const std::string text = set.GetString(name);
    return !text.empty() && json::FromJson(text, record);
}

}  // namespace

// The rules' results are thrown away: no answer is wrong here, and a run fails only by crashing,
// hanging or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto set = RemoteParameters::Parse(text);
    // Refusing the text is a normal outcome, so the run simply ends.
    if (!set) return 0;
    set->GetBool("b_request_always_banner");
    // Zero, one, a small and a large count, so that limits taken from the input are met from below
    // and from above.
    const int counts[] = {0, 1, 7, 1000000};
    RC_Ads ads;
    if (Read(*set, "ads", ads))
        for (int n : counts) {
            RC_Ads_Ext::CanShowBanner(ads, n, n);
            // The two numbers differ here, while the other rules called in these loops get equal
            // ones.
            RC_Ads_Ext::CanShowInterstitial(ads, n, n + 1);
        }
    RC_GameSetup setup;
    if (Read(*set, "game_setup", setup))
        for (int n : counts) {
            RC_GameSetup_Ext::CanShowDailyChallenges(setup, n, n);
            RC_GameSetup_Ext::CanShowGoals(setup, n, n);
        }
    RC_Gifts gifts;
    if (Read(*set, "gifts", gifts))
        for (int n : counts) {
            RC_Gifts_Ext::GetCoinsGift(gifts, n, n);
            RC_Gifts_Ext::HasPick3Gift(gifts, n);
        }
    RC_PowerUps powers;
    if (Read(*set, "power_ups", powers)) {
        RC_PowerUps_Ext::IsPowerAvailable(powers, "magic_wand", 3, 3);
        RC_PowerUps_Ext::GetPowerCost(powers, "magic_wand");
    }
    RC_LocalPush push;
    if (Read(*set, "local_push", push)) RC_LocalPush_Ext::CanShow(push, 2, 2);
    RC_AppRater rater;
    if (Read(*set, "app_rater", rater)) RC_AppRater_Ext::CanShow(rater, 2, 2);
    RC_DailyGoals goals;
    if (Read(*set, "daily_goals", goals)) RC_DailyGoal_RewardExt::IsAvailable(goals, 2, 2);
    RC_InApps apps;
    // No rule is run on this record, so only its reading is exercised and the result is ignored.
    Read(*set, "in_apps", apps);
    RC_OurGamesMenu menu;
    if (Read(*set, "games_mainmenu", menu)) RC_OurGamesMenu_Ext::GetAvailableGames(menu);
    RC_Difficulty difficulty;
    Read(*set, "difficulty", difficulty);
    RC_IDFA idfa;
    Read(*set, "idfa", idfa);
    return 0;
}
