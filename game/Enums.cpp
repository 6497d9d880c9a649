/*
 * Turns the game's enum values into their names as text. Each overload returns a string literal,
 * so callers neither free the result nor worry about its lifetime.
 */
#include "game/Enums.h"

namespace quillory::lindrel {

const char* ToString(MoveType type) {
    // No default case, so a compiler that checks switches over enums can report an enumerator
    // added without a name here.
    switch (type) {
        case MoveType::None:
            return "None";
        case MoveType::TableauToFoundation:
            return "TableauToFoundation";
        case MoveType::TableauToTableau:
            return "TableauToTableau";
        case MoveType::StockToTableau:
            return "StockToTableau";
    }
    return "Unknown";
}

const char* ToString(PileType type) {
    switch (type) {
        case PileType::Undefined:
            return "Undefined";
        case PileType::Foundation:
            return "Foundation";
        case PileType::Tableau:
            return "Tableau";
        case PileType::Stock:
            return "Stock";
    }
    // Differs from "Undefined", which is a real enumerator and the pile type of a new card.
    // "Unknown" means the number matches no enumerator, as a cast from an integer can produce.
    return "Unknown";
}

const char* ToString(DealSuitType type) {
    switch (type) {
        case DealSuitType::One:
            return "One";
        case DealSuitType::Two:
            return "Two";
        case DealSuitType::Four:
            return "Four";
    }
    // Only one, two and four suits have names; any other value ends here.
    return "Unknown";
}

const char* ToString(DealType type) {
    switch (type) {
        case DealType::Normal:
            return "Normal";
        case DealType::Daily:
            return "Daily";
    }
    return "Unknown";
}

const char* ToString(GameBoardState state) {
    switch (state) {
        case GameBoardState::None:
            return "None";
        case GameBoardState::Dealing:
            return "Dealing";
        case GameBoardState::Playing:
            return "Playing";
        case GameBoardState::MagicWand:
            return "MagicWand";
        case GameBoardState::Filling:
            return "Filling";
        case GameBoardState::Completed:
            return "Completed";
    }
    // "None" is a named state, so it never stands for an unrecognised value.
    return "Unknown";
}

const char* ToString(GameProgressState progress) {
    switch (progress) {
        case GameProgressState::None:
            return "None";
        case GameProgressState::Playing:
            return "Playing";
        case GameProgressState::Solved:
            return "Solved";
        case GameProgressState::Failed:
            return "Failed";
    }
    return "Unknown";
}

}  // namespace quillory::lindrel
