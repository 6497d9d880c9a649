#pragma once

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/config/RemoteConfigRecords.h"
#include "engine/json/Record.h"
#include "essentials/persistence/PersistentDataHelper.h"

namespace quillory::lindrel {

// The cached copy of the remote configuration ("ln_GameConfigData"): the values
// last received, kept for the next run, which starts with them until its own
// fetch arrives. A fresh record (no file) is all zeros with version 0, so the
// first Initialize() fills it with the built-in defaults.
class GameConfigData : public brackenkit::essentials::PersistentDataHelper<GameConfigData> {
public:
    static constexpr std::int32_t CurrentVersion = 4;

    const RC_LocalPush& Push() const { return m_Push; }
    const RC_Ads& Ads() const { return m_Ads; }
    const RC_AppRater& AppRater() const { return m_AppRater; }
    const RC_Difficulty& Difficulty() const { return m_Difficulty; }
    const RC_Gifts& Gifts() const { return m_Gifts; }
    const RC_DailyGoals& DailyGoals() const { return m_DailyGoals; }
    const RC_GameSetup& GameSetup() const { return m_GameSetup; }
    const RC_InApps& InApps() const { return m_InApps; }
    const RC_PowerUps& PowerUps() const { return m_PowerUps; }
    const RC_Themes& Themes() const { return m_Themes; }
    const RC_OurGamesMenu& GamesMenu() const { return m_GamesMenu; }
    const RC_IDFA& IDFA() const { return m_IDFA; }
    bool RequestAlwaysBanner() const { return m_RequestAlwaysBanner; }
    bool MissionExclamation() const { return m_MissionExclamation; }
    std::int32_t Version() const { return m_Version; }

    // After loading: a record of another version (a fresh one included) gets
    // the current version, every record's built-in default and both flags
    // cleared, and is saved. Records of an older layout are never mixed with
    // today's defaults. Returns whether it reset.
    bool Initialize();

    // Replace one record or flag whole, in memory only: a refresh replaces
    // several and saves once at its end.
    void SetPush(RC_LocalPush value) { m_Push = std::move(value); }
    void SetAds(RC_Ads value) { m_Ads = std::move(value); }
    void SetAppRater(RC_AppRater value) { m_AppRater = std::move(value); }
    void SetDifficulty(RC_Difficulty value) { m_Difficulty = std::move(value); }
    void SetGifts(RC_Gifts value) { m_Gifts = std::move(value); }
    void SetDailyGoals(RC_DailyGoals value) { m_DailyGoals = std::move(value); }
    void SetGameSetup(RC_GameSetup value) { m_GameSetup = std::move(value); }
    void SetInApps(RC_InApps value) { m_InApps = std::move(value); }
    void SetPowerUps(RC_PowerUps value) { m_PowerUps = std::move(value); }
    void SetThemes(RC_Themes value) { m_Themes = std::move(value); }
    void SetGamesMenu(RC_OurGamesMenu value) { m_GamesMenu = std::move(value); }
    void SetIDFA(RC_IDFA value) { m_IDFA = std::move(value); }
    void SetRequestAlwaysBanner(bool value) { m_RequestAlwaysBanner = value; }
    void SetMissionExclamation(bool value) { m_MissionExclamation = value; }

    friend constexpr auto RecordFields(std::type_identity<GameConfigData>) {
        namespace json = engine::json;
        using R = GameConfigData;
        return std::tuple{json::Field{"_Push", &R::m_Push},
                          json::Field{"_Ads", &R::m_Ads},
                          json::Field{"_AppRater", &R::m_AppRater},
                          json::Field{"_Difficulty", &R::m_Difficulty},
                          json::Field{"_Gifts", &R::m_Gifts},
                          json::Field{"_DailyGoals", &R::m_DailyGoals},
                          json::Field{"_GameSetup", &R::m_GameSetup},
                          json::Field{"_InApps", &R::m_InApps},
                          json::Field{"_PowerUps", &R::m_PowerUps},
                          json::Field{"_Themes", &R::m_Themes},
                          json::Field{"_GamesMenu", &R::m_GamesMenu},
                          json::Field{"_IDFA", &R::m_IDFA},
                          json::Field{"_RequestAlwaysBanner", &R::m_RequestAlwaysBanner},
                          json::Field{"_MissionExclamation", &R::m_MissionExclamation},
                          json::Field{"_Version", &R::m_Version}};
    }

private:
    RC_LocalPush m_Push;
    RC_Ads m_Ads;
    RC_AppRater m_AppRater;
    RC_Difficulty m_Difficulty;
    RC_Gifts m_Gifts;
    RC_DailyGoals m_DailyGoals;
    RC_GameSetup m_GameSetup;
    RC_InApps m_InApps;
    RC_PowerUps m_PowerUps;
    RC_Themes m_Themes;
    RC_OurGamesMenu m_GamesMenu;
    RC_IDFA m_IDFA;
    bool m_RequestAlwaysBanner = false;
    bool m_MissionExclamation = false;
    std::int32_t m_Version = 0;
};

}  // namespace quillory::lindrel
