#pragma once

#include <cstdint>
#include <string>

namespace quillory::lindrel::cli {

// FALLBACK until the deal database ships with the game: a shuffled two-deck
// deck string of the given suit count (1: spades; 2: spades and hearts; 4: all),
// in the deck-string form "rank-suit*rank-suit*...". The same seed always gives
// the same deck, so a game can be replayed from the seed the CLI prints.
std::string ShuffledDeck(int suitCount, std::uint32_t seed);

}  // namespace quillory::lindrel::cli
