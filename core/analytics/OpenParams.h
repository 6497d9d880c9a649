#pragma once

#include <cstdint>
#include <string>

namespace quillory::lindrel {

// What a notification or a link asks the game to open; the store acts on each kind.
struct IOpenParams {
    virtual ~IOpenParams() = default;
};

// Open the daily challenge screen.
struct DailyParams : IOpenParams {};
// Open the goals screen.
struct MissionParams : IOpenParams {};
// Offer coins (or, when Coins is 0, wands).
struct OfferParams : IOpenParams {
    std::int32_t Coins = 0;
    std::int32_t Wands = 0;
};
// Offer a theme; an empty id lets the store choose one.
struct ThemeParams : IOpenParams {
    std::string ThemeID;
};
struct PlayLevelParams : IOpenParams {
    std::int32_t Difficulty = 0;
};
struct ChallengeParams : IOpenParams {
    std::int32_t Coins = 0;
    std::int32_t Difficulty = 0;
};

}  // namespace quillory::lindrel
