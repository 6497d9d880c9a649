// Deck strings of the deal database: any text parses or is refused, and a deck that parses
// deals a board whose 104 cards are each in one place.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/GameBoard.h"
#include "game/deals/DeckString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view deck(reinterpret_cast<const char*>(data), size);
    std::vector<quillory::lindrel::Card> cards;
    if (!quillory::lindrel::deals::ParseDeck(deck, cards)) return 0;
    if (cards.size() != 104) __builtin_trap();
    quillory::lindrel::StandaloneBoard game;
    if (!game.Start(deck, quillory::lindrel::DealSuitType::Four)) __builtin_trap();
    int placed = 0;
    for (const auto& pile : game.board.Tableaus()) placed += pile.GetSize();
    for (const auto& pile : game.board.Stocks()) placed += pile.GetSize();
    if (placed != 104) __builtin_trap();
    return 0;
}
