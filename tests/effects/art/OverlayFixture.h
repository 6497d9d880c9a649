#pragma once

#include <memory>

#include "effects/mascot/KingMascot.h"
#include "effects/mascot/MascotDrawer.h"
#include "effects/win/WinAnimationDrawer.h"
#include "effects/win/WinAnimationRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"

namespace quillory::lindrel::testing {

inline constexpr double kFrame = 1.0 / 60.0;

// A mascot under a host object, as screens hold it, with a drawer attached.
struct MascotScene {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    engine::SceneObject& host = engine.CreateObject("Host");
    engine::SceneObject& object = engine.CreateChild("KingMascot", host);
    engine::SceneObject& root = engine.CreateChild("Root", object);
    KingMascot* mascot = nullptr;
    MascotDrawer drawer;

    MascotScene();
    // Shows `anim` and runs its clip on to `seconds` (the show takes one frame first).
    void Play(EKingMascotAnim anim, double seconds, int baseLayer = 0);
};

// The win overlay with its drawer attached, moved by hand into the states the drawer reads:
// no store, device or player record is needed to look at it.
struct OverlayScene {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    WinAnimationRenderer* renderer = nullptr;
    WinAnimationDrawer drawer;

    OverlayScene();
    WinAnimationSet& Set(bool portrait) {
        return portrait ? renderer->Portrait() : renderer->Landscape();
    }
    // Shows one layout as Show does (root, mascot in victory, hide button, intro then idle),
    // with the texts and bar as the experience task leaves them, and runs on `seconds`.
    void ShowLayout(bool portrait, float progress, double seconds);
    void Run(double seconds) { driver.RunFor(seconds, kFrame); }
};

}  // namespace quillory::lindrel::testing
