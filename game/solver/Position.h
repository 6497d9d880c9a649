#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/BoardDimensions.h"

// The solver's own compact model of the board. It follows the board's rules
// exactly (which cards may move, dealing onto every column including empty ones,
// at most one completed run leaving per move, lowest column first), but keeps a
// whole position in about 130 bytes so that a search can hold millions of them.
namespace quillory::lindrel::solver {

// A card: rank 0 (Ace) to 12 (King) in the low nibble, the suit number in the high one.
using SolverCard = std::uint8_t;

constexpr int RankOf(SolverCard card) {
    return card & 0x0F;
}
constexpr int SuitOf(SolverCard card) {
    return card >> 4;
}
constexpr SolverCard MakeCard(int suit, int rank) {
    return static_cast<SolverCard>((suit << 4) | rank);
}

// The board's dimensions under the solver's shorter names.
inline constexpr int kColumns = BoardDimensions::NumTableaus;
inline constexpr int kPackets = BoardDimensions::NumStocks;
inline constexpr int kDeckCards = BoardDimensions::NumCardsLindrel;
inline constexpr int kSuitRuns = BoardDimensions::NumFoundations;
inline constexpr int kRunLength = BoardDimensions::NumCardPerSuit;
inline constexpr int kSuits = BoardDimensions::NumSuits;

// The fixed part of a deal: the opening columns and what each stock deal puts on each column.
struct Deal {
    std::array<std::vector<SolverCard>, kColumns> columns;         // bottom card first
    std::array<std::array<SolverCard, kColumns>, kPackets> stock;  // [deal number][column]
};

// Reads a deck string: tokens separated by '*', each "rank-suit" or "x-rank-suit" (rank 1 to 13,
// suit 0 to 3); only the last 104 tokens count. Token k lies in slot 103 - k of the deal order.
// Returns nothing when fewer than 104 tokens are present or a used token is malformed.
std::optional<Deal> ParseDeck(std::string_view deck);

// A move as the player makes it: `count` cards from column `from` onto column `to`, or a stock
// deal.
struct SolverMove {
    static constexpr std::uint8_t kStock = 0xFF;

    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t count = 0;

    static constexpr SolverMove Stock() { return SolverMove{kStock, 0, 1}; }
    constexpr bool IsStock() const { return from == kStock; }
    friend constexpr bool operator==(const SolverMove&, const SolverMove&) = default;
};

struct Position {
    // Tableau cards, column 0 first, each column bottom card first.
    std::array<SolverCard, kDeckCards> cards{};
    std::array<std::uint8_t, kColumns> length{};
    // Face-down cards at the bottom of each column.
    std::array<std::uint8_t, kColumns> down{};
    std::uint8_t dealt = 0;      // stock deals made, 0 to kPackets
    std::uint8_t completed = 0;  // runs gone to the foundation, 0 to kSuitRuns

    // The position after the opening deal: every column's top card face up.
    static Position Start(const Deal& deal);

    int Offset(int column) const;
    SolverCard At(int column, int index) const { return cards[Offset(column) + index]; }
    SolverCard Top(int column) const { return At(column, length[column] - 1); }
    // Length of the same-suit descending face-up run on top of the column (0 when empty).
    int RunLength(int column) const;
    int Hidden() const;
    bool Won() const { return completed == kSuitRuns; }
    bool CanDeal() const { return dealt < kPackets; }

    bool IsLegal(SolverMove move) const;
    // Plays a legal move: turns up a newly exposed face-down card, then sends at most one
    // completed King-to-Ace run (the lowest column holding one) to the foundation.
    void Apply(const Deal& deal, SolverMove move);
    // A 64-bit key of the position. Once the stock is gone, column order no longer matters
    // and the key ignores it.
    std::uint64_t Key() const;
    // The key is KeyBase() plus ColumnKey() of every column (`offset` = Offset(column)).
    std::uint64_t KeyBase() const;
    std::uint64_t ColumnKey(int column, int offset) const;

    std::string ToString() const;
};

// Every legal move: tableau moves in source-then-target order, then the stock deal.
void LegalMoves(const Position& position, std::vector<SolverMove>& out);

}  // namespace quillory::lindrel::solver
