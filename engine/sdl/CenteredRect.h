#pragma once

#include "engine/core/Vector.h"

namespace quillory::engine {

// An axis-aligned rectangle given by its centre and its full size (width, height), in the
// units of the space it lives in (world units for the board, with y growing upwards).
struct CenteredRect {
    Vec2 center{};
    Vec2 size{};

    constexpr float Left() const { return center.x - size.x * 0.5f; }
    constexpr float Right() const { return center.x + size.x * 0.5f; }
    constexpr float Bottom() const { return center.y - size.y * 0.5f; }
    constexpr float Top() const { return center.y + size.y * 0.5f; }

    // Points on the edge count as inside, so two targets that share an edge both claim it and
    // the drawing order decides.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= Left() && p.x <= Right() && p.y >= Bottom() && p.y <= Top();
    }
    friend constexpr bool operator==(const CenteredRect&, const CenteredRect&) = default;
};

}  // namespace quillory::engine
