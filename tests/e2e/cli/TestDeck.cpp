/*
 * Builds card arrangements for tests in two forms: a deal order written as a deck string, and a
 * board position written as JSON. A layout pins chosen cards to slots 0 to 103, and the deck
 * string fills the open slots with whatever the pinned cards leave over. Board positions work the
 * same way, with a helper that returns the cards their piles do not hold yet. Both rest on one
 * count of copies per suit and rank, so asking for a card too many throws std::logic_error.
 */
#include "tests/e2e/cli/TestDeck.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace quillory::lindrel::testing {
namespace {

// Multiset of the cards a two-deck game of these suits holds.
std::map<std::pair<int, int>, int> FullDeckCounts(const std::vector<int>& suits) {
    std::map<std::pair<int, int>, int> counts;
    // Expects one, two or four distinct suits, giving 8, 4 or 2 copies of each card and 104 in
    // total.
    const int copies = 8 / static_cast<int>(suits.size());
    for (int suit : suits)
        for (int rank = 1; rank <= 13; ++rank) counts[{suit, rank}] = copies;
    return counts;
}

void TakeCard(std::map<std::pair<int, int>, int>& counts, TestCard card) {
    // Looking up with find keeps a suit outside the deck from being inserted, so it fails just
    // like an exhausted card.
    auto it = counts.find({card.suit, card.rank});
    if (it == counts.end() || it->second == 0)
        throw std::logic_error("test deck uses more copies of " + CardText(card) +
                               " than the decks hold");
    --it->second;
}

}  // namespace

DeckLayout::DeckLayout(std::vector<int> suits) : m_Suits(std::move(suits)) {}

void DeckLayout::Place(int slot, TestCard card) {
    if (slot < 0 || slot >= 104) throw std::logic_error("test deck place outside the deal");
    m_Slots[static_cast<std::size_t>(slot)] = card;
}

DeckLayout& DeckLayout::Column(int column, int row, TestCard card) {
    // Without this check, row 5 of column 4 would give slot 54, the first card of packet 0.
    if (row >= ColumnSize(column)) throw std::logic_error("row beyond the column's opening size");
    Place(row * 10 + column, card);
    return *this;
}

DeckLayout& DeckLayout::Top(int column, TestCard card) {
    return Column(column, ColumnSize(column) - 1, card);
}

DeckLayout& DeckLayout::Packet(int packet, int position, TestCard card) {
    // The columns take slots 0 to 53, so packet 4, position 9 lands on 103, the last slot.
    Place(54 + packet * 10 + position, card);
    return *this;
}

std::string DeckLayout::Deck() const {
    auto counts = FullDeckCounts(m_Suits);
    // Pinned cards must leave the counts before the filler is gathered, or they would be dealt
    // twice.
    for (const auto& slot : m_Slots)
        if (slot) TakeCard(counts, *slot);
    std::vector<TestCard> rest;
    // Map keys are suit then rank, so open slots fill by suit, aces first, and the result is the
    // same on every run.
    for (auto& [key, count] : counts)
        for (int i = 0; i < count; ++i) rest.push_back({key.second, key.first});
    std::size_t next = 0;
    std::array<TestCard, 104> slots;
    for (std::size_t s = 0; s < 104; ++s) slots[s] = m_Slots[s] ? *m_Slots[s] : rest.at(next++);
    std::string deck;
    for (int k = 0; k < 104; ++k) {
        // Slots are written back to front: slot 103 opens the string and slot 0 ends it.
        const TestCard& c = slots[static_cast<std::size_t>(103 - k)];
        if (k) deck += '*';
        deck += std::to_string(c.rank) + "-" + std::to_string(c.suit);
    }
    return deck;
}

DeckLayout WandLayout() {
    DeckLayout layout;
    // Each inner list runs from row 0 to the top card. Ranks 8 to 13 use up all eight copies,
    // which needs a one-suit deck, so the packets get only ranks 1 to 7.
    const std::vector<std::vector<int>> columns = {
        {13, 13, 13, 13, 13, 5}, {13, 13, 13, 12, 12, 12}, {12, 12, 12, 12, 12, 10},
        {11, 11, 11, 11, 11, 9}, {11, 11, 11, 10, 10},     {10, 10, 10, 10, 10},
        {9, 9, 9, 9, 9},         {4, 9, 9, 8, 8},          {8, 8, 8, 8, 8},
        {8, 7, 7, 7, 7}};
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::size_t r = 0; r < columns[c].size(); ++r)
            layout.Column(static_cast<int>(c), static_cast<int>(r), {columns[c][r], kSpades});
    return layout;
}

std::string CardText(TestCard card) {
    static const char* ranks = "A23456789TJQK";
    static const char* suits = "DHSC";
    return std::string{ranks[card.rank - 1], suits[card.suit]};
}

std::string BoardPosition::Json() const {
    nlohmann::ordered_json piles = nlohmann::ordered_json::array();
    // Card ids run on across piles, so changing the order of the addPile loops below renumbers the
    // cards.
    int nextId = 0;
    auto addPile = [&](int type, int id, const std::vector<PositionCard>& cards) {
        nlohmann::ordered_json pile;
        pile["_ID"] = id;
        pile["_Type"] = type;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        int index = 1;
        for (const auto& pc : cards) {
            nlohmann::ordered_json c;
            c["_Suit"] = pc.card.suit;
            c["_Rank"] = pc.card.rank;
            c["_Color"] = pc.card.suit <= kHearts ? 1 : 0;
            c["_ID"] = nextId++;
            c["_Status"] = pc.status;
            c["_Name"] = "";
            c["_Index"] = index++;
            c["_PileID"] = id;
            c["_PileType"] = type;
            list.push_back(c);
        }
        pile["_Cards"] = list;
        // Same-suit descending face-up run on top, as the board counts it.
        int sorted = static_cast<int>(cards.size()) > 0 ? 1 : 0;
        // Walks down from the last card and stops at the first break. For 9, 8, 7 of one suit with
        // the 9 at status 0, the result is 2.
        for (int i = static_cast<int>(cards.size()) - 2; i >= 0; --i) {
            const auto& below = cards[static_cast<std::size_t>(i)];
            const auto& above = cards[static_cast<std::size_t>(i) + 1];
            if (below.card.rank != above.card.rank + 1 || below.card.suit != above.card.suit ||
                below.status == 0)
                break;
            ++sorted;
        }
        pile["_SortedSize"] = sorted;
        piles.push_back(pile);
    };
    for (int f = 0; f < 8; ++f) addPile(1, f, foundations[static_cast<std::size_t>(f)]);
    for (int s = 0; s < 5; ++s) addPile(3, s, packets[static_cast<std::size_t>(s)]);
    for (int t = 0; t < 10; ++t) addPile(2, t, columns[static_cast<std::size_t>(t)]);

    nlohmann::ordered_json state;
    state["_Piles"] = piles;
    // The move is packed one byte per field, lowest first: 0x02050301 gives Type 1, From 3, To 5,
    // Size 2.
    state["_LastMove"] = {{"Type", lastMove & 0xff},
                          {"From", (lastMove >> 8) & 0xff},
                          {"To", (lastMove >> 16) & 0xff},
                          {"Size", (lastMove >> 24) & 0xff}};
    state["_Score"] = score;
    state["_ID"] = "abcdef";
    return state.dump();
}

std::vector<PositionCard> FoundationRun(int suit) {
    std::vector<PositionCard> run;
    // The king goes in first, leaving the ace as the last, topmost card.
    for (int rank = 13; rank >= 1; --rank) run.push_back({{rank, suit}, 2});
    return run;
}

std::vector<PositionCard> RemainingCards(const BoardPosition& position, std::vector<int> suits,
                                         int status) {
    // The suits must match those used in the position, since a card of another suit makes TakeCard
    // throw. With one suit and a single complete foundation run, 91 cards remain.
    auto counts = FullDeckCounts(suits);
    auto takeAll = [&](const auto& piles) {
        for (const auto& pile : piles)
            for (const auto& pc : pile) TakeCard(counts, pc.card);
    };
    takeAll(position.columns);
    takeAll(position.packets);
    takeAll(position.foundations);
    std::vector<PositionCard> rest;
    for (auto& [key, count] : counts)
        for (int i = 0; i < count; ++i) rest.push_back({{key.second, key.first}, status});
    return rest;
}

}  // namespace quillory::lindrel::testing
