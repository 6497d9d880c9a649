/*
 * Keeps the classic mode's record: Initialize() brings a loaded record up to the current version,
 * and each setter saves at once.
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
    // Applies to records of any version, and to a fresh one, whose difficulty is 0.
    if (m_LastDifficulty <= 0) m_LastDifficulty = Constants::StartingDifficulty;
    m_Version = _CurrentVersion;
}

// Writes the clamped value back from a const method, which is why the field is mutable; the
// corrected value reaches the file with the next save.
int ClassicGameData::LastDifficulty() const {
    m_LastDifficulty = std::clamp<std::int32_t>(m_LastDifficulty, Constants::EasyDifficulty,
                                                Constants::MaxDifficulty);
    return m_LastDifficulty;
}

void ClassicGameData::SetGameState(const GameState& state) {
    m_ActiveGameState = state;
    Save(false);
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
