#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/Record.h"
#include "game/Enums.h"
#include "game/Move.h"
#include "game/deals/DealDB.h"

// Turning proven, rated deals into the deal database.
namespace quillory::lindrel::solver {

// The tutorial deals are the three gentlest one-suit deals, gentlest first; the deal that
// goals without a difficulty play is the fourth gentlest.
inline constexpr int kTutorialDealIDs[] = {343, 270, 97};
inline constexpr int kGoalDealID = 0;

// A deal that the solver proved winnable, with its measured rating.
struct RatedDeal {
    std::string deck;
    // Mean share of the game the plain player achieved (1 per win): higher is gentler.
    double playerShare = 0.0;
    std::uint64_t solverNodes = 0;  // tie-breaker: less effort is gentler
    std::vector<Move> proof;
};

// Difficulty 1 to 4 for each deal, by rating: sorted gentlest first (higher player share,
// then fewer solver nodes, then earlier in the list), the first quarter is 1 and the last 4.
// Quarter sizes differ by at most one.
std::vector<int> Difficulties(const std::vector<RatedDeal>& deals);

// Position of each deal in the gentlest-first order (0 = gentlest).
std::vector<std::size_t> GentlestFirst(const std::vector<RatedDeal>& deals);

// The deal database of three suit counts. Ids run over [0, n1) for the one-suit deals,
// [n1, n1 + n2) for two suits and on for four, shuffled within each range by `seed`; then
// the gentlest one-suit deals take the tutorial ids and the goal deal id. Within a
// collection, deals are stored by increasing id. Needs more than 343 one-suit deals.
// `ids` receives, per suit count (index 0, 1, 2), the id given to each deal.
deals::DealDB Assemble(const std::vector<RatedDeal>& oneSuit,
                       const std::vector<RatedDeal>& twoSuits,
                       const std::vector<RatedDeal>& fourSuits, std::uint64_t seed,
                       std::vector<int> ids[3]);

// A stored proof: the player's moves that win a deal, written compactly
// ("F>T:n" for n cards from column F to column T, "S" for a stock deal, space-separated).
struct DealProof {
    std::int32_t DeckID = 0;
    std::string Moves;

    friend constexpr auto RecordFields(std::type_identity<DealProof>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"DeckID", &DealProof::DeckID},
                          json::Field{"Moves", &DealProof::Moves}};
    }
};

struct DealProofs {
    std::vector<DealProof> Proofs;

    friend constexpr auto RecordFields(std::type_identity<DealProofs>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"Proofs", &DealProofs::Proofs}};
    }
};

std::string FormatMoves(const std::vector<Move>& moves);
// False on any token that is not a move of the form above.
bool ParseMoves(std::string_view text, std::vector<Move>& moves);

// Whether the 104 cards of `deck` form two full decks of `suits` suits: one suit, eight runs
// Ace to King of that suit; two suits, four of each; four suits, two of each.
bool IsFullDeal(std::string_view deck, DealSuitType suits);

}  // namespace quillory::lindrel::solver
