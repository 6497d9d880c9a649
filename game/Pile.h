#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/Record.h"
#include "game/Card.h"
#include "game/Enums.h"

namespace quillory::lindrel {

// A pile owns its cards, bottom card first. The pile operations report no
// errors: out-of-range peeks return nothing and refused moves change nothing,
// so callers check CanMove / CanPush first.
class Pile {
public:
    Pile() = default;
    Pile(PileType type, int id) : m_ID(id), m_Type(type) {}

    int GetSize() const { return static_cast<int>(m_Cards.size()); }
    bool IsEmpty() const { return m_Cards.empty(); }
    const Card* GetTopCard() const { return m_Cards.empty() ? nullptr : &m_Cards.back(); }
    Card* GetTopCard() { return m_Cards.empty() ? nullptr : &m_Cards.back(); }
    // The card at a 0-based index from the bottom; null outside the pile.
    const Card* PeekAt(int index) const;
    Card* PeekAt(int index);
    // The lowest card of the top run (index size - SortedSize); null when empty.
    const Card* GetBottomMovableCard() const;
    // The top `size` cards, bottom to top; no value when the pile holds fewer.
    std::optional<std::vector<Card>> PeekFromSize(int size) const;
    // `card` and every card above it, bottom to top; empty when the card is not here.
    std::vector<Card> PeekFromCard(const Card& card) const;
    // 0-based position of the card with this id, or -1.
    int IndexOfCard(int cardID) const;

    // Appends the card and places it here with Index = the new size.
    void PushCard(Card card);
    void PushCards(std::vector<Card> cards);
    // Removes the top card; its pile type and id stay as they were, its Index becomes 0.
    std::optional<Card> Pop();
    // The top `count` cards bottom to top (the whole pile when count >= size);
    // empty for count <= 0 or an empty pile.
    std::vector<Card> PopCount(int count);
    // Removes the card with the card's id, when present, and renumbers the rest.
    bool Remove(const Card& card);
    // Inserts at a 0-based position, places the card here and renumbers all cards.
    void Insert(Card card, int index);
    void SortIndexes();

    // Length of the same-suit, descending, face-up run on top; also stored in SortedSize.
    int CountSorted();
    // Cards from the top down before the first Hidden one.
    int CountShowing() const;
    // How many cards this (source) pile offers for a move onto `target`.
    int CountMovable(const Pile& target) const;
    // Whether `card` may be put on this pile: only onto a column, any card on an
    // empty one, else one rank below the top card in any suit.
    bool CanPush(const Card& card) const;
    bool CanMove(const Pile& target, int requestedCount) const;
    // The single-card form used by dragging: `card` must be in this pile and within its top run.
    bool CanMove(const Card& card, const Pile& target) const;
    // Moves `requestedCount` cards onto `target` and appends their ids, bottom
    // to top, to `movedCards`. A stock source deals its top card whatever the
    // count. Returns true when the move leaves this pile empty or showing a card
    // that continues the moved run: the board then bars the reverse move.
    bool Move(Pile& target, int requestedCount, std::vector<std::uint8_t>& movedCards);

    Pile Clone() const { return *this; }

    // "T3 : TH " for column 3 holding the ten of hearts; "F0" for an empty foundation slot.
    std::string ToString() const;

    int ID() const { return m_ID; }
    PileType Type() const { return m_Type; }
    const std::vector<Card>& Cards() const { return m_Cards; }
    std::vector<Card>& MutableCards() { return m_Cards; }
    int SortedSize() const { return m_SortedSize; }

    bool operator==(const Pile&) const = default;

    friend constexpr auto RecordFields(std::type_identity<Pile>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"_ID", &Pile::m_ID}, json::Field{"_Type", &Pile::m_Type},
                          json::Field{"_Cards", &Pile::m_Cards},
                          json::Field{"_SortedSize", &Pile::m_SortedSize}};
    }

private:
    std::int32_t m_ID = 0;
    PileType m_Type = PileType::Undefined;
    std::vector<Card> m_Cards;
    std::int32_t m_SortedSize = 0;
};

}  // namespace quillory::lindrel
