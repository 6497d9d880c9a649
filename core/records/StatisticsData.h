#pragma once

#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/Record.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "game/Enums.h"

namespace quillory::lindrel {

class GameState;

// Summary of the finished games of one suit count. Times are whole seconds.
struct StatsInfo {
    std::int32_t GamesWon = 0;
    std::int32_t GamesLost = 0;
    std::int32_t BestTime = 0;  // 0 when none won
    std::int32_t BestScore = 0;
    std::int32_t AvgTime = 0;  // over every game of the suit count, won or lost

    friend bool operator==(const StatsInfo&, const StatsInfo&) = default;
    friend constexpr auto RecordFields(std::type_identity<StatsInfo>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"GamesWon", &StatsInfo::GamesWon},
                          json::Field{"GamesLost", &StatsInfo::GamesLost},
                          json::Field{"BestTime", &StatsInfo::BestTime},
                          json::Field{"BestScore", &StatsInfo::BestScore},
                          json::Field{"AvgTime", &StatsInfo::AvgTime}};
    }
};

// One finished game.
struct StatsRecord {
    std::int32_t Score = 0;
    std::int32_t Moves = 0;
    std::int32_t Time = 0;  // seconds, truncated
    bool Won = false;
    std::int32_t Undo = 0;
    std::int32_t MagicWands = 0;
    lindrel::DealType DealType = lindrel::DealType::Normal;
    DealSuitType SuitType = DealSuitType::One;

    friend bool operator==(const StatsRecord&, const StatsRecord&) = default;
    friend constexpr auto RecordFields(std::type_identity<StatsRecord>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"Score", &StatsRecord::Score},
                          json::Field{"Moves", &StatsRecord::Moves},
                          json::Field{"Time", &StatsRecord::Time},
                          json::Field{"Won", &StatsRecord::Won},
                          json::Field{"Undo", &StatsRecord::Undo},
                          json::Field{"MagicWands", &StatsRecord::MagicWands},
                          json::Field{"DealType", &StatsRecord::DealType},
                          json::Field{"SuitType", &StatsRecord::SuitType}};
    }
};

// Every finished game and the statistics derived from them. The summaries are always
// recomputed from the whole list, so they cannot drift from it.
class StatisticsData : public brackenkit::essentials::PersistentDataHelper<StatisticsData> {
public:
    static constexpr std::int32_t NoWinTime = 2147483647;

    // Creates the list when a file from an older layout had none (no save).
    void Initialize();

    const StatsInfo& OneSuit() const { return m_OneSuit; }
    const StatsInfo& TwoSuit() const { return m_TwoSuit; }
    const StatsInfo& FourSuit() const { return m_FourSuit; }
    // The summary of a suit count; null for a value that is not One, Two or Four.
    const StatsInfo* ForSuit(DealSuitType suitType) const;
    // 0 when nothing was won.
    int FewestWinMoves() const { return m_FewestWinMoves; }
    // NoWinTime when nothing was won.
    int ShortestWinTime() const { return m_ShortestWinTime; }
    int HighestScore() const { return m_HighestScore; }
    int CurrentWinStreak() const { return m_CurrentWinStreak; }
    int DailiesCompleted() const { return m_DailiesCompleted; }
    // Oldest first; empty while the list is absent.
    const std::vector<StatsRecord>& Records() const;

    int TotalGamesWon() const;
    int TotalGamesPlayed() const;

    // Appends the finished game and recomputes every summary; saves.
    void AddGameRecord(const GameState& state, bool won);
    // Zeroes the per-suit summaries and empties the list; the other summaries stay until the
    // next recomputation. No save.
    void Reset();
    void ResetCounters();

    // Setters of the summaries; none saves.
    void SetOneSuit(const StatsInfo& info) { m_OneSuit = info; }
    void SetTwoSuit(const StatsInfo& info) { m_TwoSuit = info; }
    void SetFourSuit(const StatsInfo& info) { m_FourSuit = info; }
    void SetFewestWinMoves(int moves) { m_FewestWinMoves = moves; }
    void SetShortestWinTime(int seconds) { m_ShortestWinTime = seconds; }
    void SetHighestScore(int score) { m_HighestScore = score; }
    void SetCurrentWinStreak(int streak) { m_CurrentWinStreak = streak; }
    void SetDailiesCompleted(int count) { m_DailiesCompleted = count; }

    // Recomputes every summary from the list and saves.
    void UpdateGameStats();

    // After reading: negative summaries or record values, or a record of an unknown deal
    // type, make the record unusable.
    brackenkit::essentials::LoadCheck CheckLoaded();

    friend constexpr auto RecordFields(std::type_identity<StatisticsData>) {
        namespace json = engine::json;
        using S = StatisticsData;
        return std::tuple{json::Field{"_OneSuit", &S::m_OneSuit},
                          json::Field{"_TwoSuit", &S::m_TwoSuit},
                          json::Field{"_FourSuit", &S::m_FourSuit},
                          json::Field{"_FewestWinMoves", &S::m_FewestWinMoves},
                          json::Field{"_ShortestWinTime", &S::m_ShortestWinTime},
                          json::Field{"_HighestScore", &S::m_HighestScore},
                          json::Field{"_CurrentWinStreak", &S::m_CurrentWinStreak},
                          json::Field{"_DailiesCompleted", &S::m_DailiesCompleted},
                          json::Field{"_Records", &S::m_Records}};
    }

private:
    StatsInfo m_OneSuit;
    StatsInfo m_TwoSuit;
    StatsInfo m_FourSuit;
    std::int32_t m_FewestWinMoves = 0;
    std::int32_t m_ShortestWinTime = NoWinTime;
    std::int32_t m_HighestScore = 0;
    std::int32_t m_CurrentWinStreak = 0;
    std::int32_t m_DailiesCompleted = 0;
    std::optional<std::vector<StatsRecord>> m_Records;
};

}  // namespace quillory::lindrel
