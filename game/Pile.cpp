/*
 * Keeps an ordered stack of cards, and decides and carries out moves between piles. Positions
 * count from 0 at the bottom, while the Index written into a card counts from 1 and becomes 0 once
 * the card is popped. SortedSize is a stored count that CountSorted recomputes; pushing, popping,
 * inserting and removing leave it as it was, yet CountMovable, CanMove and GetBottomMovableCard
 * rely on it. Code that changes a pile through those calls must therefore run CountSorted before
 * asking about moves; Move does this for both piles.
 */
#include "game/Pile.h"

#include <utility>

namespace quillory::lindrel {

const Card* Pile::PeekAt(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    return &m_Cards[static_cast<std::size_t>(index)];
}

Card* Pile::PeekAt(int index) {
    if (index < 0 || index >= GetSize()) return nullptr;
    return &m_Cards[static_cast<std::size_t>(index)];
}

const Card* Pile::GetBottomMovableCard() const {
    if (m_Cards.empty()) return nullptr;
    // With 7 cards and a SortedSize of 3 this is position 4. A SortedSize still at 0 gives
    // position 7, which PeekAt answers with null.
    return PeekAt(GetSize() - m_SortedSize);
}

std::optional<std::vector<Card>> Pile::PeekFromSize(int size) const {
    // A size of 0 passes and yields an empty list, which is distinct from no value.
    if (size < 0 || GetSize() < size) return std::nullopt;
    return std::vector<Card>(m_Cards.end() - size, m_Cards.end());
}

std::vector<Card> Pile::PeekFromCard(const Card& card) const {
    const int index = IndexOfCard(card.ID());
    if (index < 0) return {};
    return std::vector<Card>(m_Cards.begin() + index, m_Cards.end());
}

int Pile::IndexOfCard(int cardID) const {
    for (std::size_t i = 0; i < m_Cards.size(); ++i)
        if (m_Cards[i].ID() == cardID) return static_cast<int>(i);
    return -1;
}

void Pile::PushCard(Card card) {
    // The size is read before the append, so the first card gets Index 1.
    card.SetPile(m_Type, m_ID, GetSize() + 1);
    m_Cards.push_back(std::move(card));
}

void Pile::PushCards(std::vector<Card> cards) {
    for (auto& card : cards) PushCard(std::move(card));
}

std::optional<Card> Pile::Pop() {
    if (m_Cards.empty()) return std::nullopt;
    Card card = std::move(m_Cards.back());
    m_Cards.pop_back();
    card.SetIndex(0);
    return card;
}

std::vector<Card> Pile::PopCount(int count) {
    if (count <= 0 || m_Cards.empty()) return {};
    // Without this clamp, end() - count would point before the first card.
    if (count > GetSize()) count = GetSize();
    std::vector<Card> cards(std::make_move_iterator(m_Cards.end() - count),
                            std::make_move_iterator(m_Cards.end()));
    m_Cards.erase(m_Cards.end() - count, m_Cards.end());
    for (auto& card : cards) card.SetIndex(0);
    return cards;
}

bool Pile::Remove(const Card& card) {
    const int index = IndexOfCard(card.ID());
    if (index < 0) return false;
    m_Cards.erase(m_Cards.begin() + index);
    SortIndexes();
    return true;
}

void Pile::Insert(Card card, int index) {
    if (index < 0) index = 0;
    if (index > GetSize()) index = GetSize();
    card.SetPile(m_Type, m_ID, index + 1);
    m_Cards.insert(m_Cards.begin() + index, std::move(card));
    SortIndexes();
}

// Renumbers in place and does not reorder anything. Remove and Insert need it because the cards
// above the changed position shift by one.
void Pile::SortIndexes() {
    for (std::size_t i = 0; i < m_Cards.size(); ++i) m_Cards[i].SetIndex(static_cast<int>(i) + 1);
}

int Pile::CountSorted() {
    const int size = GetSize();
    if (size < 2) {
        m_SortedSize = size;
        return m_SortedSize;
    }
    // The top card's own status is not looked at: a column's top card is face up once dealt.
    int count = 1;
    // Walks down from the card under the top until a pair breaks the run. For 4, 9, 8, 7 in one
    // suit with the 7 on top, count goes 1, 2, 3 and stops, because 4 is not 10.
    for (int i = size - 2; i >= 0; --i) {
        const Card& below = m_Cards[static_cast<std::size_t>(i)];
        const Card& current = m_Cards[static_cast<std::size_t>(i + 1)];
        if (below.RankNumber() != current.RankNumber() + 1) break;
        if (below.Suit() != current.Suit()) break;
        if (below.Status() == CardStatus::Hidden) break;
        ++count;
    }
    m_SortedSize = count;
    return count;
}

int Pile::CountShowing() const {
    int count = 0;
    for (auto it = m_Cards.rbegin(); it != m_Cards.rend(); ++it) {
        if (it->Status() == CardStatus::Hidden) break;
        ++count;
    }
    return count;
}

int Pile::CountMovable(const Pile& target) const {
    if (m_Cards.empty()) return 0;
    if (m_Type == PileType::Stock) return 1;
    if (target.IsEmpty()) return m_SortedSize;
    const Card& top = m_Cards.back();
    // The rank gap is the number of cards that must travel: a 9 there and a 6 on top here give 3,
    // namely 6, 7 and 8, so a run shorter than 3 offers nothing. The count returned below may
    // differ from d; CanMove still tests the exact lowest card with CanPush.
    const int d = target.GetTopCard()->RankNumber() - top.RankNumber();
    if (d < 1 || d > m_SortedSize) return 0;
    int count = 1;
    for (int i = GetSize() - 2; i >= 0; --i) {
        const Card& card = m_Cards[static_cast<std::size_t>(i)];
        if (card.Status() != CardStatus::Movable) break;
        if (card.Suit() == top.Suit()) ++count;
    }
    return count;
}

bool Pile::CanPush(const Card& card) const {
    if (m_Type != PileType::Tableau) return false;
    if (m_Cards.empty()) return true;
    return card.IsBelow(GetTopCard());
}

bool Pile::CanMove(const Pile& target, int requestedCount) const {
    if (requestedCount <= 0 || m_Cards.empty()) return false;
    // Type and id are compared as well as the address, so a copy of this pile also counts as the
    // same pile.
    if (this == &target || (m_Type == target.m_Type && m_ID == target.m_ID)) return false;
    const int available = CountMovable(target);
    // A single card goes on to the CanPush test even when nothing is offered, as happens while
    // SortedSize is still 0.
    if (!((available > 0 && available >= requestedCount) ||
          (requestedCount == 1 && available == 0)))
        return false;
    const Card* lowest = PeekAt(GetSize() - requestedCount);
    return lowest && target.CanPush(*lowest);
}

bool Pile::CanMove(const Card& card, const Pile& target) const {
    const int position = IndexOfCard(card.ID());
    if (position < 0) return false;
    // Dragging from position 5 of 8 cards takes 3 along, so SortedSize must be at least 3. A lone
    // card skips this check.
    if (GetSize() > 1 && m_SortedSize < GetSize() - position) return false;
    return target.CanPush(card);
}

bool Pile::Move(Pile& target, int requestedCount, std::vector<std::uint8_t>& movedCards) {
    if (target.m_Type != PileType::Tableau) return false;
    // Dealing bypasses CanMove, so the card lands on the column whatever its rank. The result is
    // false even when the stock was empty and nothing moved.
    if (m_Type == PileType::Stock) {
        if (auto card = Pop()) {
            movedCards.push_back(static_cast<std::uint8_t>(card->ID()));
            target.PushCard(std::move(*card));
            CountSorted();
            target.CountSorted();
        }
        return false;
    }
    if (!CanMove(target, requestedCount)) return false;
    // Both values must be taken before any card leaves, because the result is judged against the
    // pile as it was.
    const int sizeBefore = GetSize();
    const int sortedBefore = m_SortedSize;
    if (requestedCount == 1) {
        auto card = Pop();
        movedCards.push_back(static_cast<std::uint8_t>(card->ID()));
        target.PushCard(std::move(*card));
    } else {
        auto cards = PopCount(requestedCount);
        for (const auto& card : cards) movedCards.push_back(static_cast<std::uint8_t>(card.ID()));
        target.PushCards(std::move(cards));
    }
    CountSorted();
    target.CountSorted();
    // With a run of 5 in a pile of 8, moving 3 gives true, as the run's next card is left on top;
    // moving 5 gives false, as neither test holds.
    return requestedCount < sortedBefore || requestedCount == sizeBefore;
}

std::string Pile::ToString() const {
    std::string text;
    switch (m_Type) {
        case PileType::Stock:
            text = "S";
            break;
        case PileType::Tableau:
            text = "T";
            break;
        case PileType::Foundation:
            text = "F";
            break;
        case PileType::Undefined:
            break;
    }
    text += std::to_string(m_ID);
    if (!m_Cards.empty()) {
        text += " : ";
        for (const auto& card : m_Cards) {
            text += card.ToString();
            text += ' ';
        }
    }
    return text;
}

}  // namespace quillory::lindrel
