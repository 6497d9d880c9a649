#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/TimeCode.h"
#include "engine/json/Record.h"
#include "essentials/persistence/PersistentDataHelper.h"

namespace quillory::lindrel {

class IStartValues;

// The player's level, worked out from the number of won games.
struct XPState {
    std::int32_t Lvl = 0;                    // current level, from 1
    std::int32_t TotalGamesForNextLvl = 0;   // wins the current level takes
    std::int32_t CurrentLvlGames = 0;        // wins counted into the current level
    std::int32_t GamesNeededForNextLvl = 0;  // wins still missing
    std::int32_t TotalGamesWon = 0;          // the total it was computed from

    // Level L takes round(sqrt(2 L)) wins (1, 2, 2, 3, 3, 3, 4, ...); a level is reached
    // once all wins of the levels below it are in.
    static XPState Calculate(int totalWonGames);
    // Wins the given level takes.
    static int WinsForLevel(int level);

    int GetCurrentXP() const;
    int GetTotalXPForNextLevel() const;

    friend bool operator==(const XPState&, const XPState&) = default;
    friend constexpr auto RecordFields(std::type_identity<XPState>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"Lvl", &XPState::Lvl},
                          json::Field{"TotalGamesForNextLvl", &XPState::TotalGamesForNextLvl},
                          json::Field{"CurrentLvlGames", &XPState::CurrentLvlGames},
                          json::Field{"GamesNeededForNextLvl", &XPState::GamesNeededForNextLvl},
                          json::Field{"TotalGamesWon", &XPState::TotalGamesWon}};
    }
};

// One won classic game: its difficulty and its game time in whole seconds.
struct GameWonRecord {
    std::int32_t Difficulty = 0;
    std::int32_t Seconds = 0;

    friend bool operator==(const GameWonRecord&, const GameWonRecord&) = default;
    friend constexpr auto RecordFields(std::type_identity<GameWonRecord>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"Difficulty", &GameWonRecord::Difficulty},
                          json::Field{"Seconds", &GameWonRecord::Seconds}};
    }
};

// The player's economy, progress flags, gifts and level. Every operation that changes a
// field saves the record before it returns. Lists are absent in a fresh record (and in
// files from before they existed) and are created on first use.
class UserData : public brackenkit::essentials::PersistentDataHelper<UserData> {
public:
    // Start of a session, once per process: counts the session, gives the starting balances
    // on the very first one, and grants every theme that the remote lists make free.
    void Init(const IStartValues& startValues);

    int Sessions() const { return m_Sessions; }
    bool SeenPush() const { return m_SeenPush; }
    bool OnboardingCompleted() const { return m_OnboardingCompleted; }
    int RateStars() const { return m_RateStars; }
    int Coins() const { return m_Coins; }
    int MagicWands() const { return m_MagicWands; }
    int Dance() const { return m_Dance; }
    int WinAnim() const { return m_WinAnim; }
    int WatchedWinAds() const { return m_WatchedWinAds; }
    // Empty while the list is absent.
    const std::vector<std::string>& UnlockedThemes() const;
    bool UsedWand() const { return m_UsedWand; }
    bool MissionTut() const { return m_MissionTut; }
    bool Initialized() const { return m_Initialized; }
    const XPState& XP() const { return m_XP; }
    // Time codes of the last collected and last offered daily gift (0: never).
    std::int64_t LastDailyRewardCode() const { return m_LastDailyReward; }
    std::int64_t LastDailyGiftShowTimeCode() const { return m_LastDailyGiftShowTime; }
    // The same as local date-times.
    engine::CivilDateTime LastDailyGift() const;
    engine::CivilDateTime LastGiftShowTime() const;

    // Add `amount` (negative to spend); a balance never goes below 0.
    void AddCoins(int amount);
    void AddWands(int amount);

    // Appends the id unless present; saves only when it appended.
    void UnlockTheme(std::string_view themeID);
    bool IsThemeUnlocked(std::string_view themeID) const;

    void SetOnBoardingComplete();
    void SetSeenPush();
    void SetUsedWand();
    void SetMissionTut();
    void SetRateStars(int stars);
    void SetDance(int dance);
    void SetWinAnim(int win);
    void RegisterWatchedWinAd();
    void IncrementSession();

    // Gift bookkeeping by session number: registering appends unless present, and saves.
    void RegisterGift(int sessionGift);
    void RegisterPick3Gift(int sessionGift);
    bool HasReceivedCoinGift(int sessionGift);
    bool HasReceivedPick3Gift(int sessionGift);

    const std::vector<GameWonRecord>& GetLastGamesWonRecords();
    void RegisterGameWonRecord(int difficulty, int seconds);
    void ClearGameWonRecords();

    // Stores the time code of `when` (an instant; kept as a local time code).
    void SetLastDailyGift(engine::UtcTime when);
    void SetLastDailyGiftShowTime(engine::UtcTime when);

    // Recomputes the level from the number of won games.
    void UpdateXP(int gamesWon);

    // After reading: counts and balances that are negative, stars past 5 or time codes past
    // the year 9999 make the record unusable.
    brackenkit::essentials::LoadCheck CheckLoaded();

    friend constexpr auto RecordFields(std::type_identity<UserData>) {
        namespace json = engine::json;
        using U = UserData;
        return std::tuple{json::Field{"_Sessions", &U::m_Sessions},
                          json::Field{"_SeenPush", &U::m_SeenPush},
                          json::Field{"_OnboardingCompleted", &U::m_OnboardingCompleted},
                          json::Field{"_RateStars", &U::m_RateStars},
                          json::Field{"_Coins", &U::m_Coins},
                          json::Field{"_MagicWands", &U::m_MagicWands},
                          json::Field{"_Dance", &U::m_Dance},
                          json::Field{"_WinAnim", &U::m_WinAnim},
                          json::Field{"_WatchedWinAds", &U::m_WatchedWinAds},
                          json::Field{"_UnlockedThemes", &U::m_UnlockedThemes},
                          json::Field{"_UsedWand", &U::m_UsedWand},
                          json::Field{"_MissionTut", &U::m_MissionTut},
                          json::Field{"_Initialized", &U::m_Initialized},
                          json::Field{"_CoinsGifts", &U::m_CoinsGifts},
                          json::Field{"_Pick3Gift", &U::m_Pick3Gift},
                          json::Field{"_LastGamesWonRecords", &U::m_LastGamesWonRecords},
                          json::Field{"_LastDailyReward", &U::m_LastDailyReward},
                          json::Field{"_LastDailyGiftShowTime", &U::m_LastDailyGiftShowTime},
                          json::Field{"_XP", &U::m_XP}};
    }

private:
    void SaveNow() { Save(false); }
    static bool AppendUnlessPresent(std::optional<std::vector<std::int32_t>>& list, int value);

    std::int32_t m_Sessions = 0;
    bool m_SeenPush = false;
    bool m_OnboardingCompleted = false;
    std::int32_t m_RateStars = 0;
    std::int32_t m_Coins = 0;
    std::int32_t m_MagicWands = 0;
    std::int32_t m_Dance = 0;
    std::int32_t m_WinAnim = 0;
    std::int32_t m_WatchedWinAds = 0;
    std::optional<std::vector<std::string>> m_UnlockedThemes;
    bool m_UsedWand = false;
    bool m_MissionTut = false;
    bool m_Initialized = false;
    std::optional<std::vector<std::int32_t>> m_CoinsGifts;
    std::optional<std::vector<std::int32_t>> m_Pick3Gift;
    std::optional<std::vector<GameWonRecord>> m_LastGamesWonRecords;
    std::int64_t m_LastDailyReward = 0;
    std::int64_t m_LastDailyGiftShowTime = 0;
    XPState m_XP;
};

}  // namespace quillory::lindrel
