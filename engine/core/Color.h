#pragma once

namespace quillory::engine {

// A colour with straight (not premultiplied) alpha; every channel is 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace quillory::engine
