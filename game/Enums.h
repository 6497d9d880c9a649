#pragma once

#include <cstdint>

// The enumerations of the card model. Every one is stored and passed as its
// numeric value, so the numbers are part of the saved-game format.

namespace quillory::lindrel {

enum class CardSuit : std::int32_t { Diamonds = 0, Hearts = 1, Spades = 2, Clubs = 3 };

enum class CardColor : std::int32_t { Black = 0, Red = 1 };

enum class CardRank : std::int32_t {
    Ace = 0,
    Two,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine,
    Ten,
    Jack,
    Queen,
    King
};

// Hidden: face down. Locked: face up but not movable. Movable: part of the top run.
enum class CardStatus : std::int32_t { Hidden = 0, Locked = 1, Movable = 2 };

enum class PileType : std::int32_t { Undefined = 0, Foundation = 1, Tableau = 2, Stock = 3 };

enum class MoveType : std::uint8_t {
    None = 0,
    TableauToFoundation = 1,
    TableauToTableau = 2,
    StockToTableau = 3
};

// The number of suits in a deal.
enum class DealSuitType : std::int32_t { One = 1, Two = 2, Four = 4 };

enum class DealType : std::int32_t { Normal = 0, Daily = 1 };

// The board's phase: input is accepted only in Playing.
enum class GameBoardState : std::int32_t {
    None = 0,
    Dealing = 1,
    Playing = 2,
    MagicWand = 3,
    Filling = 4,
    Completed = 5
};

// A game's outcome.
enum class GameProgressState : std::int32_t { None = 0, Playing = 1, Solved = 2, Failed = 3 };

enum class ScoreAction : std::int32_t { ToFoundation = 0, UndoStock = 1, Undo = 2, CardReveal = 3 };

const char* ToString(MoveType type);
const char* ToString(PileType type);
const char* ToString(DealSuitType type);
const char* ToString(DealType type);
const char* ToString(GameBoardState state);
const char* ToString(GameProgressState progress);

}  // namespace quillory::lindrel
