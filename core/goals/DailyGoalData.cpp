/*
 * Moves single goals through progress, completion and collection, and keeps the day's set with its
 * flags and counters. The free functions change a goal without saving, while the record's own
 * setters save at once. The dirty mark asks for a new set: Initialize and CheckLoaded raise it
 * when they drop the goals, and SetGoals lowers it.
 */
#include "core/goals/DailyGoalData.h"

#include <algorithm>
#include <utility>

#include "engine/core/TimeCode.h"
#include "game/goals/GoalCheck.h"

namespace quillory::lindrel::goals {

bool AddProgress(GoalData& goal, int amount) {
    if (goal.m_State == GoalState::Collected) return false;
    // Widened so that a large amount cannot overflow past Needed.
    long long reached = static_cast<long long>(goal.m_Current) + amount;
    // With Needed 5 and a count of 3, an amount of 4 reaches 7: the count stops at 5 and the goal
    // is completed.
    goal.m_Current = static_cast<std::int32_t>(std::min<long long>(goal.m_Needed, reached));
    if (reached >= goal.m_Needed || goal.m_State == GoalState::Completed)
        goal.m_State = GoalState::Completed;
    return goal.m_State == GoalState::Completed;
}

void Reset(GoalData& goal) {
    goal.m_Current = 0;
    goal.m_State = GoalState::Progressing;
}

// Keeps the count; from here on AddProgress refuses the goal until Reset puts it back to
// Progressing.
void Collect(GoalData& goal) {
    goal.m_State = GoalState::Collected;
}

int DailyGoalData::LastTaskDay() const {
    return engine::DayOfYear(engine::LocalFromTimeCode(m_CurrentTimeStamp).Date());
}

bool DailyGoalData::Initialize() {
    if (m_Version == CurrentVersion) return false;
    m_Version = CurrentVersion;
    m_Goals = GoalsDict();
    // Set before the save so that the mark is stored with the emptied set.
    m_IsDirty = true;
    Save(false);
    return true;
}

void DailyGoalData::SetGoals(GoalsDict goals, std::int64_t nowTimeCode) {
    m_Goals = std::move(goals);
    m_CurrentTimeStamp = nowTimeCode;
    m_IsDirty = false;
    Save(false);
}

void DailyGoalData::ClearGoals() {
    m_Goals.Clear();
    m_GiftCollected = false;
    Save(false);
}

void DailyGoalData::CollectGift() {
    m_GiftCollected = true;
    Save(false);
}

void DailyGoalData::IncreaseRefresh() {
    ++m_RefreshCount;
    Save(false);
}

void DailyGoalData::IncreaseSpecialAdCount() {
    ++m_SpecialDailyAdCount;
    Save(false);
}

void DailyGoalData::SetUnlockedGoals() {
    m_UnlockedGoals = true;
    Save(false);
}

void DailyGoalData::SetTutorial1() {
    m_SeenTut1 = true;
    Save(false);
}

void DailyGoalData::SetTutorial2() {
    m_SeenTut2 = true;
    Save(false);
}

brackenkit::essentials::LoadCheck DailyGoalData::CheckLoaded() {
    for (const GoalData& goal : m_Goals.Values()) {
        const std::string problem = GoalDataProblem(goal);
        if (problem.empty()) continue;
        // Said before the set goes, and `goal` with it.
        std::string why = "goal " + goal.m_ID.substr(0, 40) + ": " + problem +
                          "; the day's goals are made afresh";
        // Discards the goals the loop is walking over, so the function has to return without
        // taking another step.
        m_Goals = GoalsDict();
        m_IsDirty = true;
        return brackenkit::essentials::LoadCheck::Repaired(std::move(why));
    }
    return brackenkit::essentials::LoadCheck::Whole();
}

}  // namespace quillory::lindrel::goals
