#pragma once

#include <cstdint>
#include <vector>

#include "core/daily/DailyChallengesData.h"
#include "core/modes/GameManager.h"
#include "engine/core/TimeCode.h"

namespace quillory::lindrel {

// The daily challenge: one one-suit deal per calendar day; solved days and the monthly
// rewards live in the mode's record.
class DailyGameManager : public GameManager {
public:
    // Loads and initialises "ln_DailyData" and continues from its game.
    explicit DailyGameManager(GameModeContext context);

    // Starts the day's deal (always one suit, difficulty 1); the game's time stamp is the
    // day's key. Saves and logs "StartGame".
    void StartNewGame(const engine::CivilDate& date);

    std::vector<std::int64_t> SolvedDays() const { return m_Data.GetSolvedDays(); }
    const DailyRewardState* GetRewardState(int year, int month) const {
        return m_Data.GetRewardState(year, month);
    }
    bool IsDaySolved(std::int64_t ticks) const { return m_Data.IsDaySolved(ticks); }
    void SetDailyRewardCollected(int year, int month, bool r1, bool r2, bool r3) {
        m_Data.SetDailyRewardCollected(year, month, r1, r2, r3);
    }
    DailyChallengesData& Data() { return m_Data; }
    const DailyChallengesData& Data() const { return m_Data; }

    void SaveState() override;
    // Closes the game as solved, marks its day solved, logs "GameWon" and
    // "DailyGameCompleted".
    void OnBoardCompleted() override;
    void OnBoardFailed() override;

private:
    // Declared before the record, which folds its journal into its file when it goes.
    SavedGameJournal m_Journal;
    DailyChallengesData m_Data;
};

}  // namespace quillory::lindrel
