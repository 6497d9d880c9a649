#include "app/cli/FallbackDeck.h"

#include <algorithm>
#include <random>
#include <vector>

#include "game/BoardDimensions.h"

namespace quillory::lindrel::cli {

std::string ShuffledDeck(int suitCount, std::uint32_t seed) {
    // Suit numbers as stored: 0 diamonds, 1 hearts, 2 spades, 3 clubs.
    std::vector<int> suits;
    if (suitCount == 1)
        suits = {2};
    else if (suitCount == 2)
        suits = {2, 1};
    else
        suits = {0, 1, 2, 3};
    // Each suit as often as it takes to fill the eight runs.
    const int copies = BoardDimensions::NumFoundations / static_cast<int>(suits.size());

    std::vector<std::pair<int, int>> cards;  // rank, suit
    for (int suit : suits)
        for (int c = 0; c < copies; ++c)
            for (int rank = 1; rank <= BoardDimensions::NumCardPerSuit; ++rank)
                cards.emplace_back(rank, suit);

    // std::shuffle's use of the engine is not fixed by the standard; a
    // Fisher-Yates walk over the raw engine output keeps a seed's deck the same
    // across standard libraries.
    std::mt19937 engine(seed);
    for (std::size_t i = cards.size() - 1; i > 0; --i) {
        std::size_t j = engine() % (i + 1);
        std::swap(cards[i], cards[j]);
    }

    std::string deck;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i) deck += '*';
        deck += std::to_string(cards[i].first) + "-" + std::to_string(cards[i].second);
    }
    return deck;
}

}  // namespace quillory::lindrel::cli
