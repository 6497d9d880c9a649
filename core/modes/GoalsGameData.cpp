/*
 * Keeps the goal mode's record: both setters save after their change, and a version mismatch in
 * Initialize clears the game but not the goal id.
 */
#include "core/modes/GoalsGameData.h"

namespace quillory::lindrel {

void GoalsGameData::Initialize() {
    if (m_Version != _CurrentVersion) m_ActiveGameState = GameState();
    m_Version = _CurrentVersion;
}

void GoalsGameData::SetGameState(const GameState& state) {
    m_ActiveGameState = state;
    Save(false);
}

void GoalsGameData::SetGoalID(std::string_view id) {
    m_GoalID = std::string(id);
    Save(false);
}

}  // namespace quillory::lindrel
