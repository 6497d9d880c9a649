#include "game/BoardState.h"

#include "game/SnapshotId.h"

namespace quillory::lindrel {

BoardState::BoardState() : m_ID(NewSnapshotId()) {}

BoardState::BoardState(std::vector<Pile> piles, Move lastMove, int score)
    : m_Piles(std::move(piles)), m_LastMove(lastMove), m_Score(score), m_ID(NewSnapshotId()) {}

BoardState BoardState::Empty() {
    return BoardState(NoId{});
}

void BoardState::Reset() {
    m_Piles.clear();
    m_LastMove = Move();
    m_Score = 0;
    m_StoredForm.clear();
}

void BoardState::WarmStoredForm() const {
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
    state.m_StoredForm.clear();
    return engine::json::detail::ReadRecord(r, state);
}

void JsonWrite(engine::json::Writer& w, const SnapshotRef& ref) {
    if (ref.m_State) {
        engine::json::Write(w, *ref.m_State);
        return;
    }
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
    if (state->IsValid())
        ref.m_State = std::move(state);
    else
        ref.m_State.reset();
    return true;
}

}  // namespace quillory::lindrel
