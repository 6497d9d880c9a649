#pragma once

#include <vector>

#include "engine/sdl/PixelRect.h"

namespace quillory::engine {

// Where a desktop window stands, in window points of the desktop: its normal (neither maximised
// nor full-screen) rectangle, which it returns to from either state, and whether it is in one.
struct WindowPlacement {
    PixelRect normal;
    bool maximized = false;
    bool fullScreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The share of a display's usable area (its bounds less the desktop's panels) a new window
// takes.
inline constexpr float NewWindowShare = 0.8f;

// The size of a new window of the wanted shape on a display whose usable area is `usable`:
// 80 % of it across and down when that has the shape, else the 16:9 (or 9:16) window as large
// as 80 % of the area allows. An empty area gives an empty size (the caller's own default).
inline PixelRect NewWindowSize(PixelRect usable, bool landscape) {
    if (usable.Empty()) return {};
    const int width = static_cast<int>(static_cast<float>(usable.width) * NewWindowShare);
    const int height = static_cast<int>(static_cast<float>(usable.height) * NewWindowShare);
    const bool areaIsLandscape = width > height;
    if (areaIsLandscape == landscape) return {0, 0, width, height};
    // The other shape: the longer side is the area's shorter one.
    if (landscape) return {0, 0, width, width * 9 / 16};
    return {0, 0, height * 9 / 16, height};
}

// Whether a window at `rect` can be reached on one of the `displays` (their usable areas): it
// shares at least a 64 x 64 point square with one of them, so its title bar can be grabbed. A
// window restored onto a display that is gone would otherwise open out of sight.
inline bool ReachableOn(const PixelRect& rect, const std::vector<PixelRect>& displays) {
    constexpr int Grip = 64;
    for (const PixelRect& d : displays) {
        const int x0 = rect.x > d.x ? rect.x : d.x;
        const int y0 = rect.y > d.y ? rect.y : d.y;
        const int x1 = rect.Right() < d.Right() ? rect.Right() : d.Right();
        const int y1 = rect.Bottom() < d.Bottom() ? rect.Bottom() : d.Bottom();
        if (x1 - x0 >= Grip && y1 - y0 >= Grip) return true;
    }
    return false;
}

}  // namespace quillory::engine
