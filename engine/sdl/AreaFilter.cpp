/*
 * Resizes an RGBA image by working out box weights once per axis and reusing them for every row
 * and column. Taps turns a source and target length into spans of source pixels with weights;
 * AreaReduce applies the horizontal spans to each source row, then the vertical ones to those
 * intermediate rows. Sums stay in float until the end, so rounding to bytes happens once.
 */
#include "engine/sdl/AreaFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillory::engine {
namespace {

// The source pixels an output pixel covers along one axis, with each one's share of it.
struct Tap {
    int first = 0;
    std::vector<float> weights;  // summing to 1
};

// Both lengths must be positive. Going from 5 to 2, step is 2.5: output 0 takes pixels 0 to 2 with
// weights 0.4, 0.4, 0.2, and output 1 takes pixels 2 to 4 with 0.2, 0.4, 0.4.
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double x0 = i * step, x1 = (i + 1) * step;
        Tap& tap = taps[static_cast<std::size_t>(i)];
        tap.first = std::min(static_cast<int>(std::floor(x0)), from - 1);
        // A pixel that only touches x1 is left out; the cap keeps a rounded-up x1 from indexing
        // past the source.
        const int last = std::min(static_cast<int>(std::ceil(x1)) - 1, from - 1);
        for (int s = tap.first; s <= last; ++s) {
            const double overlap = std::min<double>(s + 1, x1) - std::max<double>(s, x0);
            tap.weights.push_back(static_cast<float>(std::max(overlap, 0.0) / step));
        }
    }
    return taps;
}

}  // namespace

RgbaImage AreaReduce(const RgbaImage& source, int width, int height) {
    if (source.Empty() || width <= 0 || height <= 0) return {};
    const int sw = source.width, sh = source.height;
    // Rows first into premultiplied floats, then columns: two passes of a separable box.
    const std::vector<Tap> across = Taps(sw, width), down = Taps(sh, height);
    std::vector<float> rows(static_cast<std::size_t>(width) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        const std::uint8_t* in = &source.pixels[static_cast<std::size_t>(y) * sw * 4];
        float* out = &rows[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            const Tap& tap = across[static_cast<std::size_t>(x)];
            float r = 0, g = 0, b = 0, a = 0;
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const std::uint8_t* p = in + (static_cast<std::size_t>(tap.first) + k) * 4;
                // Alpha stays on the 0 to 255 scale here, so the colour sums can reach 255 × 255.
                const float w = tap.weights[k] * p[3];
                r += w * p[0], g += w * p[1], b += w * p[2], a += w;
            }
            float* o = out + static_cast<std::size_t>(x) * 4;
            o[0] = r, o[1] = g, o[2] = b, o[3] = a;
        }
    }
    RgbaImage result(width, height);
    for (int y = 0; y < height; ++y) {
        const Tap& tap = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const float* p = &rows[((static_cast<std::size_t>(tap.first) + k) * width + x) * 4];
                const float w = tap.weights[k];
                r += w * p[0], g += w * p[1], b += w * p[2], a += w * p[3];
            }
            // Back from premultiplied: the mean colour of what is there, at the mean coverage.
            const auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            Pixel px{};
            // Opaque red averaged equally with a transparent pixel gives a = 127.5 and r = 255 ×
            // 127.5, so red stays 255 and alpha rounds to 128. With a at 0 the division is skipped
            // and the pixel keeps its zeroed value.
            if (a > 0) px = {byte(r / a), byte(g / a), byte(b / a), byte(a)};
            result.Set(x, y, px);
        }
    }
    return result;
}

}  // namespace quillory::engine
