#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/Vector.h"

namespace quillory::lindrel::art {

// The mascot's parts, in the order of kMascotParts.
enum class MascotPartId : int {
    Shadow = 0,
    Body,
    ArmBack,
    Head,
    Eyes,
    Beard,
    Crown,
    ArmFront,
    Sceptre,
};
inline constexpr std::size_t kMascotPartCount = 9;

// One drawn part of the mascot, as the art generator draws it and the drawer places it.
//
// Rig units: the mascot stands about kMascotHeight units tall with its feet at the origin,
// y growing upwards. Each part is an image of `size` units (drawn at kMascotArtScale pixels per
// unit) hung on its `pivot`, a fraction of the image from its top-left corner. `offset` puts the
// pivot relative to the parent's pivot while both are at rest; a part without parent is placed
// from the feet. Parts turn and scale about their pivots, and children follow their parents.
struct MascotPart {
    std::string_view name;
    engine::Vec2 size;
    engine::Vec2 pivot;
    int parent;  // index in kMascotParts, or -1
    engine::Vec2 offset;
    int sortingOrder;
};

// Units from the feet to the top of the crown at rest.
inline constexpr float kMascotHeight = 362.0f;
// Image pixels per rig unit: the parts are drawn at twice the size they usually show at, so a
// large overlay stays sharp.
inline constexpr float kMascotArtScale = 2.0f;
// Where the arms' hands sit below their shoulders (the arm's pivot), in units.
inline constexpr float kMascotHandDrop = 92.0f;

// Parents come before their children, so one walk in this order places every part.
inline constexpr std::array<MascotPart, kMascotPartCount> kMascotParts{{
    {"Shadow", {190.0f, 36.0f}, {0.5f, 0.5f}, -1, {0.0f, 0.0f}, 0},
    {"Body", {210.0f, 184.0f}, {0.5f, 1.0f}, -1, {0.0f, 0.0f}, 2},
    {"ArmBack", {62.0f, 128.0f}, {0.5f, 0.14f}, 1, {-80.0f, 138.0f}, 3},
    {"Head", {160.0f, 150.0f}, {0.5f, 0.92f}, 1, {0.0f, 160.0f}, 4},
    {"Eyes", {84.0f, 36.0f}, {0.5f, 0.5f}, 3, {0.0f, 82.0f}, 6},
    {"Beard", {150.0f, 140.0f}, {0.5f, 0.25f}, 3, {0.0f, 45.0f}, 5},
    {"Crown", {124.0f, 92.0f}, {0.5f, 0.9f}, 3, {0.0f, 122.0f}, 7},
    {"ArmFront", {62.0f, 128.0f}, {0.5f, 0.14f}, 1, {80.0f, 138.0f}, 8},
    {"Sceptre", {44.0f, 170.0f}, {0.5f, 0.72f}, 7, {0.0f, -kMascotHandDrop}, 7},
}};

constexpr const MascotPart& Part(MascotPartId id) {
    return kMascotParts[static_cast<std::size_t>(id)];
}

// The asset name of a part's image in the "mascot" bundle: "king/<Name>.png".
std::string MascotPartAsset(std::string_view partName);

// Name of the parts table asset in the "mascot" bundle (JSON: name, pivot, size, parent, offset,
// sortingOrder per part).
inline constexpr std::string_view kMascotPartsAsset = "MascotParts";

// The celebration's own images in the "mascot" bundle: a card face and back for when no theme
// art can be read, a star and a confetti piece for the sparkles, and a soft glow.
inline constexpr std::string_view kFanCardFaceAsset = "celebration/card_face.png";
inline constexpr std::string_view kFanCardBackAsset = "celebration/card_back.png";
inline constexpr std::string_view kStarAsset = "celebration/star.png";
inline constexpr std::string_view kConfettiAsset = "celebration/confetti.png";
inline constexpr std::string_view kGlowAsset = "celebration/glow.png";

// The parts table as the "MascotParts" asset holds it.
std::string MascotPartsJson();

}  // namespace quillory::lindrel::art
