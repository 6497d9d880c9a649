#pragma once

#include <string>
#include <vector>

#include "game/Card.h"
#include "game/Move.h"

namespace quillory::lindrel::cli {

class GameSession;

struct BoardViewOptions {
    // ANSI colours: red suits red, locked cards dimmed, face-down cards as a
    // back pattern, the cards just moved underlined. Without colour, locked
    // cards are shown in brackets.
    bool colour = true;
    int suits = 1;
    // Face-down cards show their face in parentheses (blue with colour) instead of a back.
    bool revealHidden = false;
};

// The board as a person reads it in a terminal: a status line (suits, score,
// moves, time), the foundation and the stock, then the ten numbered columns
// with a row number at the left of every row: row 0 is the top row, each
// column's card furthest under.
std::string RenderBoard(const GameSession& game, const BoardViewOptions& options);

// A card as a person reads it: "10♥", "Q♠".
std::string CardLabel(const Card& card);

// One hint in words: "5♠ from column 0 onto 6♠ in column 1".
std::string DescribeMove(const GameSession& game, Move move);

// Seconds as m:ss.
std::string FormatTime(float seconds);

}  // namespace quillory::lindrel::cli
