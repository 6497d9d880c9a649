#pragma once

// Rounded panels rasterised on the CPU, row by row. The software back end fills triangles by
// testing every pixel of each triangle's box, so a fan around a window-sized panel cost tens of
// milliseconds; here a panel costs its corner rows and one row for the band between them, its
// edges are smooth instead of stair-stepped, and a panel's shadow, outline and fill come out as
// one image, blended over the frame once instead of once a layer.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/sdl/PixelRect.h"

namespace quillory::engine {

// One rounded rectangle of a panel, in pixels of the panel's image (its edges at fractions of
// a pixel are kept, so moving a panel by whole pixels keeps the same description).
struct RoundedLayer {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float radius = 0.0f;     // clamped to half the shorter side
    std::uint32_t argb = 0;  // 0xAARRGGBB, not premultiplied
    // 0: filled up to its outline, the edge smoothed over a pixel. Above 0: a shadow, full
    // inside the outline and fading out over `fade` pixels past it, as five even rings would.
    float fade = 0.0f;
    bool operator==(const RoundedLayer&) const = default;
};

// Up to three layers, drawn first to last each over the ones before: a shadow, an outline and
// the fill within it.
struct RoundedPanel {
    std::array<RoundedLayer, 3> layers{};
    int count = 0;
    bool operator==(const RoundedPanel&) const = default;
};

// A panel's image of `width` x `height` pixels, kept as its distinct rows: `topRows` as they
// are, then `tileRows` copies of the one row that every row between the corners repeats, then
// `bottomRows` as they are. A tall panel costs little more memory than its corners.
struct RoundedPanelImage {
    int width = 0;
    int height = 0;
    int topRows = 0;
    int tileRows = 0;
    int bottomRows = 0;
    std::vector<std::uint32_t> pixels;  // topRows + tileRows + bottomRows rows of `width`
    // Fully opaque pixels of the band between the corners, in the full image (empty when
    // there are none): what the panel hides of whatever lies below it.
    PixelRect cover;
    // The band's run of one colour (`solidArgb`, of any alpha) around its middle: pixels that
    // can be filled rather than blended from the image.
    PixelRect solid;
    std::uint32_t solidArgb = 0;

    int BandRows() const { return height - topRows - bottomRows; }
};

// The image holds every layer from its origin (0, 0) to its farthest right and bottom edge,
// shadows' fades included. Each pixel takes a layer's colour with its alpha scaled by the share
// of the pixel the layer covers, estimated from the distance of the pixel's centre to the
// outline: exact along straight edges, within a few per cent on the corners. A panel without
// layers of positive size gives an empty image.
RoundedPanelImage RasterisePanel(const RoundedPanel& panel, int mostTileRows = 16);

}  // namespace quillory::engine
