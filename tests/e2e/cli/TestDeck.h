#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quillory::lindrel::testing {

// Suit numbers as the deck strings and stored records write them.
inline constexpr int kDiamonds = 0;
inline constexpr int kHearts = 1;
inline constexpr int kSpades = 2;
inline constexpr int kClubs = 3;

struct TestCard {
    int rank = 0;  // 1 = Ace ... 13 = King
    int suit = kSpades;
};

// Builds a deck string in which chosen cards land in chosen places of the
// opening layout. A deal puts token k into slot 103 - k; slots 0..53 go to
// column s mod 10 at row s div 10 (row 0 = bottom), slots 54 + 10p .. 63 + 10p
// to stock packet p, bottom first. Places left open are filled with the cards
// of the two decks (of the given suits) that were not placed, in suit-then-rank
// order, so the deck always holds exactly the right 104 cards.
class DeckLayout {
public:
    explicit DeckLayout(std::vector<int> suits = {kSpades});

    // Places a card in a column row (0 = bottom). Columns 0..3 have rows 0..5,
    // columns 4..9 rows 0..4.
    DeckLayout& Column(int column, int row, TestCard card);
    // Places the top (face-up) card of a column.
    DeckLayout& Top(int column, TestCard card);
    // Places a card in a stock packet, position 0 = bottom, 9 = top.
    DeckLayout& Packet(int packet, int position, TestCard card);

    std::string Deck() const;

    // The card id of a place (its token number in the deck string).
    static int ColumnCardId(int column, int row) { return 103 - (row * 10 + column); }
    static int PacketCardId(int packet, int position) {
        return 103 - (54 + packet * 10 + position);
    }
    static int ColumnSize(int column) { return column < 4 ? 6 : 5; }

private:
    void Place(int slot, TestCard card);

    std::vector<int> m_Suits;
    std::array<std::optional<TestCard>, 104> m_Slots;
};

// One suit; the only 4S of the tableau lies face down at the bottom of column
// 7 and every column's run is one card long, so the wand's first column in
// its ranking (column 0, showing 5S) fetches that 4S.
DeckLayout WandLayout();

// The text the game writes for a card: rank letter then suit letter ("TH").
std::string CardText(TestCard card);

// Builds a whole board position in the stored snapshot form. Cards get ids
// 0..103 in the order they are added.
struct PositionCard {
    TestCard card;
    int status = 2;  // 0 Hidden, 1 Locked, 2 Movable
};

class BoardPosition {
public:
    std::array<std::vector<PositionCard>, 10> columns;
    std::array<std::vector<PositionCard>, 5> packets;
    std::array<std::vector<PositionCard>, 8> foundations;
    int lastMove = 0;  // not stored packed: Type/From/To/Size written from the bytes
    int score = 0;

    // The snapshot JSON: piles in the order foundation 0..7, stock 0..4,
    // columns 0..9; card ids 0..103 in that same order.
    std::string Json() const;
};

// A full one-suit foundation run (13 cards, King first) for a position.
std::vector<PositionCard> FoundationRun(int suit);

// The cards of `suits` two decks that are not used in `position`, so that a
// test can pour the rest into some pile and keep 104 cards.
std::vector<PositionCard> RemainingCards(const BoardPosition& position, std::vector<int> suits,
                                         int status);

}  // namespace quillory::lindrel::testing
