#pragma once

// The three kinds of theme record. Each is a JSON asset of the "themes" bundle named by its theme
// id ("ft_6", "bc_25", "bg_1"); the images it names are PNG assets of the same bundle.

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/json/Record.h"
#include "essentials/collections/UDictionary.h"
#include "game/Enums.h"

namespace quillory::lindrel {

// The 52 card faces of a front theme.
struct FrontCardTheme {
    // Face image asset names under the key rank × 4 + suit, rank counted from 0 (Ace) to 12
    // (King), suit as `CardSuit`.
    brackenkit::essentials::UDictionary<int, std::string> Cards;

    static constexpr int CardKey(CardSuit suit, int rank0) {
        return rank0 * 4 + static_cast<int>(suit);
    }
    // The face for the card, or none when the theme has no face under its key.
    std::optional<std::string> GetCardSprite(CardSuit suit, int rank0) const;

    friend constexpr auto RecordFields(std::type_identity<FrontCardTheme>) {
        return std::tuple{engine::json::Field{"Cards", &FrontCardTheme::Cards}};
    }
};

// The one image every face-down card shows.
struct BackCardTheme {
    std::string Back;

    friend constexpr auto RecordFields(std::type_identity<BackCardTheme>) {
        return std::tuple{engine::json::Field{"Back", &BackCardTheme::Back}};
    }
};

// A table background, one image per orientation.
struct BGTheme {
    std::string Portrait;
    std::string Landscape;

    const std::string& GetTheme(bool portrait) const { return portrait ? Portrait : Landscape; }

    friend constexpr auto RecordFields(std::type_identity<BGTheme>) {
        return std::tuple{engine::json::Field{"Portrait", &BGTheme::Portrait},
                          engine::json::Field{"Landscape", &BGTheme::Landscape}};
    }
};

}  // namespace quillory::lindrel
