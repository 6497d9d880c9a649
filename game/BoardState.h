#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/Record.h"
#include "game/Move.h"
#include "game/Pile.h"

namespace quillory::lindrel {

// One undo snapshot: deep copies of all 23 piles (foundation slots 0-7, stock
// packets 0-4, tableau columns 0-9), the move about to be made and the score before it.
class BoardState {
public:
    // Empty pile list, a zero move, score 0 and a new id.
    BoardState();
    // Keeps `piles` as given and makes a new id.
    BoardState(std::vector<Pile> piles, Move lastMove, int score);
    // The hint list is accepted for callers that have one at hand, and not kept.
    BoardState(std::vector<Pile> piles, Move lastMove, const std::vector<Move>& hintMoves,
               int score)
        : BoardState(std::move(piles), lastMove, score) {
        (void)hintMoves;
    }

    void Reset();
    // A snapshot with piles and an id; the zero-valued form written for "no snapshot" is not valid.
    bool IsValid() const { return !m_Piles.empty() && !m_ID.empty(); }

    const std::vector<Pile>& Piles() const { return m_Piles; }
    // For building a position: the cached stored form is dropped, so write the
    // snapshot only after the edits through this reference are done.
    std::vector<Pile>& MutablePiles() {
        m_StoredForm.clear();
        return m_Piles;
    }
    void SetPiles(std::vector<Pile> piles) {
        m_Piles = std::move(piles);
        m_StoredForm.clear();
    }
    Move LastMove() const { return m_LastMove; }
    void SetLastMove(Move move) {
        m_LastMove = move;
        m_StoredForm.clear();
    }
    int Score() const { return m_Score; }
    void SetScore(int score) {
        m_Score = score;
        m_StoredForm.clear();
    }
    const std::string& ID() const { return m_ID; }
    void SetID(std::string id) {
        m_ID = std::move(id);
        m_StoredForm.clear();
    }

    // A snapshot does not change once it is taken: a text kept by WarmStoredForm is
    // copied by later writes instead of walking 104 cards again. Writing never keeps
    // one itself, so snapshots shared with the journal's thread are only read there.
    void WarmStoredForm() const;
    void DropStoredForm() const { m_StoredForm.clear(); }
    bool HasStoredForm() const { return !m_StoredForm.empty(); }

    bool operator==(const BoardState& other) const {
        return m_Piles == other.m_Piles && m_LastMove == other.m_LastMove &&
               m_Score == other.m_Score && m_ID == other.m_ID;
    }

    friend constexpr auto RecordFields(std::type_identity<BoardState>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"_Piles", &BoardState::m_Piles},
                          json::Field{"_LastMove", &BoardState::m_LastMove},
                          json::Field{"_Score", &BoardState::m_Score},
                          json::Field{"_ID", &BoardState::m_ID}};
    }

    friend void JsonWrite(engine::json::Writer& w, const BoardState& state);
    friend bool JsonRead(engine::json::Reader& r, BoardState& state);

    // The zero-valued snapshot: no piles, a zero move, score 0 and an empty id (not valid).
    static BoardState Empty();

private:
    struct NoId {};
    explicit BoardState(NoId) {}

    std::vector<Pile> m_Piles;
    Move m_LastMove;
    std::int32_t m_Score = 0;
    std::string m_ID;
    // The compact JSON text of the fields above, or empty when not yet written
    // or edited since.
    mutable std::string m_StoredForm;
};

// A reference to a snapshot that may be absent (the game record's newest
// snapshot). Stored as a snapshot object in any case: an absent one is written
// with zero values (empty pile list, empty id), and a stored snapshot that is
// not valid reads back as absent.
class SnapshotRef {
public:
    SnapshotRef() = default;
    SnapshotRef(std::shared_ptr<BoardState> state) : m_State(std::move(state)) {}

    explicit operator bool() const { return m_State != nullptr; }
    BoardState* get() const { return m_State.get(); }
    BoardState& operator*() const { return *m_State; }
    BoardState* operator->() const { return m_State.get(); }
    const std::shared_ptr<BoardState>& shared() const { return m_State; }
    void reset() { m_State.reset(); }

    friend void JsonWrite(engine::json::Writer& w, const SnapshotRef& ref);
    friend bool JsonRead(engine::json::Reader& r, SnapshotRef& ref);

private:
    std::shared_ptr<BoardState> m_State;
};

}  // namespace quillory::lindrel
