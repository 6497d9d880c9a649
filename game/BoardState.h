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
    std::vector<Pile>& Piles() { return m_Piles; }
    void SetPiles(std::vector<Pile> piles) { m_Piles = std::move(piles); }
    Move LastMove() const { return m_LastMove; }
    void SetLastMove(Move move) { m_LastMove = move; }
    int Score() const { return m_Score; }
    void SetScore(int score) { m_Score = score; }
    const std::string& ID() const { return m_ID; }
    void SetID(std::string id) { m_ID = std::move(id); }

    bool operator==(const BoardState&) const = default;

    friend constexpr auto RecordFields(std::type_identity<BoardState>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"_Piles", &BoardState::m_Piles},
                          json::Field{"_LastMove", &BoardState::m_LastMove},
                          json::Field{"_Score", &BoardState::m_Score},
                          json::Field{"_ID", &BoardState::m_ID}};
    }

    // The zero-valued snapshot: no piles, a zero move, score 0 and an empty id (not valid).
    static BoardState Empty();

private:
    struct NoId {};
    explicit BoardState(NoId) {}

    std::vector<Pile> m_Piles;
    Move m_LastMove;
    std::int32_t m_Score = 0;
    std::string m_ID;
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
