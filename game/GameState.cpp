/*
 * Sets up and restarts the record of one game, and moves its undo history to and from a JSON
 * array. Reading compares neighbouring snapshots as they arrive, so the order of the array
 * matters. Stored forms can also be prepared before a save.
 */
#include "game/GameState.h"

namespace quillory::lindrel {

GameState::GameState(int dealID, DealType dealType, DealSuitType dealSuitType, int difficulty)
    : m_DealID(dealID),
      m_DealType(dealType),
      m_DealSuitType(dealSuitType),
      m_Difficulty(difficulty),
      m_Scoring(dealSuitType) {}

// The journal key stays as well.
void GameState::Reset() {
    m_Scoring.Reset();
    m_BoardStates.clear();
    m_LastState.reset();
    m_CurrentState.reset();
    m_GameTime = 0.0f;
    m_MagicWandsRemaining = 0;
    m_Hints = 0;
    m_MagicWands = 0;
    m_MagicWandsGained = 0;
    m_Moves = 0;
    m_Undos = 0;
    m_Progress = GameProgressState::Playing;
    m_State = GameBoardState::Playing;
}

void JsonWrite(engine::json::Writer& w, const SnapshotHistory& history) {
    w.BeginArray();
    for (const auto& snapshot : history) engine::json::Write(w, snapshot);
    w.EndArray();
}

bool JsonRead(engine::json::Reader& r, SnapshotHistory& history) {
    history.clear();
    if (!r.BeginArray()) return false;
    while (r.NextElement()) {
        std::shared_ptr<BoardState> snapshot;
        if (!engine::json::Read(r, snapshot)) return false;
        // A null element is kept in the history, and the snapshot after it shares nothing, as
        // there is no neighbour to compare with.
        if (snapshot && !history.empty() && history.back())
            snapshot->ShareUnchangedPiles(*history.back());
        history.push_back(std::move(snapshot));
    }
    return r.Ok();
}

void GameState::WarmStoredForms() const {
    for (const auto& snapshot : m_BoardStates)
        if (snapshot) snapshot->WarmStoredForm();
    if (m_LastState) m_LastState->WarmStoredForm();
    if (m_CurrentState) m_CurrentState->WarmStoredForm();
}

}  // namespace quillory::lindrel
