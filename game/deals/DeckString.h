#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/BoardDimensions.h"
#include "game/Card.h"

namespace quillory::lindrel::deals {

inline constexpr int DeckCardCount = BoardDimensions::NumCardsLindrel;

// Parses a deck string: tokens separated by "*", each "rank-suit" or
// "unused-rank-suit" (rank 1 to 13, suit 0 to 3); only the last 104 tokens are
// used and token k becomes the card with id k (Hidden). Returns false, with
// the reason in `error`, for fewer than 104 tokens or a field that is not a
// rank or suit.
bool ParseDeck(std::string_view deck, std::vector<Card>& cards, std::string* error = nullptr);

// The deck string of `cards` in id order, in the two-field form.
std::string FormatDeck(const std::vector<Card>& cardsById);

}  // namespace quillory::lindrel::deals
