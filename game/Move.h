#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/json/Record.h"
#include "game/Enums.h"

namespace quillory::lindrel {

// One move as four bytes. Passed around in its packed 32-bit form: Type in
// bits 0-7, From in 8-15, To in 16-23, Size in 24-31 (the four bytes read
// little-endian). A stock deal has From and To 0.
struct Move {
    MoveType Type = MoveType::None;
    std::uint8_t From = 0;
    std::uint8_t To = 0;
    std::uint8_t Size = 0;

    constexpr Move() = default;
    constexpr Move(MoveType type, int from, int to, int size)
        : Type(type),
          From(static_cast<std::uint8_t>(from)),
          To(static_cast<std::uint8_t>(to)),
          Size(static_cast<std::uint8_t>(size)) {}
    // Unpacks the packed form; implicit so that a packed value can be passed where a move is asked
    // for.
    constexpr Move(std::uint32_t packed)
        : Type(static_cast<MoveType>(packed & 0xFFu)),
          From(static_cast<std::uint8_t>((packed >> 8) & 0xFFu)),
          To(static_cast<std::uint8_t>((packed >> 16) & 0xFFu)),
          Size(static_cast<std::uint8_t>((packed >> 24) & 0xFFu)) {}

    constexpr std::uint32_t Packed() const {
        return static_cast<std::uint32_t>(Type) | (std::uint32_t{From} << 8) |
               (std::uint32_t{To} << 16) | (std::uint32_t{Size} << 24);
    }

    static constexpr std::uint32_t Get(MoveType type, int from, int to, int size) {
        return Move(type, from, to, size).Packed();
    }
    // Type None, To 0.
    static constexpr std::uint32_t Get(int from, int size) {
        return Get(MoveType::None, from, 0, size);
    }
    // From and To 0.
    static constexpr std::uint32_t Get(MoveType type, int size) { return Get(type, 0, 0, size); }

    PileType GetFromPile() const;
    PileType GetToPile() const;
    // "Move -> TableauToTableau From: 2 To: 7 Size: 4".
    std::string ToString() const;

    constexpr bool operator==(const Move&) const = default;

    friend constexpr auto RecordFields(std::type_identity<Move>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"Type", &Move::Type}, json::Field{"From", &Move::From},
                          json::Field{"To", &Move::To}, json::Field{"Size", &Move::Size}};
    }
};

}  // namespace quillory::lindrel
