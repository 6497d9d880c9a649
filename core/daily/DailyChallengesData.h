#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/records/SavedGameJournal.h"
#include "core/records/SavedGameOnLoad.h"
#include "engine/json/Record.h"
#include "essentials/collections/UDictionary.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "game/GameState.h"

namespace quillory::lindrel {

// A month's three calendar rewards: earned (R1..R3) and collected (R1_C..R3_C).
struct DailyRewardState {
    bool R1 = false;
    bool R2 = false;
    bool R3 = false;
    bool R1_C = false;
    bool R2_C = false;
    bool R3_C = false;

    friend bool operator==(const DailyRewardState&, const DailyRewardState&) = default;
    friend constexpr auto RecordFields(std::type_identity<DailyRewardState>) {
        namespace json = engine::json;
        using D = DailyRewardState;
        return std::tuple{json::Field{"R1", &D::R1},     json::Field{"R2", &D::R2},
                          json::Field{"R3", &D::R3},     json::Field{"R1_C", &D::R1_C},
                          json::Field{"R2_C", &D::R2_C}, json::Field{"R3_C", &D::R3_C}};
    }
};

// A solved-day flag, stored as a plain JSON boolean. (A wrapper, because a list of bare bools
// cannot be read in place.)
struct DayFlag {
    bool Value = false;

    friend bool operator==(const DayFlag&, const DayFlag&) = default;
    friend void JsonWrite(engine::json::Writer& writer, const DayFlag& flag) {
        engine::json::Write(writer, flag.Value);
    }
    friend bool JsonRead(engine::json::Reader& reader, DayFlag& flag) {
        return engine::json::Read(reader, flag.Value);
    }
};

// Day key -> solved (present and true for every solved day).
using DailyChallengeDict = brackenkit::essentials::UDictionary<std::int64_t, DayFlag>;
// Month key -> that month's rewards.
using DailyChallengeRewardDict =
    brackenkit::essentials::UDictionary<std::int64_t, DailyRewardState>;

// The solved daily challenges, the monthly calendar rewards and the daily game in progress.
// Keys are those of daykeys (DayKeys.h); an operation given any tick count of a day uses
// that day's key. Solved days are never removed; month entries only gain flags.
class DailyChallengesData
    : public brackenkit::essentials::PersistentDataHelper<DailyChallengesData> {
public:
    static constexpr std::int32_t _CurrentVersion = 1;

    DailyChallengesData() = default;
    DailyChallengesData(const DailyChallengesData&) = default;
    DailyChallengesData(DailyChallengesData&&) noexcept = default;
    DailyChallengesData& operator=(const DailyChallengesData&) = default;
    DailyChallengesData& operator=(DailyChallengesData&&) noexcept = default;
    // A record with a journal folds what it journalled into its file.
    ~DailyChallengesData() override;

    // From here on the game in play is saved through `journal` (owned by the caller, and
    // outliving the record): its journalled changes are replayed onto the game now, later
    // saves of the game append to it, and whole saves of the record go through it.
    void AttachJournal(SavedGameJournal& journal);
    // A whole save, through the journal when there is one.
    void Save(bool debugMode) override;
    // Solved days a month needs for its first and second reward; the third needs them all.
    static constexpr int FirstRewardAbove = 9;
    static constexpr int SecondRewardFrom = 20;

    // Run once after loading: builds the month entries of a record from before calendar
    // rewards, then resets the solved days and the game of a record of another version, and
    // saves.
    void Initialize();

    const DailyChallengeDict& Challenges() const { return m_Challenges; }
    const DailyChallengeRewardDict& ChallengeRewards() const { return m_ChallengeRewards; }
    std::int32_t StoredVersion() const { return m_Version; }
    // Progress None when no daily game is in progress.
    const GameState& ActiveGameState() const { return m_ActiveGameState; }

    bool IsDaySolved(std::int64_t timestamp) const;
    // The day was solved before (its key is present).
    bool IsReplay(std::int64_t dailyTimestamp) const;
    // Every day key, in the order the days were solved.
    std::vector<std::int64_t> GetSolvedDays() const;
    // The solved days of one month.
    int CountSolvedDays(int year, int month) const;

    // Stores the daily game in progress (a zero-valued state for none) and saves.
    void SetGameState(const GameState& gameState);
    // Marks the day solved and updates its month's rewards; a day solved before changes
    // nothing. Saves.
    void RegisterChallengeCompleted(std::int64_t ticks);
    // The month's rewards, or null when no day of it has been solved.
    const DailyRewardState* GetRewardState(int year, int month) const;
    // Marks rewards collected (never clears one) and saves; nothing for a month without an
    // entry.
    void SetDailyRewardCollected(int year, int month, bool a, bool b, bool c);

    // After reading: a game in progress that fails its checks is dropped (the rest is kept).
    brackenkit::essentials::LoadCheck CheckLoaded() {
        return DropUnusableGame(m_ActiveGameState, m_DroppedGame);
    }
    // Why the stored game was dropped when the record was read; "" when it was not.
    const std::string& DroppedGame() const { return m_DroppedGame; }

    friend constexpr auto RecordFields(std::type_identity<DailyChallengesData>) {
        namespace json = engine::json;
        using D = DailyChallengesData;
        return std::tuple{json::Field{"_Challenges", &D::m_Challenges},
                          json::Field{"_ChallengeRewards", &D::m_ChallengeRewards},
                          json::Field{"_Version", &D::m_Version},
                          json::Field{"_ActiveGameState", &D::m_ActiveGameState}};
    }

private:
    // Sets the earned flags that `solvedDays` reaches; flags already set stay set.
    static void Earn(DailyRewardState& state, int solvedDays, int daysInMonth);

    DailyChallengeDict m_Challenges;
    DailyChallengeRewardDict m_ChallengeRewards;
    std::int32_t m_Version = 0;
    GameState m_ActiveGameState;
    SavedGameJournal* m_Journal = nullptr;
    // Not stored.
    std::string m_DroppedGame;
};

}  // namespace quillory::lindrel
