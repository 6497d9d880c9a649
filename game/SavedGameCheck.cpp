/*
 * Walks a stored game record and its board snapshots without changing them and returns a text for
 * the first mismatch found, or an empty string when there is none. GameStateProblem tests the
 * record's own fields first, then hands each snapshot of the history and the last one to
 * BoardStateProblem, which goes through its piles and their cards. Range checks come before the
 * values are used: a pile or card id is bounded before it indexes a bitset.
 */
#include "game/SavedGameCheck.h"

#include <array>
#include <bitset>
#include <cmath>

#include "game/BoardState.h"
#include "game/GameBoard.h"
#include "game/GameState.h"

namespace quillory::lindrel {

namespace {

// Sizes the set of seen piles that SlotOf indexes, so both must cover the same three pile types.
constexpr int kPileCount =
    GameBoard::NumFoundations + GameBoard::NumStocks + GameBoard::NumTableaus;

// Piles of a type, or 0 for a type the board does not have.
int PilesOf(PileType type) {
    // A type read from a file can hold a number that no enumerator has. It lands in the default
    // branch, and the 0 makes BoardStateProblem refuse the pile before SlotOf is asked.
    switch (type) {
        case PileType::Foundation:
            return GameBoard::NumFoundations;
        case PileType::Stock:
            return GameBoard::NumStocks;
        case PileType::Tableau:
            return GameBoard::NumTableaus;
        default:
            return 0;
    }
}

// The slot of a pile among all 23 (foundation slots, then stock packets, then columns).
int SlotOf(PileType type, int id) {
    // Needs a type that PilesOf knows and an id within its count: any other type would be taken
    // for a column here. Stock packet 2, for example, gets NumFoundations + 2.
    switch (type) {
        case PileType::Foundation:
            return id;
        case PileType::Stock:
            return GameBoard::NumFoundations + id;
        default:
            return GameBoard::NumFoundations + GameBoard::NumStocks + id;
    }
}

// Both ends belong to the range.
bool Within(int value, int lo, int hi) {
    return value >= lo && value <= hi;
}

// The quick test run on each card; it builds no text. `position` counts from 0 and the stored
// Index from 1, so the bottom card at position 0 must carry Index 1. A condition added here needs
// its own message in CardProblem, or it would be reported as a wrong _Index.
bool CardFits(const Card& card, const Pile& pile, int position) {
    return Within(card.ID(), 0, GameBoard::NumCardsLindrel - 1) &&
           Within(static_cast<int>(card.Suit()), 0, 3) && Within(card.RankNumber(), 1, 13) &&
           Within(static_cast<int>(card.Color()), 0, 1) &&
           Within(static_cast<int>(card.Status()), 0, 2) && card.GetPileType() == pile.Type() &&
           card.PileID() == pile.ID() && card.Index() == position + 1;
}

// What is wrong with a card that does not fit (the slow path: only for a damaged one).
std::string CardProblem(const Card& card, const Pile& pile, int position) {
    // Reads as type/id and then the position from 0: "pile 1/0 card 4" is the fifth card from the
    // bottom of pile 0 of type 1.
    const std::string where = "pile " + std::to_string(static_cast<int>(pile.Type())) + "/" +
                              std::to_string(pile.ID()) + " card " + std::to_string(position);
    if (!Within(card.ID(), 0, GameBoard::NumCardsLindrel - 1))
        return where + ": _ID " + std::to_string(card.ID()) + " is not 0-103";
    if (!Within(static_cast<int>(card.Suit()), 0, 3)) return where + ": _Suit is not 0-3";
    if (!Within(card.RankNumber(), 1, 13)) return where + ": _Rank is not 1-13";
    if (!Within(static_cast<int>(card.Color()), 0, 1)) return where + ": _Color is not 0-1";
    if (!Within(static_cast<int>(card.Status()), 0, 2)) return where + ": _Status is not 0-2";
    if (card.GetPileType() != pile.Type() || card.PileID() != pile.ID())
        return where + ": _PileType/_PileID " +
               std::to_string(static_cast<int>(card.GetPileType())) + "/" +
               std::to_string(card.PileID()) + " is not the pile that holds it";
    // No test is needed here: the other conditions of CardFits were ruled out above, which leaves
    // the index.
    return where + ": _Index " + std::to_string(card.Index()) + " is not its place " +
           std::to_string(position + 1);
}

}  // namespace

std::string BoardStateProblem(const BoardState& state) {
    const std::vector<Pile>& piles = state.Piles();
    // The exact count works together with the duplicate test below: 23 piles with valid, distinct
    // slots must fill every slot, so no separate search for an absent pile is needed.
    if (static_cast<int>(piles.size()) != kPileCount)
        return "_Piles holds " + std::to_string(piles.size()) + " piles, not 23";
    std::bitset<kPileCount> pilesSeen;
    std::bitset<GameBoard::NumCardsLindrel> cardsSeen;
    int cards = 0;
    for (const Pile& pile : piles) {
        const int of = PilesOf(pile.Type());
        if (of == 0)
            return "a pile's _Type " + std::to_string(static_cast<int>(pile.Type())) +
                   " is not 1-3";
        if (!Within(pile.ID(), 0, of - 1))
            return "a pile of type " + std::to_string(static_cast<int>(pile.Type())) + " has _ID " +
                   std::to_string(pile.ID());
        const int slot = SlotOf(pile.Type(), pile.ID());
        if (pilesSeen.test(static_cast<std::size_t>(slot)))
            return "pile " + std::to_string(static_cast<int>(pile.Type())) + "/" +
                   std::to_string(pile.ID()) + " is there twice";
        pilesSeen.set(static_cast<std::size_t>(slot));
        // An empty pile must therefore store a run length of 0.
        if (!Within(pile.SortedSize(), 0, pile.GetSize()))
            return "pile " + std::to_string(static_cast<int>(pile.Type())) + "/" +
                   std::to_string(pile.ID()) + ": _SortedSize is not 0 to its size";
        const std::vector<Card>& held = pile.Cards();
        for (int i = 0; i < static_cast<int>(held.size()); ++i) {
            const Card& card = held[static_cast<std::size_t>(i)];
            if (!CardFits(card, pile, i)) return CardProblem(card, pile, i);
            // CardFits has already bounded the id, so it can index the bitset, whose test and set
            // throw when the position is out of range.
            if (cardsSeen.test(static_cast<std::size_t>(card.ID())))
                return "card _ID " + std::to_string(card.ID()) + " is there twice";
            cardsSeen.set(static_cast<std::size_t>(card.ID()));
            ++cards;
        }
    }
    // The ids are distinct and lie in 0-103 by now, so the total cannot exceed 104; this catches a
    // deck with cards left out.
    if (cards != GameBoard::NumCardsLindrel)
        return "the piles hold " + std::to_string(cards) + " cards, not 104";
    if (static_cast<int>(state.LastMove().Type) > static_cast<int>(MoveType::StockToTableau))
        return "_LastMove.Type is not 0-3";
    if (!Within(state.Score(), 0, MaxStoredCount)) return "_Score is out of range";
    if (state.ID().empty()) return "_ID is empty";
    return {};
}

// The single fields go first and the snapshots last, as each snapshot means a walk over its 104
// cards.
std::string GameStateProblem(const GameState& state) {
    if (!Within(static_cast<int>(state.GetDealType()), 0, 1)) return "_DealType is not 0-1";
    // The number is a suit count, so 3 is refused although it lies between accepted values. 0 is
    // accepted too.
    const int suits = static_cast<int>(state.GetDealSuitType());
    if (suits != 0 && suits != 1 && suits != 2 && suits != 4)
        return "_DealSuitType is not 1, 2 or 4";
    if (!Within(static_cast<int>(state.Progress()), 0, 3)) return "_Progress is not 0-3";
    if (!Within(static_cast<int>(state.State()), 0, 5)) return "_State is not 0-5";
    if (state.DealID() < 0) return "_DealID is negative";
    if (!Within(state.Difficulty(), 0, 4)) return "_Difficulty is not 0-4";
    // The counters share one range, and the name is kept beside the value for the message, as in
    // "_Hints -1 is out of range".
    const struct {
        const char* name;
        int value;
    } counters[] = {{"_Moves", state.Moves()},
                    {"_Undos", state.Undos()},
                    {"_MagicWands", state.MagicWands()},
                    {"_MagicWandsGained", state.MagicWandsGained()},
                    {"_MagicWandsRemaining", state.MagicWandsRemaining()},
                    {"_Hints", state.Hints()},
                    {"_Scoring._Score", state.GetScoring().Score()}};
    for (const auto& counter : counters)
        if (!Within(counter.value, 0, MaxStoredCount))
            return std::string(counter.name) + " " + std::to_string(counter.value) +
                   " is out of range";
    // A default-built Scoring holds suit type 0 until a constructor sets it, so 0 has to pass.
    const int scoringSuits = static_cast<int>(state.GetScoring().SuitType());
    if (scoringSuits != 0 && scoringSuits != 1 && scoringSuits != 2 && scoringSuits != 4)
        return "_Scoring._SuitType is not 1, 2 or 4";
    // The finite test is needed for NaN, which compares false with both bounds and would otherwise
    // pass as in range.
    if (!std::isfinite(state.GameTime()) || state.GameTime() < 0.0f ||
        state.GameTime() > MaxStoredSeconds)
        return "_GameTime is out of range";
    const auto& history = state.BoardStates();
    for (std::size_t i = 0; i < history.size(); ++i) {
        // The entries are pointers, so a null one is reported before it is dereferenced. An empty
        // history passes.
        if (!history[i]) return "_BoardStates[" + std::to_string(i) + "] is empty";
        // The snapshot's own message is put behind its place, as in "_BoardStates[2]: _ID is
        // empty".
        if (std::string problem = BoardStateProblem(*history[i]); !problem.empty())
            return "_BoardStates[" + std::to_string(i) + "]: " + problem;
    }
    // A record may have no last snapshot; the null pointer then skips the check and is not a
    // problem.
    if (const BoardState* last = state.LastState())
        if (std::string problem = BoardStateProblem(*last); !problem.empty())
            return "_LastState: " + problem;
    return {};
}

}  // namespace quillory::lindrel
