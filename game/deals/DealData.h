#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/json/Record.h"

namespace quillory::lindrel::deals {

// One stored deal: its id, its deck string and the difficulty it is filed under.
struct DealData {
    std::int32_t DeckID = 0;
    std::string Deck;
    std::int32_t Difficulty = 0;

    DealData() = default;
    DealData(int id, std::string deck, int difficulty)
        : DeckID(id), Deck(std::move(deck)), Difficulty(difficulty) {}

    bool operator==(const DealData&) const = default;

    friend constexpr auto RecordFields(std::type_identity<DealData>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"DeckID", &DealData::DeckID},
                          json::Field{"Deck", &DealData::Deck},
                          json::Field{"Difficulty", &DealData::Difficulty}};
    }
};

}  // namespace quillory::lindrel::deals
