/*
 * Keeps an image as one flat byte vector that At and Set index by the same formula, so width,
 * height and the vector's length must change together.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace quillory::engine {

// One pixel of an `RgbaImage`.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend constexpr bool operator==(Pixel, Pixel) = default;
};

// An image in memory: 8-bit RGBA, rows from the top, no padding between rows.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbaImage() = default;
    // The cast makes the size product std::size_t arithmetic, not int.
    RgbaImage(int w, int h, Pixel fill = {})
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = fill.r, pixels[i + 1] = fill.g, pixels[i + 2] = fill.b,
            pixels[i + 3] = fill.a;
        }
    }

    // Goes by the dimensions alone: 0 x 5 is empty.
    bool Empty() const { return width <= 0 || height <= 0; }
    // At width 10, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92; the caller keeps x and y inside
    // the image.
    Pixel At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    void Set(int x, int y, Pixel c) {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        pixels[i] = c.r, pixels[i + 1] = c.g, pixels[i + 2] = c.b, pixels[i + 3] = c.a;
    }
};

}  // namespace quillory::engine
