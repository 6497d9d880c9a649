#pragma once

#include <string_view>

#include "game/Constants.h"

namespace quillory::lindrel::Constants {

// Data file names: each record has a file of its own in the persistent folder.
inline constexpr std::string_view UserData = "ln_UserData";
inline constexpr std::string_view ConfigData = "ln_CfgData";
inline constexpr std::string_view StatsData = "ln_StatsData";
inline constexpr std::string_view DeviceData = "ln_DeviceData";
inline constexpr std::string_view GameConfigData = "ln_GameConfigData";
inline constexpr std::string_view ClassicGameData = "ln_ClassicData";
inline constexpr std::string_view GoalsGameData = "ln_GoalsData";
inline constexpr std::string_view DailyGoalData = "ln_DailyGoalData";
inline constexpr std::string_view DailyChallengesData = "ln_DailyData";

// Where the deal database is shipped.
inline constexpr std::string_view DealsBundle = "deals";
inline constexpr std::string_view DealDBAssetName = "DealDB";

// The application as the platform's app store knows it, and its page there (where five stars
// in the app rater send the player). The terms and privacy pages live under the game services'
// host: host + GamePagesPath + language code + the page.
inline constexpr std::string_view PackageIdentifier = "com.quillory.lindrel";
inline constexpr std::string_view StorePageUrl = "https://play.quillory.com/store/lindrel";
// Where the support mail and the app rater's feedback form go.
inline constexpr std::string_view SupportEmail = "support@quillory.com";
inline constexpr std::string_view DefaultServicesHost = "https://services.quillory.com";
inline constexpr std::string_view GamePagesPath = "/game/solitairelindrel/";
inline constexpr std::string_view TermsPage = "/terms-of-service";
inline constexpr std::string_view PrivacyPage = "/privacy-policy";

// Experience points one won game is worth.
inline constexpr int XpForGameWon = 50;

}  // namespace quillory::lindrel::Constants
