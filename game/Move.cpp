/*
 * Derives the pile types at both ends of a move from its type alone, without looking at From or
 * To, and renders a move as text.
 */
#include "game/Move.h"

#include <string>

namespace quillory::lindrel {

PileType Move::GetFromPile() const {
    switch (Type) {
        case MoveType::TableauToFoundation:
        case MoveType::TableauToTableau:
            return PileType::Tableau;
        case MoveType::StockToTableau:
            return PileType::Stock;
        // A move of type None also lands here, so callers must expect Undefined.
        default:
            return PileType::Undefined;
    }
}

PileType Move::GetToPile() const {
    switch (Type) {
        case MoveType::TableauToFoundation:
            return PileType::Foundation;
        case MoveType::TableauToTableau:
        case MoveType::StockToTableau:
            return PileType::Tableau;
        default:
            return PileType::Undefined;
    }
}

std::string Move::ToString() const {
    // The qualified call reaches the free function that this member's name would hide. The byte
    // fields widen to int in to_string, so they print as numbers.
    return std::string("Move -> ") + lindrel::ToString(Type) + " From: " + std::to_string(From) +
           " To: " + std::to_string(To) + " Size: " + std::to_string(Size);
}

}  // namespace quillory::lindrel
