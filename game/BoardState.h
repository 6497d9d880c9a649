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

// A pile of a snapshot. Snapshots never change once taken, so a pile that a move left as it
// was is one object shared by every snapshot (and the position left) that holds it.
using SharedPile = std::shared_ptr<const Pile>;

// One undo snapshot: all 23 piles (foundation slots 0-7, stock packets 0-4, tableau columns
// 0-9), the move about to be made and the score before it. Each pile is the snapshot's own in
// content; in memory a pile equal to the one in the same slot of the snapshot before is the
// same object, so a long history costs about the cards its moves touched.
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

    // A copy of the piles, in slot order.
    std::vector<Pile> Piles() const;
    std::size_t PileCount() const { return m_Piles.size(); }
    const Pile& PileAt(std::size_t slot) const { return *m_Piles[slot]; }
    const std::vector<SharedPile>& SharedPiles() const { return m_Piles; }
    // For building a position: the pile in `slot`, made this snapshot's own first. The cached
    // stored form is dropped, so write the snapshot only after the edits are done.
    Pile& MutablePile(std::size_t slot);
    void SetPiles(std::vector<Pile> piles);
    // Makes each pile equal to the one in the same slot of `before` that very object, so a
    // history read from a file takes no more memory than one played (content is unchanged).
    void ShareUnchangedPiles(const BoardState& before);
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

    bool operator==(const BoardState& other) const;

    friend constexpr auto RecordFields(std::type_identity<BoardState>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"_Piles", &BoardState::m_Piles},
                          json::Field{"_LastMove", &BoardState::m_LastMove},
                          json::Field{"_Score", &BoardState::m_Score},
                          json::Field{"_ID", &BoardState::m_ID}};
    }

    friend void JsonWrite(engine::json::Writer& w, const BoardState& state);
    friend bool JsonRead(engine::json::Reader& r, BoardState& state);

    // A snapshot of piles that other snapshots may hold too; a new id.
    static std::shared_ptr<BoardState> Share(std::vector<SharedPile> piles, Move lastMove,
                                             int score);

    // The zero-valued snapshot: no piles, a zero move, score 0 and an empty id (not valid).
    static BoardState Empty();

private:
    struct NoId {};
    explicit BoardState(NoId) {}

    // Written and read as the list of piles it holds.
    struct PileList : std::vector<SharedPile> {
        using std::vector<SharedPile>::vector;
        friend void JsonWrite(engine::json::Writer& w, const PileList& piles) {
            w.BeginArray();
            for (const SharedPile& pile : piles) engine::json::Write(w, *pile);
            w.EndArray();
        }
        friend bool JsonRead(engine::json::Reader& r, PileList& piles) {
            piles.clear();
            if (!r.BeginArray()) return false;
            while (r.NextElement()) {
                auto pile = std::make_shared<Pile>();
                if (!engine::json::Read(r, *pile)) return false;
                piles.push_back(std::move(pile));
            }
            return r.Ok();
        }
    };

    PileList m_Piles;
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
