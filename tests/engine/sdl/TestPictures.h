#pragma once

// Pictures for the renderer's exactness tests: each makes a wrong pixel show.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/sdl/RgbaImage.h"

namespace quillory::engine::pictures {

// A striped backdrop, so that a blend that lost or doubled a pixel shows.
inline RgbaImage Stripes(int w, int h) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(x, y,
                      {static_cast<std::uint8_t>((x * 37) % 256),
                       static_cast<std::uint8_t>((y * 53) % 256),
                       static_cast<std::uint8_t>(((x + y) * 11) % 256), 255});
    return image;
}

// A card face: opaque but for rounded, anti-aliased corners, shaded down its height; with an
// `outline` below 255, its outermost pixels all round are that translucent, so that no row or
// column of it is opaque from edge to edge.
inline RgbaImage Card(int w, int h, float radius, std::uint8_t outline = 255) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float cx = std::clamp(x + 0.5f, radius, w - radius);
            const float cy = std::clamp(y + 0.5f, radius, h - radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            auto alpha = static_cast<std::uint8_t>(std::lround(cover * 255));
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) alpha = std::min(alpha, outline);
            image.Set(x, y,
                      {static_cast<std::uint8_t>(250 - y), static_cast<std::uint8_t>(200 + x / 2),
                       static_cast<std::uint8_t>(x * 3), alpha});
        }
    return image;
}

// A soft shadow: translucent all over.
inline RgbaImage Shadow(int w, int h) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(x, y, {0, 0, 0, static_cast<std::uint8_t>(40 + (x + y) % 60)});
    return image;
}

}  // namespace quillory::engine::pictures
