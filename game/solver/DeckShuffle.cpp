/*
 * Builds reproducible shuffled decks: complete runs of the chosen suits are laid out in a fixed
 * order, permuted with draws from Below and written as text. The card order and the sequence of
 * draws together decide the deck, so changing either one changes what every existing seed
 * produces.
 */
#include "game/solver/DeckShuffle.h"

#include <utility>
#include <vector>

namespace quillory::lindrel::solver {

std::uint32_t SplitMix64::Below(std::uint32_t bound) {
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % bound);
    while (true) {
        // The upper half of Next gives 2^32 possible values. For bound 10 the limit is 4294967290,
        // so the top 6 values are drawn again.
        const std::uint64_t value = Next() >> 32;
        if (value < limit) return static_cast<std::uint32_t>(value % bound);
    }
}

int DealSuits(int suitCount, int suits[BoardDimensions::NumSuits]) {
    switch (suitCount) {
        case 1:
            suits[0] = 2;
            return 1;
        case 2:
            suits[0] = 2;
            suits[1] = 1;
            return 2;
        case BoardDimensions::NumSuits:
            for (int s = 0; s < BoardDimensions::NumSuits; ++s) suits[s] = s;
            return BoardDimensions::NumSuits;
        default:
            return 0;
    }
}

std::string ShuffledDeck(int suitCount, std::uint64_t seed) {
    int suits[BoardDimensions::NumSuits];
    const int count = DealSuits(suitCount, suits);
    // Returning here also keeps cards.size() - 1 below from wrapping around on an empty list.
    if (count == 0) return {};
    std::vector<std::pair<int, int>> cards;  // rank from 1, suit
    // Every suit of the deal as often as it takes to fill the eight runs.
    for (int copy = 0; copy < BoardDimensions::NumFoundations / count; ++copy) {
        for (int s = 0; s < count; ++s) {
            for (int rank = 1; rank <= BoardDimensions::NumCardPerSuit; ++rank)
                cards.emplace_back(rank, suits[s]);
        }
    }
    SplitMix64 random(seed);
    for (std::size_t i = cards.size() - 1; i > 0; --i) {
        // The range includes i itself, so a card may stay where it is; without that, some orders
        // could never come up.
        std::swap(cards[i], cards[random.Below(static_cast<std::uint32_t>(i + 1))]);
    }
    std::string deck;
    deck.reserve(cards.size() * 5);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) deck += '*';
        deck += std::to_string(cards[i].first);
        deck += '-';
        deck += std::to_string(cards[i].second);
    }
    return deck;
}

}  // namespace quillory::lindrel::solver
