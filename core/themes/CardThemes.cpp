/*
 * Finds a card's face name by its combined key and returns it as a copy.
 */
#include "core/themes/CardThemes.h"

namespace quillory::lindrel {

std::optional<std::string> FrontCardTheme::GetCardSprite(CardSuit suit, int rank0) const {
    if (const std::string* face = Cards.Find(CardKey(suit, rank0))) return *face;
    return std::nullopt;
}

}  // namespace quillory::lindrel
