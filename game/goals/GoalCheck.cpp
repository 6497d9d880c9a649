/*
 * Tests a goal's enumerations, then its deal, counts and limits, and returns a text for the first
 * test that fails, or an empty one.
 */
#include "game/goals/GoalCheck.h"

#include "game/goals/GoalData.h"

namespace quillory::lindrel::goals {

std::string GoalDataProblem(const GoalData& goal) {
    const int type = static_cast<int>(goal.m_Type);
    if (type < 0 || type > static_cast<int>(GoalType::WinDealsStreak)) return "_Type is not 0-10";
    const int state = static_cast<int>(goal.m_State);
    if (state < 0 || state > static_cast<int>(GoalState::Collected)) return "_State is not 0-2";
    if (goal.m_NumSuits != 1 && goal.m_NumSuits != 2 && goal.m_NumSuits != 4)
        return "_NumSuits " + std::to_string(goal.m_NumSuits) + " is not 1, 2 or 4";
    if (goal.m_Difficulty < 0 || goal.m_Difficulty > 4) return "_Difficulty is not 0-4";
    if (goal.m_Needed < 0 || goal.m_Current < 0 || goal.m_Reward < 0 || goal.m_Number < 0)
        return "a count of the goal is negative";
    // The limits may go one lower than the counts above, since -1 means no limit: -1 passes and -2
    // fails.
    if (goal.m_InMoves < -1 || goal.m_InSeconds < -1 || goal.m_Undos < -1)
        return "a limit of the goal is below -1";
    return {};
}

}  // namespace quillory::lindrel::goals
