#pragma once

#include <string>

#include "core/modes/GameManager.h"
#include "core/modes/GoalsGameData.h"
#include "game/goals/GoalData.h"

namespace quillory::lindrel {

// Deals played for a goal of the day.
class GoalsGameManager : public GameManager {
public:
    // Loads and initialises "ln_GoalsData" and continues from its game.
    explicit GoalsGameManager(GameModeContext context);

    // Starts the goal's deal: one of the goal's suit count and difficulty, or deal 0 for a
    // goal without a difficulty. Saves and logs "StartGame".
    void StartGoal(const goals::GoalData& goal);

    // The goal whose game is in progress; empty when none is, even though the record still
    // names the last goal.
    std::string CurrentGoalID() const;
    GoalsGameData& Data() { return m_Data; }
    const GoalsGameData& Data() const { return m_Data; }

    void SaveState() override;
    void OnBoardCompleted() override;
    void OnBoardFailed() override;

private:
    // Declared before the record, which folds its journal into its file when it goes.
    SavedGameJournal m_Journal;
    GoalsGameData m_Data;
};

}  // namespace quillory::lindrel
