/*
 * Keeps the classic mode's record saved as its game changes. Once AttachJournal has brought the
 * game up to date, SetGameState tries a journal append and falls back to Save; the two other
 * setters go straight to Save. Save writes the whole record, by way of the journal if one is
 * attached and through the base class otherwise.
 */
#include "core/modes/ClassicGameData.h"

#include <algorithm>

#include "game/Constants.h"

namespace quillory::lindrel {

void ClassicGameData::Initialize() {
    if (m_Version != _CurrentVersion) {
        m_ActiveGameState = GameState();
        m_LastSuitType = DealSuitType::One;
    }
    // The member's default of 0 lands here too. A value above the range passes through and is
    // clamped later, in LastDifficulty.
    if (m_LastDifficulty <= 0) m_LastDifficulty = Constants::StartingDifficulty;
    m_Version = _CurrentVersion;
}

int ClassicGameData::LastDifficulty() const {
    m_LastDifficulty = std::clamp<std::int32_t>(m_LastDifficulty, Constants::EasyDifficulty,
                                                Constants::MaxDifficulty);
    return m_LastDifficulty;
}

void ClassicGameData::SetGameState(const GameState& state) {
    // A change of the game in play is journalled; another game, or a fold that is due, writes
    // the record whole.
    const bool journalled = m_Journal && m_Journal->Append(m_ActiveGameState, state);
    // Append compares against the game held so far, so this overwrite has to come after it.
    m_ActiveGameState = state;
    if (!journalled) Save(false);
}

ClassicGameData::~ClassicGameData() {
    if (m_Journal && m_Journal->HasAppends()) Save(false);
}

void ClassicGameData::AttachJournal(SavedGameJournal& journal) {
    m_Journal = &journal;
    journal.Replay(m_ActiveGameState);
}

void ClassicGameData::Save(bool debugMode) {
    if (m_Journal == nullptr) {
        PersistentDataHelper::Save(debugMode);
        return;
    }
    m_Journal->SaveWhole(*this, &ClassicGameData::m_ActiveGameState, &ClassicGameData::m_Journal);
}

void ClassicGameData::SetLastDifficulty(int difficulty) {
    m_LastDifficulty = difficulty;
    Save(false);
}

void ClassicGameData::SetLastSuitType(DealSuitType suitType) {
    m_LastSuitType = suitType;
    Save(false);
}

}  // namespace quillory::lindrel
