/*
 * Holds one snapshot of the board, with its piles behind shared pointers so that several snapshots
 * can have the same pile in common. MutablePile puts a copy in the slot before an edit, and
 * ShareUnchangedPiles joins equal piles again afterwards. WarmStoredForm keeps the snapshot's JSON
 * text, which JsonWrite then replays, so code that changes a written field must drop that text.
 */
#include "game/BoardState.h"

#include <algorithm>

#include "game/SnapshotId.h"

namespace quillory::lindrel {

BoardState::BoardState() : m_ID(NewSnapshotId()) {}

BoardState::BoardState(std::vector<Pile> piles, Move lastMove, int score)
    : m_LastMove(lastMove), m_Score(score), m_ID(NewSnapshotId()) {
    SetPiles(std::move(piles));
}

std::shared_ptr<BoardState> BoardState::Share(std::vector<SharedPile> piles, Move lastMove,
                                              int score) {
    // Built without piles and then given the pointers themselves, so no pile is copied; the
    // snapshot still takes a new id.
    auto state = std::make_shared<BoardState>(std::vector<Pile>(), lastMove, score);
    state->m_Piles.assign(std::make_move_iterator(piles.begin()),
                          std::make_move_iterator(piles.end()));
    return state;
}

std::vector<Pile> BoardState::Piles() const {
    std::vector<Pile> piles;
    piles.reserve(m_Piles.size());
    for (const SharedPile& pile : m_Piles) piles.push_back(*pile);
    return piles;
}

// `slot` must be below the pile count, as nothing checks it. The kept text is dropped now, before
// the caller writes, so finish the edits through the returned reference before calling
// WarmStoredForm, or it would keep the old contents.
Pile& BoardState::MutablePile(std::size_t slot) {
    m_StoredForm.clear();
    // Other snapshots may hold this pile: the edit goes to a copy of this snapshot's own.
    auto own = std::make_shared<Pile>(*m_Piles[slot]);
    Pile& pile = *own;
    m_Piles[slot] = std::move(own);
    return pile;
}

void BoardState::SetPiles(std::vector<Pile> piles) {
    m_Piles.clear();
    m_Piles.reserve(piles.size());
    for (Pile& pile : piles) m_Piles.push_back(std::make_shared<const Pile>(std::move(pile)));
    m_StoredForm.clear();
}

// Only slots present in both are compared: with 10 piles here and 8 in `before`, slots 8 and 9
// stay as they are. The kept text remains right, since a pile is replaced only by an equal one.
void BoardState::ShareUnchangedPiles(const BoardState& before) {
    const std::size_t slots = std::min(m_Piles.size(), before.m_Piles.size());
    for (std::size_t slot = 0; slot < slots; ++slot)
        if (m_Piles[slot] != before.m_Piles[slot] && *m_Piles[slot] == *before.m_Piles[slot])
            m_Piles[slot] = before.m_Piles[slot];
}

bool BoardState::operator==(const BoardState& other) const {
    if (m_Piles.size() != other.m_Piles.size()) return false;
    // The pointer test comes first, so a shared pile is not compared card by card.
    for (std::size_t slot = 0; slot < m_Piles.size(); ++slot)
        if (m_Piles[slot] != other.m_Piles[slot] && *m_Piles[slot] != *other.m_Piles[slot])
            return false;
    // The id counts too: snapshots with the same piles, move and score still differ when their ids
    // do.
    return m_LastMove == other.m_LastMove && m_Score == other.m_Score && m_ID == other.m_ID;
}

BoardState BoardState::Empty() {
    return BoardState(NoId{});
}

// Leaves m_ID unchanged.
void BoardState::Reset() {
    m_Piles.clear();
    m_LastMove = Move();
    m_Score = 0;
    m_StoredForm.clear();
}

void BoardState::WarmStoredForm() const {
    // Text already kept is still current, so a second call costs nothing.
    if (!m_StoredForm.empty()) return;
    engine::json::Writer w(12 * 1024);
    engine::json::detail::WriteRecord(w, *this);
    m_StoredForm = w.Take();
}

void JsonWrite(engine::json::Writer& w, const BoardState& state) {
    if (!state.m_StoredForm.empty()) {
        w.Raw(state.m_StoredForm);
        return;
    }
    // Writing does not fill the kept text: a long record is written on the journal's thread
    // from snapshots the main thread shares, and only WarmStoredForm (at load) may change them.
    engine::json::detail::WriteRecord(w, state);
}

bool JsonRead(engine::json::Reader& r, BoardState& state) {
    // Cleared before reading, so text of the former contents cannot be written out later, even if
    // the read fails.
    state.m_StoredForm.clear();
    return engine::json::detail::ReadRecord(r, state);
}

void JsonWrite(engine::json::Writer& w, const SnapshotRef& ref) {
    if (ref.m_State) {
        engine::json::Write(w, *ref.m_State);
        return;
    }
    // A reference without a snapshot is written as an empty state, not as null; that state is
    // built once and reused.
    static const BoardState zero = BoardState::Empty();
    engine::json::Write(w, zero);
}

bool JsonRead(engine::json::Reader& r, SnapshotRef& ref) {
    if (r.ReadNull()) {
        ref.m_State.reset();
        return true;
    }
    auto state = std::make_shared<BoardState>(BoardState::Empty());
    if (!engine::json::Read(r, *state)) return false;
    // A state that reads well but is not valid becomes an empty reference and still counts as
    // success. Only a failed read returns false, and it leaves `ref` as it was.
    if (state->IsValid())
        ref.m_State = std::move(state);
    else
        ref.m_State.reset();
    return true;
}

}  // namespace quillory::lindrel
