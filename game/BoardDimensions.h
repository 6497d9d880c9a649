#pragma once

namespace quillory::lindrel {

// The board's fixed dimensions, shared by the rules, the layout on screen and the solver so
// that none of them keeps its own copy. A class of constants rather than a namespace so that
// `GameBoard` can offer them under its own name (`GameBoard::NumTableaus`).
struct BoardDimensions {
    // Suits in one full deck.
    static constexpr int NumSuits = 4;
    // Cards of one suit, Ace to King: the length of a completed run.
    static constexpr int NumCardPerSuit = 13;
    // Two full decks.
    static constexpr int NumCardsLindrel = 104;
    // Tableau columns.
    static constexpr int NumTableaus = 10;
    // Foundation slots: one per completed run of the deal.
    static constexpr int NumFoundations = 8;
    // Stock packets; each deal gives one card to every column.
    static constexpr int NumStocks = 5;
    // Cards dealt into the columns at the start (columns 0 to 3 get one more than the rest).
    static constexpr int NumStartingTableauCards = 54;
    // Cards of one stock packet.
    static constexpr int NumStartingStockCards = 10;
    // The rank number (Ace 1) of the King, which heads a completed run.
    static constexpr int KingRankNumber = NumCardPerSuit;
};

static_assert(BoardDimensions::NumFoundations * BoardDimensions::NumCardPerSuit ==
              BoardDimensions::NumCardsLindrel);
static_assert(BoardDimensions::NumStartingStockCards == BoardDimensions::NumTableaus);
static_assert(BoardDimensions::NumStartingTableauCards +
                  BoardDimensions::NumStocks * BoardDimensions::NumStartingStockCards ==
              BoardDimensions::NumCardsLindrel);

}  // namespace quillory::lindrel
