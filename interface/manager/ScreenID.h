#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quillory::lindrel {

// Identifies a kind of screen. Two ids are equal when their names are (ordinal comparison).
class ScreenID {
public:
    ScreenID() = default;
    explicit ScreenID(std::string name, std::string defaultAssetName = {})
        : m_Name(std::move(name)), m_DefaultAssetName(std::move(defaultAssetName)) {}

    const std::string& Name() const { return m_Name; }
    // The asset used by a push that names none; no id of ScreenIDs sets one.
    const std::string& DefaultAssetName() const { return m_DefaultAssetName; }
    const std::string& ToString() const { return m_Name; }

    friend bool operator==(const ScreenID& a, const ScreenID& b) { return a.m_Name == b.m_Name; }

private:
    std::string m_Name;
    std::string m_DefaultAssetName;
};

// The ids in use. Each names the screen kind; the asset every caller opens it from is in the
// comment (the four message ids share the message asset, one screen instance each).
struct ScreenIDs {
    inline static const ScreenID AppRaterID{"UIAppRaterScreen"};        // "UIAppRaterScreen"
    inline static const ScreenID BalloonID{"UIBalloonScreen"};          // "UIBalloonScreen"
    inline static const ScreenID DailyID{"UIDailyScreen"};              // "UIDailyScreen"
    inline static const ScreenID GamesID{"UIGamesScreen"};              // "UIGamesScreen"
    inline static const ScreenID GoalsID{"UIGoalsScreen"};              // "UIGoalsScreen"
    inline static const ScreenID LanguageID{"UILanguageScreen"};        // "UILanguageScreen"
    inline static const ScreenID MenuID{"UIMenuScreen"};                // "UIMenuScreen"
    inline static const ScreenID MessageBuyThemeID{"MessageBuyTheme"};  // "UIMessageScreen"
    inline static const ScreenID MessageConfirmationID{"MessageConfirmation"};  // "UIMessageScreen"
    inline static const ScreenID MessageNoAdID{"MessageNoAd"};                  // "UIMessageScreen"
    inline static const ScreenID MessageWandID{"MessageWand"};                  // "UIMessageScreen"
    inline static const ScreenID RewardsID{"UIRewardScreen"};                   // "UIRewardScreen"
    inline static const ScreenID SettingsID{"UISettingsScreen"};      // "UISettingsScreen"
    inline static const ScreenID ShopID{"UIShopScreen"};              // "UIShopScreen"
    inline static const ScreenID StatisticsID{"UIStatisticsScreen"};  // "UIStatisticsScreen"
    inline static const ScreenID ThemesID{"UIThemesScreen"};          // "UIThemesScreen"
    inline static const ScreenID TutorialID{"UITutorialScreen"};      // "UITutorialScreen"
    inline static const ScreenID VictoryID{"UIVictoryScreen"};        // "UIVictoryScreen"
    inline static const ScreenID WatchAdID{"UIWatchAdScreen"};        // "UIWatchAdScreen"
};

}  // namespace quillory::lindrel

template <>
struct std::hash<quillory::lindrel::ScreenID> {
    std::size_t operator()(const quillory::lindrel::ScreenID& id) const noexcept {
        return std::hash<std::string>{}(id.Name());
    }
};
