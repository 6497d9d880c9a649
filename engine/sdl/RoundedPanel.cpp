#include "engine/sdl/RoundedPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace quillory::engine {
namespace {

constexpr float Inside = -std::numeric_limits<float>::infinity();

// A layer's outline in the image's pixels, with what its coverage is worked out from.
struct Outline {
    float centreX, centreY;
    float straightX, straightY;  // half the straight part of each side
    float radius;
    float fade;
    float red, green, blue, alpha;  // 0..1
    // A shadow's alpha by the share of its fade a point lies within, 0 to 1 in even steps
    // (read between them): the five rings' alpha 1 - (1 - a / 5)^(5 share).
    static constexpr int FadeSteps = 64;
    std::array<float, FadeSteps + 1> fadeAlpha{};

    explicit Outline(const RoundedLayer& l) {
        const float w = std::max(l.width, 0.0f), h = std::max(l.height, 0.0f);
        radius = std::clamp(l.radius, 0.0f, std::min(w, h) * 0.5f);
        centreX = l.left + w * 0.5f;
        centreY = l.top + h * 0.5f;
        straightX = w * 0.5f - radius;
        straightY = h * 0.5f - radius;
        fade = std::max(l.fade, 0.0f);
        const float ringStep = std::log(1.0f - static_cast<float>(l.argb >> 24) / 255.0f / 5.0f);
        for (int i = 0; i <= FadeSteps; ++i)
            fadeAlpha[static_cast<std::size_t>(i)] =
                1.0f - std::exp(5.0f * ringStep * static_cast<float>(i) / FadeSteps);
        red = static_cast<float>((l.argb >> 16) & 0xff) / 255.0f;
        green = static_cast<float>((l.argb >> 8) & 0xff) / 255.0f;
        blue = static_cast<float>(l.argb & 0xff) / 255.0f;
        alpha = static_cast<float>(l.argb >> 24) / 255.0f;
    }

    // How far a pixel centre lies past the straight part of the sides, across and down (at
    // most 0 within it).
    float AcrossPast(float x) const { return std::abs(x - centreX) - straightX; }
    float DownPast(float y) const { return std::abs(y - centreY) - straightY; }

    // The layer's alpha at a point `across` and `down` past the straight parts (`Inside` for
    // an axis that does not count: every point of a band row, or of a row's middle run).
    float AlphaAt(float across, float down) const {
        const float distance =
            (across > 0.0f && down > 0.0f ? std::sqrt(across * across + down * down)
                                          : std::max(across, down)) -
            radius;
        if (fade <= 0.0f) return alpha * std::clamp(0.5f - distance, 0.0f, 1.0f);
        // Five rings of a fifth of the alpha each, the outermost `fade` past the outline, as
        // a continuous count of the rings a point lies within.
        const float share = std::clamp(1.0f - distance / fade, 0.0f, 1.0f) * FadeSteps;
        const int step = std::min(static_cast<int>(share), FadeSteps - 1);
        const float within = share - static_cast<float>(step);
        const float low = fadeAlpha[static_cast<std::size_t>(step)];
        return low + (fadeAlpha[static_cast<std::size_t>(step) + 1] - low) * within;
    }
};

struct Layers {
    Outline outlines[3];
    int count;
};

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Each layer over the ones before, as blending them one at a time would leave them: the
// colours summed premultiplied, divided by the alpha once.
std::uint32_t Composite(const Layers& layers, const float* across, const float* down) {
    float r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < layers.count; ++i) {
        const Outline& o = layers.outlines[i];
        const float s = o.AlphaAt(across[i], down[i]);
        if (s <= 0.0f) continue;
        const float keep = 1.0f - s;
        r = o.red * s + r * keep;
        g = o.green * s + g * keep;
        b = o.blue * s + b * keep;
        a = s + a * keep;
    }
    if (a <= 0.0f) return 0;
    const float unmultiply = 1.0f / a;
    return static_cast<std::uint32_t>(Byte(a)) << 24 |
           static_cast<std::uint32_t>(Byte(r * unmultiply)) << 16 |
           static_cast<std::uint32_t>(Byte(g * unmultiply)) << 8 | Byte(b * unmultiply);
}

// A row, `down[i]` past each layer's straight part (`Inside`: a band row). Only the columns
// near the sides depend on the corners' curves; the run between them, where every layer is
// within its straight part, is one value.
void FillRow(const Layers& layers, const float* down, int middleFrom, int middleTo, int width,
             std::uint32_t* row) {
    float across[3];
    auto pixel = [&](int x) {
        for (int i = 0; i < layers.count; ++i)
            across[i] = layers.outlines[i].AcrossPast(static_cast<float>(x) + 0.5f);
        return Composite(layers, across, down);
    };
    for (int x = 0; x < std::min(middleFrom, width); ++x) row[x] = pixel(x);
    if (middleFrom < middleTo) {
        const float inside[3] = {Inside, Inside, Inside};
        std::fill(row + middleFrom, row + middleTo, Composite(layers, inside, down));
    }
    for (int x = std::max(middleTo, middleFrom); x < width; ++x) row[x] = pixel(x);
}

}  // namespace

RoundedPanelImage RasterisePanel(const RoundedPanel& panel, int mostTileRows) {
    RoundedPanelImage image;
    Layers layers{{Outline(RoundedLayer{}), Outline(RoundedLayer{}), Outline(RoundedLayer{})}, 0};
    float right = 0.0f, bottom = 0.0f;
    for (int i = 0; i < std::clamp(panel.count, 0, 3); ++i) {
        const RoundedLayer& l = panel.layers[static_cast<std::size_t>(i)];
        if (!(l.width > 0.0f && l.height > 0.0f) && !(l.fade > 0.0f)) continue;
        layers.outlines[layers.count++] = Outline(l);
        const float reach = std::max(l.fade, 0.0f);
        right = std::max(right, l.left + std::max(l.width, 0.0f) + reach);
        bottom = std::max(bottom, l.top + std::max(l.height, 0.0f) + reach);
    }
    if (layers.count == 0 || !(right > 0.0f && bottom > 0.0f)) return image;
    image.width = static_cast<int>(std::ceil(right));
    image.height = static_cast<int>(std::ceil(bottom));

    // The band: the rows whose centres lie within every layer's straight sides, all alike. A
    // panel without one (a circle) keeps its middle row as a band of one.
    auto inBand = [&](int y) {
        for (int i = 0; i < layers.count; ++i)
            if (layers.outlines[i].DownPast(static_cast<float>(y) + 0.5f) > 0.0f) return false;
        return true;
    };
    int first = image.height, last = -1;
    for (int y = 0; y < image.height; ++y) {
        if (!inBand(y)) continue;
        first = std::min(first, y);
        last = y;
    }
    const bool banded = last >= first;
    if (!banded) first = last = image.height / 2;
    image.topRows = first;
    image.bottomRows = image.height - last - 1;
    image.tileRows = std::clamp(last - first + 1, 1, std::max(mostTileRows, 1));
    const int kept = image.topRows + image.tileRows + image.bottomRows;
    image.pixels.resize(static_cast<std::size_t>(kept) * static_cast<std::size_t>(image.width));

    // The columns whose centres lie within every layer's straight top and bottom.
    int middleFrom = 0, middleTo = image.width;
    for (int i = 0; i < layers.count; ++i) {
        const Outline& o = layers.outlines[i];
        middleFrom =
            std::max(middleFrom, static_cast<int>(std::ceil(o.centreX - o.straightX - 0.5f)));
        middleTo =
            std::min(middleTo, static_cast<int>(std::floor(o.centreX + o.straightX - 0.5f)) + 1);
    }
    // Rounding may have let in a column just outside: keep only columns that are inside.
    auto within = [&](int x) {
        for (int i = 0; i < layers.count; ++i)
            if (layers.outlines[i].AcrossPast(static_cast<float>(x) + 0.5f) > 0.0f) return false;
        return true;
    };
    while (middleFrom < middleTo && !within(middleFrom)) ++middleFrom;
    while (middleTo > middleFrom && !within(middleTo - 1)) --middleTo;

    auto row = [&](int keptRow) {
        return image.pixels.data() + static_cast<std::size_t>(keptRow) * image.width;
    };
    auto fill = [&](int y, int keptRow, bool band) {
        float down[3];
        for (int i = 0; i < layers.count; ++i)
            down[i] = band ? Inside : layers.outlines[i].DownPast(static_cast<float>(y) + 0.5f);
        FillRow(layers, down, middleFrom, middleTo, image.width, row(keptRow));
    };
    for (int y = 0; y < first; ++y) fill(y, y, false);
    fill(first, first, banded);
    for (int k = 1; k < image.tileRows; ++k)
        std::copy(row(first), row(first) + image.width, row(first + k));
    for (int y = last + 1; y < image.height; ++y) fill(y, y - image.height + kept, false);

    const std::uint32_t* band = row(first);
    int x0 = 0;
    while (x0 < image.width && (band[x0] >> 24) != 0xff) ++x0;
    int x1 = x0;
    while (x1 < image.width && (band[x1] >> 24) == 0xff) ++x1;
    if (x1 > x0) image.cover = PixelRect{x0, first, x1 - x0, last - first + 1};
    const int middle = image.width / 2;
    if (banded && (band[middle] >> 24) != 0) {
        int s0 = middle, s1 = middle + 1;
        while (s0 > 0 && band[s0 - 1] == band[middle]) --s0;
        while (s1 < image.width && band[s1] == band[middle]) ++s1;
        image.solid = PixelRect{s0, first, s1 - s0, last - first + 1};
        image.solidArgb = band[middle];
    }
    return image;
}

}  // namespace quillory::engine
