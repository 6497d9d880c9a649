#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameBoard.h"

namespace quillory::lindrel::testing {

// Cards written as rank and suit characters ("TH", "AS"); a leading '#' marks a face-down card.
Card ParseCard(std::string_view text, int id);

// A pile from space-separated cards, bottom first. Statuses follow the board's
// rule: the top run Movable, face-up cards below it Locked, '#' cards Hidden.
Pile MakePile(PileType type, int id, std::string_view cards, int& nextID);

struct Layout {
    std::array<std::string, GameBoard::NumTableaus> columns;
    std::array<std::string, GameBoard::NumStocks> stocks;
    std::array<std::string, GameBoard::NumFoundations> foundations;
};

// The position `layout` as a snapshot (foundations, stocks, columns), ready for SetBoardState.
BoardState MakeBoardState(const Layout& layout, Move lastMove = Move(), int score = 0);

// A board with a recording host, set to any position through SetBoardState.
class TestBoard {
public:
    explicit TestBoard(DealSuitType suitType = DealSuitType::Four);

    void Set(const Layout& layout, Move lastMove = Move(), int score = 0);
    // Ids of the card written `text` in column `column` (the first from the top).
    int CardIn(int column, std::string_view text) const;
    const Pile& Column(int column) const {
        return board.Tableaus()[static_cast<std::size_t>(column)];
    }
    std::string ColumnText(int column) const;

    BasicBoardHost host;
    GameState state;
    GameBoard board{host};
};

// A full deck string of 104 cards of `suitType`, shuffled from `seed`.
std::string RandomDeck(DealSuitType suitType, std::uint32_t seed);

// Every card's status follows the board's rule; empty when it does, else what is wrong.
std::string CheckStatusInvariant(const GameBoard& board);
// Every card id 0 to 103 lies in exactly one pile; empty when so.
std::string CheckCardIds(const GameBoard& board);

// The board's piles in its stored order: foundations, stock packets, columns.
std::vector<Pile> LivePiles(const GameBoard& board);
// Every column-to-column move the rules allow now, each count of a sorted run.
std::vector<Move> LegalMoves(const GameBoard& board);

}  // namespace quillory::lindrel::testing
