/*
 * Turns a running game into terminal text, building strings and printing nothing itself.
 * RenderBoard reads the board and state through the session and passes each card it draws through
 * CardCell, which picks the style and hands the text to Pad for alignment. Escape codes and suit
 * symbols take more bytes than columns, so a string's size can't serve for alignment and the shown
 * width travels beside the text. DescribeMove words a hint with the same card labels.
 */
#include "app/cli/BoardView.h"

#include <algorithm>
#include <cmath>

#include "app/cli/GameSession.h"

namespace quillory::lindrel::cli {
namespace {

constexpr const char* kReset = "\x1b[0m";
constexpr const char* kRed = "\x1b[31m";
constexpr const char* kBold = "\x1b[1m";
constexpr const char* kDim = "\x1b[2m";
constexpr const char* kUnderline = "\x1b[4m";
constexpr const char* kBack = "\x1b[34m";
// Every cell is this many columns wide on screen.
constexpr int kCellWidth = 5;
constexpr const char* kBackPattern = "\u2592\u2592\u2592";

bool IsRed(const Card& card) {
    return card.Suit() == CardSuit::Diamonds || card.Suit() == CardSuit::Hearts;
}

// The rank as a person reads it; the suit as its symbol.
std::string RankText(const Card& card) {
    const int rank = card.RankNumber();
    // Card::Ranks is read one character per rank, which has no room for "10". Ranks start at 1,
    // hence the -1 below.
    if (rank == 10) return "10";
    return std::string(1, Card::Ranks[rank - 1]);
}

// Right-aligns `text` (shown `width` columns wide) in a cell.
std::string Pad(const std::string& text, int width) {
    // The clamp matters because a negative count cast to size_t would ask for a huge string. Text
    // wider than the cell is kept whole and shifts the rest of the row.
    return std::string(static_cast<std::size_t>(std::max(0, kCellWidth - width)), ' ') + text;
}

std::string CardCell(const Card& card, bool moved, const BoardViewOptions& options) {
    if (card.Status() == CardStatus::Hidden && options.revealHidden) {
        const std::string label = "(" + CardLabel(card) + ")";
        // The rank's characters, one column for the suit symbol and two for the parentheses: a 10
        // gives 2 + 3 = 5 and just fills the cell.
        const int width = static_cast<int>(RankText(card).size()) + 3;
        if (!options.colour) return Pad(label, width);
        return Pad(std::string(kBack) + label + kReset, width);
    }
    if (card.Status() == CardStatus::Hidden) {
        if (!options.colour) return Pad(kBackPattern, 3);
        return Pad(std::string(kBack) + kBackPattern + kReset, 3);
    }
    std::string label = CardLabel(card);
    int width = static_cast<int>(RankText(card).size()) + 1;
    if (!options.colour) {
        if (card.Status() == CardStatus::Locked) return Pad("[" + label + "]", width + 2);
        return Pad(label, width);
    }
    // The styles add up as a prefix and the reset after the label ends them together. Pad puts its
    // spaces before the prefix, so the underline of a moved card doesn't run into the gap.
    std::string style;
    if (IsRed(card)) style += kRed;
    if (card.Status() == CardStatus::Locked)
        style += kDim;
    else
        style += kBold;
    if (moved) style += kUnderline;
    return Pad(style + label + kReset, width);
}

const char* SuitWords(int suits) {
    return suits == 1 ? "1 suit" : suits == 2 ? "2 suits" : "4 suits";
}

}  // namespace

// The suit indexes the symbol table directly, so it must be 0..3, the range CheckPosition demands
// of a position set from outside.
std::string CardLabel(const Card& card) {
    const int suit = static_cast<int>(card.Suit());
    return RankText(card) + Card::SuitsSymbol[suit];
}

// Rounds down and counts a negative time as zero: 75.9 gives 75, shown as "1:15". Minutes are not
// folded into hours, so 3600 seconds read "60:00".
std::string FormatTime(float seconds) {
    const int whole = static_cast<int>(std::floor(std::max(0.0f, seconds)));
    std::string s = std::to_string(whole % 60);
    if (s.size() < 2) s = "0" + s;
    return std::to_string(whole / 60) + ":" + s;
}

std::string RenderBoard(const GameSession& game, const BoardViewOptions& options) {
    const GameBoard& board = game.Board();
    const GameState& state = game.State();
    const auto& moved = game.MovedCards();
    auto wasMoved = [&](const Card& c) {
        return std::find(moved.begin(), moved.end(), static_cast<std::uint8_t>(c.ID())) !=
               moved.end();
    };

    std::string out;
    out += options.colour ? std::string(kBold) + "Lindrel" + kReset : std::string("Lindrel");
    // The suit count comes from the options, not from the game, so the caller must keep the two in
    // step.
    out += "  " + std::string(SuitWords(options.suits));
    out += "   Score " + std::to_string(board.Score());
    out += "   Moves " + std::to_string(state.Moves());
    out += "   Time " + FormatTime(state.GameTime());
    out += "\n";

    out += "Foundation";
    for (const Pile& slot : board.Foundations()) {
        const Card* top = slot.GetTopCard();
        // A full slot shows its King, the card on its top being the Ace.
        out += top ? CardCell(slot.Cards().front(), false, options) : Pad("--", 2);
    }
    out += "    Stock";
    // A packet that still has cards is one deal left, drawn below as one card back.
    int packets = 0;
    for (const Pile& packet : board.Stocks())
        if (!packet.IsEmpty()) ++packets;
    for (int i = 0; i < packets; ++i)
        out += options.colour ? std::string(" ") + kBack + kBackPattern + kReset
                              : std::string(" ") + kBackPattern;
    out += packets == 0
               ? std::string(" empty")
               : "  (" + std::to_string(packets) + (packets == 1 ? " deal" : " deals") + " left)";
    out += "\n\n";

    out += "    ";
    // Right-aligned like the cards, so a column's number stands over the last character of its
    // cells; the four spaces before it match the width of the row labels.
    for (int c = 0; c < GameBoard::NumTableaus; ++c) out += Pad(std::to_string(c), 1);
    out += "\n";
    int rows = 0;
    for (const Pile& column : board.Tableaus()) rows = std::max(rows, column.GetSize());
    for (int r = 0; r < rows; ++r) {
        std::string label = std::to_string(r);
        out += std::string(4 - label.size(), ' ') + label;
        for (const Pile& column : board.Tableaus()) {
            // Columns shorter than the longest one run out of cards here; a blank cell of full
            // width keeps the columns to their right in line.
            const Card* card = column.PeekAt(r);
            out += card ? CardCell(*card, wasMoved(*card), options) : std::string(kCellWidth, ' ');
        }
        out += "\n";
    }
    if (rows == 0) out += "    (the columns are empty)\n";
    return out;
}

std::string DescribeMove(const GameSession& game, Move move) {
    if (move.Type == MoveType::StockToTableau) return "deal from the stock";
    const GameBoard& board = game.Board();
    const Pile* source = board.FindPile(PileType::Tableau, move.From);
    const Pile* target = board.FindPile(PileType::Tableau, move.To);
    // The size test has to come before the PeekAt below. A move that doesn't fit the columns falls
    // back to its own text.
    if (!source || !target || move.Size < 1 || move.Size > source->GetSize())
        return move.ToString();
    // The card furthest under in the moved run: with 7 cards in the column and a size of 3 the
    // index is 4, and 2 cards lie above it.
    const Card* lowest = source->PeekAt(source->GetSize() - move.Size);
    std::string text = CardLabel(*lowest);
    if (move.Size > 1) text += " and the " + std::to_string(move.Size - 1) + " above it";
    text += " from column " + std::to_string(move.From);
    if (const Card* top = target->GetTopCard())
        text += " onto " + CardLabel(*top) + " in column " + std::to_string(move.To);
    else
        text += " to the empty column " + std::to_string(move.To);
    return text;
}

}  // namespace quillory::lindrel::cli
