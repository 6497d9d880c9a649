#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/json/Record.h"
#include "game/Enums.h"

namespace quillory::lindrel {

// One physical card of the 104 in a deal. Plain data: the board owns the rules.
class Card {
public:
    static constexpr const char* Suits = "DHSC";
    static constexpr const char* SuitsSymbol[4] = {"\u2666", "\u2665", "\u2660", "\u2663"};
    static constexpr const char* Ranks = "A23456789TJQK";

    Card() = default;
    // `rank` counts from 1 (Ace) to 13 (King). The card starts Hidden, outside any pile.
    Card(int id, CardSuit suit, int rank);

    Card Clone() const { return *this; }

    void SetPile(PileType pileType, int pileID, int cardIndex) {
        m_PileType = pileType;
        m_PileID = pileID;
        m_Index = cardIndex;
    }
    void SetStatus(CardStatus status) { m_Status = status; }
    void SetIndex(int index) { m_Index = index; }

    // The building rule: this card may lie on `other` (one rank lower, any suit).
    bool IsBelow(const Card* other) const { return other && other->m_Rank == m_Rank + 1; }
    // One rank lower than `other` and of the same suit.
    bool IsPrev(const Card* other) const {
        return other && other->m_Rank == m_Rank + 1 && other->m_Suit == m_Suit;
    }

    // Rank character then suit character: "TH" for the ten of hearts, "AD" for the ace of diamonds.
    std::string ToString() const;

    CardSuit Suit() const { return m_Suit; }
    // Ace 0 ... King 12.
    CardRank Rank() const { return static_cast<CardRank>(m_Rank - 1); }
    // The stored rank the rules compare: Ace 1 ... King 13.
    int RankNumber() const { return m_Rank; }
    CardColor Color() const { return m_Color; }
    int ID() const { return m_ID; }
    CardStatus Status() const { return m_Status; }
    const std::string& Name() const { return m_Name; }
    // 1-based position in the pile (1 = bottom); 0 while the card is in transit.
    int Index() const { return m_Index; }
    int PileID() const { return m_PileID; }
    PileType GetPileType() const { return m_PileType; }

    bool operator==(const Card&) const = default;

    friend constexpr auto RecordFields(std::type_identity<Card>) {
        namespace json = engine::json;
        return std::tuple{
            json::Field{"_Suit", &Card::m_Suit},        json::Field{"_Rank", &Card::m_Rank},
            json::Field{"_Color", &Card::m_Color},      json::Field{"_ID", &Card::m_ID},
            json::Field{"_Status", &Card::m_Status},    json::Field{"_Name", &Card::m_Name},
            json::Field{"_Index", &Card::m_Index},      json::Field{"_PileID", &Card::m_PileID},
            json::Field{"_PileType", &Card::m_PileType}};
    }

private:
    CardSuit m_Suit = CardSuit::Diamonds;
    std::int32_t m_Rank = 0;
    CardColor m_Color = CardColor::Black;
    std::int32_t m_ID = 0;
    CardStatus m_Status = CardStatus::Hidden;
    std::string m_Name;
    std::int32_t m_Index = 0;
    std::int32_t m_PileID = 0;
    PileType m_PileType = PileType::Undefined;
};

}  // namespace quillory::lindrel
