#pragma once

#include "engine/core/Vector.h"

namespace quillory::lindrel::ui {

// Scales an interface authored at a reference resolution to the screen: one reference pixel
// becomes ScaleFactor() screen pixels. The factor blends between fitting the width
// (`matchWidthOrHeight` 0) and fitting the height (1) geometrically, so a blend of 0.5 on a
// screen twice as wide and equally tall as the reference scales by √2, not 1.5.
//
// With `fitWhole` the factor is instead the smaller of the two fits, so that the whole reference
// resolution lies on the screen whatever its shape: a layout authored for the reference never
// runs off a window of another shape, which only gains room along its longer side. Canvases use
// it (Canvas sets it); a scaler on its own blends.
//
// The reference resolution follows the screen's orientation: portrait (taller than wide, or
// square) uses `portraitReference`, landscape `landscapeReference`.
struct CanvasScaler {
    static constexpr engine::Vec2 PortraitReference{1080.0f, 1920.0f};
    static constexpr engine::Vec2 LandscapeReference{1920.0f, 1080.0f};

    engine::Vec2 portraitReference = PortraitReference;
    engine::Vec2 landscapeReference = LandscapeReference;
    float matchWidthOrHeight = 0.5f;
    bool fitWhole = false;

    // The reference for a screen of this pixel size.
    engine::Vec2 ReferenceFor(engine::Vec2 screen) const {
        return screen.x > screen.y ? landscapeReference : portraitReference;
    }
    // Screen pixels per reference pixel; 1 for an empty screen or reference.
    float ScaleFactor(engine::Vec2 screen) const;
};

}  // namespace quillory::lindrel::ui
