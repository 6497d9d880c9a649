#include "core/modes/GoalsGameData.h"

namespace quillory::lindrel {

void GoalsGameData::Initialize() {
    if (m_Version != _CurrentVersion) m_ActiveGameState = GameState();
    m_Version = _CurrentVersion;
}

void GoalsGameData::SetGameState(const GameState& state) {
    // A change of the game in play is journalled; another game, or a fold that is due, writes
    // the record whole.
    const bool journalled = m_Journal && m_Journal->Append(m_ActiveGameState, state);
    m_ActiveGameState = state;
    if (!journalled) Save(false);
}

GoalsGameData::~GoalsGameData() {
    if (m_Journal && m_Journal->HasAppends()) Save(false);
}

void GoalsGameData::AttachJournal(SavedGameJournal& journal) {
    m_Journal = &journal;
    journal.Replay(m_ActiveGameState);
}

void GoalsGameData::Save(bool debugMode) {
    if (m_Journal == nullptr) {
        PersistentDataHelper::Save(debugMode);
        return;
    }
    m_Journal->SaveWhole(*this, &GoalsGameData::m_ActiveGameState, &GoalsGameData::m_Journal);
}

void GoalsGameData::SetGoalID(std::string_view id) {
    m_GoalID = std::string(id);
    Save(false);
}

}  // namespace quillory::lindrel
