#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdl/RgbaImage.h"

namespace quillory::engine {

// PNG bytes (as an asset bundle hands them over) to pixels; nothing when the bytes are not a
// readable PNG.
std::optional<RgbaImage> DecodePng(std::span<const std::uint8_t> bytes);
// Gives back what the image library keeps for the calling thread (the text of its last error),
// which a thread it did not start would otherwise leave behind when it ends: a worker that
// decodes calls it last.
void EndDecodingThread();
// The width and height a PNG's header gives, read without decoding; nothing when the bytes do
// not start as a PNG does.
std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> bytes);
// Pixels to PNG bytes; empty when the image is empty or encoding fails.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);

// File forms of the two, for screenshots and test images. `SavePng` reports failure by false.
std::optional<RgbaImage> LoadPngFile(const std::string& path);
bool SavePngFile(const RgbaImage& image, const std::string& path);

}  // namespace quillory::engine
