#pragma once

#include <string_view>

namespace quillory::lindrel::Constants {

// Screen asset names.
inline constexpr std::string_view MenuScreen = "UIMenuScreen";
inline constexpr std::string_view SettingsScreen = "UISettingsScreen";
inline constexpr std::string_view StatisticsScreen = "UIStatisticsScreen";
inline constexpr std::string_view AppRaterScreen = "UIAppRaterScreen";
inline constexpr std::string_view MessageScreen = "UIMessageScreen";
inline constexpr std::string_view DailyScreen = "UIDailyScreen";
inline constexpr std::string_view GoalsScreen = "UIGoalsScreen";
inline constexpr std::string_view ShopScreen = "UIShopScreen";
inline constexpr std::string_view ThemesScreen = "UIThemesScreen";
inline constexpr std::string_view TutorialScreen = "UITutorialScreen";
inline constexpr std::string_view VictoryScreen = "UIVictoryScreen";
inline constexpr std::string_view GamesScreen = "UIGamesScreen";
inline constexpr std::string_view WatchAdScreen = "UIWatchAdScreen";
inline constexpr std::string_view LanguageScreen = "UILanguageScreen";
inline constexpr std::string_view RewardScreen = "UIRewardScreen";
inline constexpr std::string_view BalloonScreen = "UIBalloonScreen";

// Screen data keys.
inline constexpr std::string_view MessageDataKey = "MSG_DATA";
inline constexpr std::string_view VictoryDataKey = "VIC_DATA";
inline constexpr std::string_view RewardDataKey = "RW_DATA";
// Passed with the victory screen; no window reads it.
inline constexpr std::string_view HideBG = "HIDE_BG";

}  // namespace quillory::lindrel::Constants

namespace quillory::lindrel::ScreenDataConstants {

inline constexpr std::string_view MissionBalloonDataKey = "MB_DATA";
// bool: hide the window's close control.
inline constexpr std::string_view HideClose = "HIDE_CLOSE";
// float seconds: keep the backdrop button disabled that long after the push.
inline constexpr std::string_view ActivateBGTime = "ACTIVATE_TIME";
inline constexpr std::string_view HidePlay = "HIDE_PLAY";

}  // namespace quillory::lindrel::ScreenDataConstants
