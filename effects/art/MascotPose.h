#pragma once

#include <array>

#include "effects/art/MascotRig.h"
#include "engine/core/Vector.h"

namespace quillory::lindrel::art {

// How far a part is moved away from its rest place: an extra offset (rig units, in the parent's
// frame), a turn about its pivot (degrees, counter-clockwise as seen) and a scale.
struct PartPose {
    engine::Vec2 offset{};
    float rotation = 0.0f;
    engine::Vec2 scale{1.0f, 1.0f};
};

// One pose of the whole mascot, part by part in the order of kMascotParts.
struct MascotPose {
    std::array<PartPose, kMascotPartCount> parts{};
    PartPose& operator[](MascotPartId id) { return parts[static_cast<std::size_t>(id)]; }
    const PartPose& operator[](MascotPartId id) const {
        return parts[static_cast<std::size_t>(id)];
    }
};

// Standing still: arms a little away from the body, sceptre upright in the front hand.
MascotPose RestPose();

// The four animations as functions of the clip's time in seconds. The splash (1.5 s, played
// once) jumps in from below, waves and ends in the rest pose; the others loop over 2 s and give
// the same pose at 0 and at 2 s: Message nods twice and points with the sceptre; Victory jumps
// twice with both arms up and the crown bouncing; Idle breathes and blinks once.
MascotPose SplashPose(float seconds);
MascotPose MessagePose(float seconds);
MascotPose VictoryPose(float seconds);
MascotPose IdlePose(float seconds);

// Where a part lands: the centre of its image, its drawn size and its turn (degrees,
// counter-clockwise), in the space the mascot is placed in (y up).
struct PlacedPart {
    engine::Vec2 center{};
    engine::Vec2 size{};
    float rotation = 0.0f;
    // The pivot's place, where children hang.
    engine::Vec2 pivot{};
};

// Places every part of `pose` for a mascot whose feet stand at `feet`, at `unitsToSpace` of the
// target space per rig unit. Scales multiply down the chain; a turned parent's scale is applied
// along the child's own axes, which is exact for the even scales the clips use and close enough
// for their slight squashes.
std::array<PlacedPart, kMascotPartCount> PlaceMascot(const MascotPose& pose, engine::Vec2 feet,
                                                     float unitsToSpace);

}  // namespace quillory::lindrel::art
