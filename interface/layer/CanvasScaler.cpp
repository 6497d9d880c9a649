/*
 * Turns a screen size into one scale factor, either the smaller of the width and height fits or a
 * blend of the two.
 */
#include "interface/layer/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace quillory::lindrel::ui {

float CanvasScaler::ScaleFactor(engine::Vec2 screen) const {
    const engine::Vec2 reference = ReferenceFor(screen);
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) {
        return 1.0f;
    }
    if (fitWhole) return std::min(screen.x / reference.x, screen.y / reference.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Ratios of 4 and 1 have logarithms 2 and 0; a match of 0.5 gives 1, so the factor is 2.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace quillory::lindrel::ui
