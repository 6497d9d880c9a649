#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/BoardHost.h"
#include "game/BoardState.h"
#include "game/GameBoard.h"
#include "game/GameState.h"
#include "game/Move.h"

namespace quillory::lindrel::cli {

// One game as both front ends drive it: the board, its record and a host over
// plain fields. Every command goes through the board's own input entry points
// (drag begin and drop, card taps, the stock tap, undo, hint, wand), then runs
// whatever the command set off (a foundation fill, the wand's steps, a hint
// display) to its end before returning, so callers always see a settled board.
//
// The session plays the parts of the store and the game mode that a terminal
// needs: it answers score events, records the win in the game record, keeps
// an endless wand stock whose explanation counts as seen, and keeps the
// automatic hint off.
class GameSession {
public:
    // A new Normal game of `deck` after the opening deal, recorded under
    // `dealID` and `difficulty`. Null, with the reason in `error`, when the deck
    // does not parse.
    static std::unique_ptr<GameSession> Start(std::string_view deck, DealSuitType suits,
                                              bool unrestricted, std::string* error, int dealID = 0,
                                              int difficulty = 1);

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Drags the top `count` cards of column `from` onto column `to`. True when
    // the board accepted the drop. Columns 0..9; `count` at least 1.
    bool Drag(int from, int to, int count);
    // Taps the card at `row` (0 = bottom) of `column`; the move it made, if any.
    std::optional<Move> Tap(int column, int row);
    // Taps the stock. True when ten cards were dealt.
    bool Deal();
    bool Undo();

    struct HintAnswer {
        std::vector<Move> hints;
        bool noMoreMoves = false;
    };
    // The player asks for a hint (counted when moves exist).
    HintAnswer Hint();

    struct WandAnswer {
        std::string card;  // the moved card's text
        int from = -1;
        int to = -1;
    };
    // The magic wand with no delay; no value when it found nothing to move.
    std::optional<WandAnswer> Wand();

    // Lets `seconds` of game time pass.
    void Wait(float seconds);

    // Makes `position` the live board after checking that it is a sound board;
    // returns the reason when it is not (nothing changes then).
    std::string SetPosition(BoardState position);

    // The game record's stored form with every snapshot id written as "".
    std::string StateJson();

    const GameBoard& Board() const { return m_Board; }
    const GameState& State() const { return m_State; }
    // Stock packets still holding cards; foundation slots holding a whole suit.
    int StockPackets() const;
    int CompletedSuits() const;
    // Ids of the cards the last command moved (for highlighting).
    const std::vector<std::uint8_t>& MovedCards() const { return m_Board.MovedCards(); }
    // Texts the board asked to show since the last call (encouragement words).
    std::vector<std::string> TakeTooltips();

private:
    GameSession(DealSuitType suits, bool unrestricted, int dealID, int difficulty);
    // Runs the pending steps and plays the mode's part at the end of a game.
    void Settle();

    BasicBoardHost m_Host;
    GameState m_State;
    GameBoard m_Board;
    std::vector<std::string> m_Tooltips;
};

// Why `position` is not a sound board: the 23 piles (foundation 0..7, stock
// 0..4, columns 0..9, each once) and the 104 cards with distinct ids 0..103,
// ranks 1..13, suits and statuses in range. Empty when it is sound.
std::string CheckPosition(const BoardState& position);

}  // namespace quillory::lindrel::cli
