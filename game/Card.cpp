/*
 * Derives a card's colour from its suit and renders rank and suit as two characters.
 */
#include "game/Card.h"

#include "game/BoardDimensions.h"

namespace quillory::lindrel {

Card::Card(int id, CardSuit suit, int rank)
    : m_Suit(suit),
      m_Rank(rank),
      m_Color(suit == CardSuit::Diamonds || suit == CardSuit::Hearts ? CardColor::Red
                                                                     : CardColor::Black),
      m_ID(id) {}

std::string Card::ToString() const {
    // A part out of range keeps its '?': a default card, rank 0 and suit Diamonds, gives "?D".
    std::string text(2, '?');
    if (m_Rank >= 1 && m_Rank <= BoardDimensions::KingRankNumber) text[0] = Ranks[m_Rank - 1];
    const int suit = static_cast<int>(m_Suit);
    if (suit >= 0 && suit <= 3) text[1] = Suits[suit];
    return text;
}

}  // namespace quillory::lindrel
