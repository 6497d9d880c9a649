/*
 * Writes the difference between two records of one game as a short JSON text, and plays that text
 * back on the earlier record to get the later one. Counters are written as full values, while
 * positions form a chain: each is described against the one handled before it, starting from
 * BaseOf the earlier record. DescribeChange and ApplyChange must walk that chain in the same
 * order, added snapshots, then the newest snapshot, then the position left, or kept cards would be
 * taken from the wrong piles. The deal, its types and the difficulty are not written.
 */
#include "game/GameStateChange.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/Record.h"

namespace quillory::lindrel {
namespace {

namespace json = engine::json;

// One pile of a position: its slot, the bottom cards it keeps from the pile in the same slot
// of the position before, and the pile with only the cards above them.
struct PileChange {
    std::int32_t Slot = 0;
    std::int32_t Keep = 0;
    // Starts as a full copy of the pile, so it also carries the pile's own data, even when no
    // cards are left in it.
    Pile Top;
    friend constexpr auto RecordFields(std::type_identity<PileChange>) {
        return std::tuple{json::Field{"s", &PileChange::Slot}, json::Field{"k", &PileChange::Keep},
                          json::Field{"p", &PileChange::Top}};
    }
};

// One position as its difference from another. Piles lists only the slots that changed, so
// PileCount is needed to tell how many slots there are.
struct PositionChange {
    std::string ID;
    Move LastMove;
    std::int32_t Score = 0;
    std::int32_t PileCount = 0;
    std::vector<PileChange> Piles;
    friend constexpr auto RecordFields(std::type_identity<PositionChange>) {
        return std::tuple{
            json::Field{"i", &PositionChange::ID}, json::Field{"m", &PositionChange::LastMove},
            json::Field{"c", &PositionChange::Score}, json::Field{"n", &PositionChange::PileCount},
            json::Field{"d", &PositionChange::Piles}};
    }
};

// How the newest snapshot is given.
enum class LastForm : std::int32_t { None = 0, NewestInHistory = 1, Written = 2 };

struct Change {
    // The counters, as the record stores them.
    GameProgressState Progress = GameProgressState::None;
    GameBoardState State = GameBoardState::None;
    std::int32_t Moves = 0, Undos = 0, MagicWands = 0, MagicWandsGained = 0,
                 MagicWandsRemaining = 0, Hints = 0;
    Scoring Score;
    float GameTime = 0.0f;
    std::int64_t TimeStamp = 0;
    // The history's first Kept snapshots stay; Added follow them.
    std::int32_t Kept = 0;
    std::vector<PositionChange> Added;
    // A LastForm stored as its number, so the enum's values are part of the text format. LastState
    // has meaning only when this is Written.
    std::int32_t Last = 0;
    PositionChange LastState;
    bool HasCurrent = false;
    PositionChange Current;

    friend constexpr auto RecordFields(std::type_identity<Change>) {
        using C = Change;
        return std::tuple{json::Field{"_Progress", &C::Progress},
                          json::Field{"_State", &C::State},
                          json::Field{"_Moves", &C::Moves},
                          json::Field{"_Undos", &C::Undos},
                          json::Field{"_MagicWands", &C::MagicWands},
                          json::Field{"_MagicWandsGained", &C::MagicWandsGained},
                          json::Field{"_MagicWandsRemaining", &C::MagicWandsRemaining},
                          json::Field{"_Hints", &C::Hints},
                          json::Field{"_Scoring", &C::Score},
                          json::Field{"_GameTime", &C::GameTime},
                          json::Field{"_TimeStamp", &C::TimeStamp},
                          json::Field{"kept", &C::Kept},
                          json::Field{"added", &C::Added},
                          json::Field{"last", &C::Last},
                          json::Field{"lastState", &C::LastState},
                          json::Field{"hasCurrent", &C::HasCurrent},
                          json::Field{"current", &C::Current}};
    }
};

// The position the next change is written against: the position left, else the newest
// snapshot, else the newest in the history.
const BoardState* BaseOf(const GameState& state) {
    // Both directions start from this choice, so its order is part of the format: a text made
    // against one base and applied to another would join the wrong cards.
    if (const BoardState* current = state.CurrentState(); current && current->IsValid())
        return current;
    if (const BoardState* last = state.LastState(); last && last->IsValid()) return last;
    if (!state.BoardStates().empty() && state.BoardStates().back())
        return state.BoardStates().back().get();
    return nullptr;
}

// Without a position before, every pile is written whole with Keep 0.
PositionChange Describe(const BoardState& position, const BoardState* before) {
    PositionChange change;
    change.ID = position.ID();
    change.LastMove = position.LastMove();
    change.Score = position.Score();
    const std::vector<SharedPile>& piles = position.SharedPiles();
    change.PileCount = static_cast<std::int32_t>(piles.size());
    for (std::size_t slot = 0; slot < piles.size(); ++slot) {
        const Pile& pile = *piles[slot];
        const Pile* was = before && slot < before->PileCount() ? &before->PileAt(slot) : nullptr;
        // Piles shared between snapshots are the same object, so the pointer test spares comparing
        // their cards.
        if (was && (was == &pile || *was == pile)) continue;
        // Length of the common bottom part. From 10 cards to the lowest 7 of them, keep is 7 and
        // Top has no cards; from 10 to those 10 plus 2 more, keep is 10 and Top has 2. A pile with
        // another ID or type keeps nothing.
        std::size_t keep = 0;
        if (was && was->ID() == pile.ID() && was->Type() == pile.Type()) {
            const auto& a = was->Cards();
            const auto& b = pile.Cards();
            while (keep < a.size() && keep < b.size() && a[keep] == b[keep]) ++keep;
        }
        PileChange& entry = change.Piles.emplace_back();
        entry.Slot = static_cast<std::int32_t>(slot);
        entry.Keep = static_cast<std::int32_t>(keep);
        entry.Top = pile;
        auto& cards = entry.Top.MutableCards();
        cards.erase(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(keep));
    }
    return change;
}

// Reverses Describe, given the same position before. It moves the ID and the piles out of change,
// so each change can be rebuilt only once. Null means the change does not fit that position.
std::shared_ptr<BoardState> Rebuild(PositionChange& change, const BoardState* before) {
    if (change.PileCount < 0) return nullptr;
    // Piles the change leaves alone are the very ones of the position before.
    std::vector<SharedPile> piles(static_cast<std::size_t>(change.PileCount));
    for (std::size_t slot = 0; slot < piles.size(); ++slot)
        piles[slot] = before && slot < before->PileCount() ? before->SharedPiles()[slot]
                                                           : std::make_shared<const Pile>();
    for (PileChange& entry : change.Piles) {
        // Negative values must be refused before the casts below, which would turn them into huge
        // sizes.
        if (entry.Slot < 0 || entry.Slot >= change.PileCount || entry.Keep < 0) return nullptr;
        const Pile* was = before && static_cast<std::size_t>(entry.Slot) < before->PileCount()
                              ? &before->PileAt(static_cast<std::size_t>(entry.Slot))
                              : nullptr;
        const std::size_t keep = static_cast<std::size_t>(entry.Keep);
        // Keep 0 needs no earlier pile, but kept cards must all exist there: Keep 7 over a pile of
        // 5 is refused.
        if (keep > 0 && (!was || was->Cards().size() < keep)) return nullptr;
        auto& cards = entry.Top.MutableCards();
        if (keep > 0)
            cards.insert(cards.begin(), was->Cards().begin(),
                         was->Cards().begin() + static_cast<std::ptrdiff_t>(keep));
        piles[static_cast<std::size_t>(entry.Slot)] =
            std::make_shared<const Pile>(std::move(entry.Top));
    }
    auto position = BoardState::Share(std::move(piles), change.LastMove, change.Score);
    position->SetID(std::move(change.ID));
    return position;
}

}  // namespace

// The text fits only a record in the same position as before. It is empty when a snapshot to be
// added is null.
std::string DescribeChange(const GameState& before, const GameState& after) {
    Change change;
    change.Progress = after.Progress();
    change.State = after.State();
    change.Moves = after.Moves();
    change.Undos = after.Undos();
    change.MagicWands = after.MagicWands();
    change.MagicWandsGained = after.MagicWandsGained();
    change.MagicWandsRemaining = after.MagicWandsRemaining();
    change.Hints = after.Hints();
    change.Score = after.GetScoring();
    change.GameTime = after.GameTime();
    change.TimeStamp = after.TimeStamp();

    const auto& was = before.BoardStates();
    const auto& now = after.BoardStates();
    // Compares pointers, not contents, so only snapshots that both records share count as kept.
    // From A, B, C to A, B, kept is 2 and nothing is added; from A, B, C to A, B, C, D, kept is 3
    // and D is added.
    std::size_t kept = 0;
    while (kept < was.size() && kept < now.size() && was[kept] == now[kept]) ++kept;
    change.Kept = static_cast<std::int32_t>(kept);

    const BoardState* previous = BaseOf(before);
    for (std::size_t i = kept; i < now.size(); ++i) {
        if (!now[i]) return {};
        change.Added.push_back(Describe(*now[i], previous));
        previous = now[i].get();
    }
    if (!after.LastState()) {
        change.Last = static_cast<std::int32_t>(LastForm::None);
    } else if (!now.empty() && after.LastStateRef().shared() == now.back()) {
        change.Last = static_cast<std::int32_t>(LastForm::NewestInHistory);
    } else {
        change.Last = static_cast<std::int32_t>(LastForm::Written);
        change.LastState = Describe(*after.LastState(), previous);
        previous = after.LastState();
    }
    if (const BoardState* current = after.CurrentState()) {
        change.HasCurrent = true;
        change.Current = Describe(*current, previous);
    }
    return json::ToJson(change);
}

// False means the text could not be read or does not fit. The history is cut before the positions
// are rebuilt, so a late failure leaves the record partly changed, with its counters still the old
// ones.
bool ApplyChange(GameState& state, std::string_view text) {
    Change change;
    if (!json::FromJson(text, change)) return false;
    auto& history = state.BoardStates();
    // A larger Kept would make the resize below append null snapshots.
    if (change.Kept < 0 || static_cast<std::size_t>(change.Kept) > history.size()) return false;

    // The base is kept alive while the history it may belong to is cut.
    std::shared_ptr<const BoardState> base;
    if (const BoardState* b = BaseOf(state)) {
        if (b == state.CurrentState())
            base = state.CurrentStateRef().shared();
        else if (b == state.LastState())
            base = state.LastStateRef().shared();
        else
            base = history.back();
    }
    history.resize(static_cast<std::size_t>(change.Kept));
    const BoardState* previous = base.get();
    for (PositionChange& added : change.Added) {
        auto snapshot = Rebuild(added, previous);
        if (!snapshot) return false;
        history.push_back(snapshot);
        // The history now owns the snapshot, and later growth of the vector moves the pointers,
        // not the snapshots, so previous stays valid.
        previous = snapshot.get();
    }
    switch (static_cast<LastForm>(change.Last)) {
        case LastForm::None:
            state.SetLastState(SnapshotRef());
            break;
        case LastForm::NewestInHistory:
            if (history.empty()) return false;
            state.SetLastState(SnapshotRef(history.back()));
            break;
        case LastForm::Written: {
            auto last = Rebuild(change.LastState, previous);
            if (!last) return false;
            previous = last.get();
            state.SetLastState(SnapshotRef(std::move(last)));
            break;
        }
        default:
            return false;
    }
    if (change.HasCurrent) {
        auto current = Rebuild(change.Current, previous);
        if (!current) return false;
        state.SetCurrentState(SnapshotRef(std::move(current)));
    } else {
        state.SetCurrentState(SnapshotRef());
    }

    // Set last, once every position has been rebuilt.
    state.SetProgress(change.Progress);
    state.SetState(change.State);
    state.SetMoves(change.Moves);
    state.SetUndos(change.Undos);
    state.SetMagicWands(change.MagicWands);
    state.SetMagicWandsGained(change.MagicWandsGained);
    state.SetMagicWandsRemaining(change.MagicWandsRemaining);
    state.SetHints(change.Hints);
    state.SetScoring(change.Score);
    state.SetGameTime(change.GameTime);
    state.SetTimeStamp(change.TimeStamp);
    return true;
}

}  // namespace quillory::lindrel
