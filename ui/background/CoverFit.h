#pragma once

#include "engine/core/Vector.h"

namespace quillory::lindrel {

// The size at which an image of `imageWidth` x `imageHeight` pixels covers an area of `area`
// (any units) without distortion: scaled by the larger of the two side ratios, centred, so the
// overflowing side is cut evenly on both ends. An image or area without size gives the area.
constexpr engine::Vec2 CoverFit(int imageWidth, int imageHeight, engine::Vec2 area) {
    if (imageWidth <= 0 || imageHeight <= 0 || area.x <= 0.0f || area.y <= 0.0f) return area;
    const float sx = area.x / static_cast<float>(imageWidth);
    const float sy = area.y / static_cast<float>(imageHeight);
    const float s = sx > sy ? sx : sy;
    return {static_cast<float>(imageWidth) * s, static_cast<float>(imageHeight) * s};
}

}  // namespace quillory::lindrel
