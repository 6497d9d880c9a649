#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/Record.h"
#include "game/BoardState.h"
#include "game/Enums.h"
#include "game/Scoring.h"

namespace quillory::lindrel {

// The undo history, oldest first. Read from a file, each snapshot shares with the one before
// it the piles that did not change, as the board's own snapshots do.
struct SnapshotHistory : std::vector<std::shared_ptr<BoardState>> {
    using std::vector<std::shared_ptr<BoardState>>::vector;
    friend void JsonWrite(engine::json::Writer& w, const SnapshotHistory& history);
    friend bool JsonRead(engine::json::Reader& r, SnapshotHistory& history);
};

// The record of one game: which deal, how far it got, the counters goals and
// statistics read, the score and the undo history. Snapshots are held by shared
// pointer and never changed once taken, so a copied record shares them safely.
class GameState {
public:
    // A zero-valued record (no active game); the stored form of "nothing to continue".
    GameState() = default;
    GameState(int dealID, DealType dealType, DealSuitType dealSuitType, int difficulty);

    // Replays the same deal from the start: score 0, no history, counters and
    // time 0, Progress and State Playing. Deal, types, difficulty and time stamp stay.
    void Reset();
    // Writes down the stored form of every snapshot now (see BoardState), so that
    // the first save of a record just read costs no more than the saves after it.
    void WarmStoredForms() const;

    int DealID() const { return m_DealID; }
    DealType GetDealType() const { return m_DealType; }
    DealSuitType GetDealSuitType() const { return m_DealSuitType; }
    int Difficulty() const { return m_Difficulty; }

    GameProgressState Progress() const { return m_Progress; }
    void SetProgress(GameProgressState progress) { m_Progress = progress; }
    GameBoardState State() const { return m_State; }
    void SetState(GameBoardState state) { m_State = state; }
    int Moves() const { return m_Moves; }
    void SetMoves(int moves) { m_Moves = moves; }
    int Undos() const { return m_Undos; }
    void SetUndos(int undos) { m_Undos = undos; }
    int MagicWands() const { return m_MagicWands; }
    void SetMagicWands(int wands) { m_MagicWands = wands; }
    int MagicWandsGained() const { return m_MagicWandsGained; }
    void SetMagicWandsGained(int wands) { m_MagicWandsGained = wands; }
    int MagicWandsRemaining() const { return m_MagicWandsRemaining; }
    void SetMagicWandsRemaining(int wands) { m_MagicWandsRemaining = wands; }
    int Hints() const { return m_Hints; }
    void SetHints(int hints) { m_Hints = hints; }
    const lindrel::Scoring& GetScoring() const { return m_Scoring; }
    lindrel::Scoring& GetScoring() { return m_Scoring; }
    void SetScoring(lindrel::Scoring scoring) { m_Scoring = scoring; }
    // Seconds of play.
    float GameTime() const { return m_GameTime; }
    void SetGameTime(float seconds) { m_GameTime = seconds; }
    // The undo history, oldest first.
    const std::vector<std::shared_ptr<BoardState>>& BoardStates() const { return m_BoardStates; }
    std::vector<std::shared_ptr<BoardState>>& BoardStates() { return m_BoardStates; }
    // The newest snapshot, or null.
    BoardState* LastState() const { return m_LastState.get(); }
    const SnapshotRef& LastStateRef() const { return m_LastState; }
    void SetLastState(SnapshotRef state) { m_LastState = std::move(state); }
    // A time code (ticks of 100 ns since 1 January of year 1); 0 unless a mode sets it.
    std::int64_t TimeStamp() const { return m_TimeStamp; }
    void SetTimeStamp(std::int64_t timeStamp) { m_TimeStamp = timeStamp; }
    // The position the player left: the piles after the last move, the board's last move and
    // the score at that moment, or null. The history holds only the positions before each
    // move, so without it a continued game would show the position before the last move.
    // Files written before it was kept lack it and continue from LastState.
    BoardState* CurrentState() const { return m_CurrentState.get(); }
    const SnapshotRef& CurrentStateRef() const { return m_CurrentState; }
    void SetCurrentState(SnapshotRef state) { m_CurrentState = std::move(state); }
    // Names the journal of changes that follows the record this game was saved in (0: none);
    // a journal under another key is not this record's and is ignored.
    std::uint64_t JournalKey() const { return m_JournalKey; }
    void SetJournalKey(std::uint64_t key) { m_JournalKey = key; }

    friend constexpr auto RecordFields(std::type_identity<GameState>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"_DealID", &GameState::m_DealID},
                          json::Field{"_DealType", &GameState::m_DealType},
                          json::Field{"_DealSuitType", &GameState::m_DealSuitType},
                          json::Field{"_Progress", &GameState::m_Progress},
                          json::Field{"_State", &GameState::m_State},
                          json::Field{"_Moves", &GameState::m_Moves},
                          json::Field{"_Undos", &GameState::m_Undos},
                          json::Field{"_MagicWands", &GameState::m_MagicWands},
                          json::Field{"_MagicWandsGained", &GameState::m_MagicWandsGained},
                          json::Field{"_MagicWandsRemaining", &GameState::m_MagicWandsRemaining},
                          json::Field{"_Hints", &GameState::m_Hints},
                          json::Field{"_Difficulty", &GameState::m_Difficulty},
                          json::Field{"_Scoring", &GameState::m_Scoring},
                          json::Field{"_GameTime", &GameState::m_GameTime},
                          json::Field{"_BoardStates", &GameState::m_BoardStates},
                          json::Field{"_LastState", &GameState::m_LastState},
                          json::Field{"_TimeStamp", &GameState::m_TimeStamp},
                          json::Field{"_CurrentState", &GameState::m_CurrentState},
                          json::Field{"_JournalKey", &GameState::m_JournalKey}};
    }

private:
    std::int32_t m_DealID = 0;
    DealType m_DealType = DealType::Normal;
    DealSuitType m_DealSuitType = static_cast<DealSuitType>(0);
    GameProgressState m_Progress = GameProgressState::None;
    GameBoardState m_State = GameBoardState::None;
    std::int32_t m_Moves = 0;
    std::int32_t m_Undos = 0;
    std::int32_t m_MagicWands = 0;
    std::int32_t m_MagicWandsGained = 0;
    std::int32_t m_MagicWandsRemaining = 0;
    std::int32_t m_Hints = 0;
    std::int32_t m_Difficulty = 0;
    lindrel::Scoring m_Scoring;
    float m_GameTime = 0.0f;
    SnapshotHistory m_BoardStates;
    SnapshotRef m_LastState;
    std::int64_t m_TimeStamp = 0;
    SnapshotRef m_CurrentState;
    std::uint64_t m_JournalKey = 0;
};

}  // namespace quillory::lindrel
