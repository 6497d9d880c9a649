/*
 * Resets the cached configuration to the built-in defaults when its stored version differs from
 * CurrentVersion, and otherwise leaves it alone.
 */
#include "core/config/GameConfigData.h"

namespace quillory::lindrel {

bool GameConfigData::Initialize() {
    if (m_Version == CurrentVersion) return false;
    // Set before Save, so the stored copy carries the new version; otherwise each start would
    // discard the cached values again.
    m_Version = CurrentVersion;
    m_Push = RC_LocalPush::GetDefault();
    m_Ads = RC_Ads::GetDefault();
    m_AppRater = RC_AppRater::GetDefault();
    m_Difficulty = RC_Difficulty::GetDefault();
    m_Gifts = RC_Gifts::GetDefault();
    m_DailyGoals = RC_DailyGoals::GetDefault();
    m_GameSetup = RC_GameSetup::GetDefault();
    m_InApps = RC_InApps::GetDefault();
    m_PowerUps = RC_PowerUps::GetDefault();
    m_Themes = RC_Themes::GetDefault();
    m_GamesMenu = RC_OurGamesMenu::GetDefault();
    m_IDFA = RC_IDFA::GetDefault();
    m_RequestAlwaysBanner = false;
    m_MissionExclamation = false;
    Save(false);
    return true;
}

}  // namespace quillory::lindrel
