#pragma once

#include <memory>

#include "effects/art/MascotPose.h"
#include "engine/core/Vector.h"
#include "engine/sdl/DrawList.h"

namespace brackenkit::essentials {
class BundleTextures;
}

namespace quillory::lindrel {

class KingMascot;

// Draws a KingMascot from the "mascot" bundle's parts, posed by the mascot's clips.
//
// Attach gives the mascot's four clips (same names and lengths) sample functions that write the
// pose this drawer reads, and gives the mascot the rig's parts as its sprites; the clip player
// then poses the king as it plays. The pose lives in state shared with those functions, so the
// mascot may outlive the drawer.
class MascotDrawer {
public:
    MascotDrawer();

    // Call before the mascot's first Show (its sprites are replaced by the rig's parts).
    void Attach(KingMascot& mascot);

    // The pose the clips last sampled; the rest pose before any.
    const art::MascotPose& Pose() const { return *m_Pose; }

    // The mascot, when it is visible, standing with its feet at `feet` and `height` tall from
    // the feet to the top of its crown at rest, in the list's space (y up; pixels for a
    // pixel-space layer). Each part goes at `baseOrder` plus its sprite's sorting order, so a
    // Show's raise lifts the whole figure. Textures come from `textures`, by default the shared
    // cache; without one (headless) the sprites have no texture and draw nothing.
    void Draw(const KingMascot& mascot, engine::DrawList& list, engine::Vec2 feet, float height,
              int baseOrder = 0, brackenkit::essentials::BundleTextures* textures = nullptr) const;

    // The same for a pose of the caller's, ignoring visibility: a mascot drawn outside a scene.
    static void DrawPose(const art::MascotPose& pose, engine::DrawList& list, engine::Vec2 feet,
                         float height, int baseOrder,
                         brackenkit::essentials::BundleTextures* textures,
                         const KingMascot* ordersFrom = nullptr, float alpha = 1.0f);

private:
    std::shared_ptr<art::MascotPose> m_Pose;
};

}  // namespace quillory::lindrel
