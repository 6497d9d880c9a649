#pragma once

// Reducing an image to a smaller size by area averaging: each output pixel is the mean of the
// source area it covers, partly covered source pixels weighted by their share. Unlike sampling
// one source pixel per output pixel (nearest neighbour) or four (bilinear), no detail is dropped
// between samples, so thin strokes and small letters thin out evenly instead of breaking up.

#include "engine/sdl/RgbaImage.h"

namespace quillory::engine {

// `source` resampled to `width` × `height` pixels (each at least 1) by area averaging, the
// colours weighted by their alpha so a transparent pixel's colour never tints its neighbours.
// Meant for reductions; a size larger than the source on an axis averages the one or two source
// pixels each output pixel overlaps. An empty source gives an empty image.
RgbaImage AreaReduce(const RgbaImage& source, int width, int height);

}  // namespace quillory::engine
