#pragma once

// Fixed positions the board is drawn in, for golden images and snapshots.

#include <string>
#include <vector>

#include "core/board/GameBoardComponent.h"
#include "game/BoardState.h"
#include "game/GameBoard.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {

// A game some way in: face-down cards under runs, a locked card, an empty column, two suits
// home and two stock packets left.
inline testing::Layout MidGame() {
    testing::Layout layout;
    layout.columns = {"#5C #8D #2S #JH KS QH JC", "#3D #7C #QS 9D 8D 7D", "#4H #TC 6S 5S 4S 3S",
                      "#AC #6D #9C #2H TH",       "#KD #5H #8C QD",       "",
                      "#7S #3H JS TD 9S",         "#4C #6H #AD 2D",       "#JD #QC 8H 7C 6H",
                      "#5D #TS KC QC JD TC 9H 8S"};
    layout.stocks = {"2C 3C 4C 5C 6C 7C 8C 9C TC JC", "2H 3H 4H 5H 6H 7H 8H 9H TH JH", "", "", ""};
    layout.foundations = {"KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS",
                          "KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AH",
                          "",
                          "",
                          "",
                          "",
                          "",
                          ""};
    return layout;
}

// One long column (6 face-down, 20 face-up cards) that the layout squeezes.
inline testing::Layout LongColumn() {
    testing::Layout layout;
    layout.columns = {"#5C",
                      "#3D",
                      "#4H #6C #9D #2S #TC #QH KS QH JC TD 9C 8H 7S 6D 5C 4H 3S 2D AC KD "
                      "QS JH TC 9D 8C 7H",
                      "#AC",
                      "KD",
                      "",
                      "#7S",
                      "#4C",
                      "#JD",
                      "#5D"};
    layout.stocks = {"2C 3C 4C 5C 6C 7C 8C 9C TC JC", "", "", "", ""};
    return layout;
}

// Sets the board to `layout`; a foundation's cards are Movable, as a run arrives there.
inline void SetPosition(GameBoardComponent& board, const testing::Layout& layout) {
    int next = 0;
    std::vector<Pile> piles;
    for (int i = 0; i < GameBoard::NumFoundations; ++i) {
        piles.push_back(testing::MakePile(PileType::Foundation, i,
                                          layout.foundations[static_cast<std::size_t>(i)], next));
        for (Card& card : piles.back().MutableCards()) card.SetStatus(CardStatus::Movable);
    }
    for (int i = 0; i < GameBoard::NumStocks; ++i)
        piles.push_back(testing::MakePile(PileType::Stock, i,
                                          layout.stocks[static_cast<std::size_t>(i)], next));
    for (int i = 0; i < GameBoard::NumTableaus; ++i)
        piles.push_back(testing::MakePile(PileType::Tableau, i,
                                          layout.columns[static_cast<std::size_t>(i)], next));
    board.SetBoardState(BoardState(std::move(piles), Move(), 0));
}

}  // namespace quillory::lindrel
