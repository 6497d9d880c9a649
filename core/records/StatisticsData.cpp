/*
 * Keeps the list of finished games and derives the statistics from it. A finished game enters
 * through AddGameRecord, which appends it and calls UpdateGameStats; that walks the whole list,
 * overwrites every summary and saves. Reset and ResetCounters change memory only, and a summary
 * changed by hand lasts until the next recomputation. The list is optional: readers see an absent
 * one as empty, and the first append creates it.
 */
#include "core/records/StatisticsData.h"

#include <algorithm>
#include <array>

#include "engine/core/Saturating.h"
#include "game/GameState.h"

namespace quillory::lindrel {

void StatisticsData::Initialize() {
    if (!m_Records) m_Records.emplace();
}

const StatsInfo* StatisticsData::ForSuit(DealSuitType suitType) const {
    switch (suitType) {
        case DealSuitType::One:
            return &m_OneSuit;
        case DealSuitType::Two:
            return &m_TwoSuit;
        case DealSuitType::Four:
            return &m_FourSuit;
    }
    return nullptr;
}

const std::vector<StatsRecord>& StatisticsData::Records() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<StatsRecord> none;
    return m_Records ? *m_Records : none;
}

int StatisticsData::TotalGamesWon() const {
    return m_OneSuit.GamesWon + m_TwoSuit.GamesWon + m_FourSuit.GamesWon;
}

int StatisticsData::TotalGamesPlayed() const {
    // Built from the per-suit counts, so a game with an unknown suit type is not in the total, and
    // after ResetCounters it is 0 even while the list still holds games.
    return TotalGamesWon() + m_OneSuit.GamesLost + m_TwoSuit.GamesLost + m_FourSuit.GamesLost;
}

void StatisticsData::AddGameRecord(const GameState& state, bool won) {
    StatsRecord record;
    record.Score = state.GetScoring().Score();
    record.Moves = state.Moves();
    record.Time = engine::SaturatingToInt32(state.GameTime());
    record.Won = won;
    record.Undo = state.Undos();
    record.MagicWands = state.MagicWands();
    record.DealType = state.GetDealType();
    record.SuitType = state.GetDealSuitType();
    if (!m_Records) m_Records.emplace();
    m_Records->push_back(record);
    UpdateGameStats();
}

void StatisticsData::Reset() {
    ResetCounters();
    if (m_Records) m_Records->clear();
}

void StatisticsData::ResetCounters() {
    m_OneSuit = {};
    m_TwoSuit = {};
    m_FourSuit = {};
}

namespace {

struct SuitTally {
    int played = 0;
    int won = 0;
    int lost = 0;
    // 64 bits wide, since a sum of 32-bit times can overflow an int; the average fits again
    // because at least as many games are played as times are added.
    std::int64_t timeSum = 0;
    int bestTime = StatisticsData::NoWinTime;
    int bestScore = 0;

    StatsInfo Summary() const {
        StatsInfo info;
        info.GamesWon = won;
        info.GamesLost = lost;
        // Without a win bestTime still holds NoWinTime, the start value for std::min, which must
        // not reach the summary.
        info.BestTime = won == 0 ? 0 : bestTime;
        info.BestScore = bestScore;
        info.AvgTime = (timeSum == 0 || played == 0) ? 0 : static_cast<int>(timeSum / played);
        return info;
    }
};

int SuitIndex(DealSuitType suitType) {
    switch (suitType) {
        case DealSuitType::One:
            return 0;
        case DealSuitType::Two:
            return 1;
        case DealSuitType::Four:
            return 2;
    }
    return -1;
}

}  // namespace

void StatisticsData::UpdateGameStats() {
    std::array<SuitTally, 3> suits{};
    int shortestTime = NoWinTime;
    int fewestMoves = NoWinTime;
    int highestScore = 0;
    int streak = 0;
    int dailies = 0;
    bool anyWon = false;

    for (const StatsRecord& record : Records()) {
        const int suit = SuitIndex(record.SuitType);
        // A record with an unknown suit type gets no tally but still counts towards the overall
        // bests, the streak and the dailies.
        SuitTally* tally = suit < 0 ? nullptr : &suits[static_cast<std::size_t>(suit)];
        if (tally) ++tally->played;
        if (!record.Won) {
            if (tally) ++tally->lost;
            // The list runs oldest first, so what is left after the loop is the current streak:
            // win, win, loss, win gives 1.
            streak = 0;
            continue;
        }
        if (tally) {
            ++tally->won;
            tally->timeSum += record.Time;
            tally->bestTime = std::min(tally->bestTime, record.Time);
            tally->bestScore = std::max(tally->bestScore, record.Score);
        }
        anyWon = true;
        shortestTime = std::min(shortestTime, record.Time);
        fewestMoves = std::min(fewestMoves, record.Moves);
        highestScore = std::max(highestScore, record.Score);
        ++streak;
        // Losses have already left through `continue`, so this counts won dailies only.
        if (record.DealType == DealType::Daily) ++dailies;
    }

    m_OneSuit = suits[0].Summary();
    m_TwoSuit = suits[1].Summary();
    m_FourSuit = suits[2].Summary();
    m_ShortestWinTime = shortestTime;
    // With no win the shortest time stays at NoWinTime, while the fewest moves must turn from that
    // start value into 0.
    m_FewestWinMoves = anyWon ? fewestMoves : 0;
    m_HighestScore = highestScore;
    m_CurrentWinStreak = streak;
    m_DailiesCompleted = dailies;
    Save(false);
}

// Tests value ranges only, not whether the summaries agree with the list. An absent list passes,
// and so does NoWinTime, being positive.
brackenkit::essentials::LoadCheck StatisticsData::CheckLoaded() {
    using Check = brackenkit::essentials::LoadCheck;
    for (const StatsInfo* info : {&m_OneSuit, &m_TwoSuit, &m_FourSuit})
        if (info->GamesWon < 0 || info->GamesLost < 0 || info->BestTime < 0 ||
            info->BestScore < 0 || info->AvgTime < 0)
            return Check::Unusable("a suit count's summary holds a negative value");
    if (m_FewestWinMoves < 0 || m_ShortestWinTime < 0 || m_HighestScore < 0 ||
        m_CurrentWinStreak < 0 || m_DailiesCompleted < 0)
        return Check::Unusable("a summary holds a negative value");
    if (m_Records) {
        for (std::size_t i = 0; i < m_Records->size(); ++i) {
            const StatsRecord& r = (*m_Records)[i];
            if (r.Score < 0 || r.Moves < 0 || r.Time < 0 || r.Undo < 0 || r.MagicWands < 0)
                return Check::Unusable("_Records[" + std::to_string(i) +
                                       "] holds a negative value");
            if (r.DealType != DealType::Normal && r.DealType != DealType::Daily)
                return Check::Unusable("_Records[" + std::to_string(i) + "].DealType is not 0-1");
        }
    }
    return Check::Whole();
}

}  // namespace quillory::lindrel
