/*
 * Converts between PNG bytes or files and RGBA pixel images through SDL_image. Decoding opens the
 * bytes as a memory stream, and ToImage turns the resulting surface into tightly packed rows.
 * Encoding wraps the pixels in a surface and saves it through a write-only stream whose callbacks
 * grow the result vector. The file functions add only reading and writing around these two, and
 * PngSize reads the header alone.
 */
#include "engine/sdl/PngCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace quillory::engine {
namespace {

// Takes over `loaded` and frees it, so callers must not. RGBA32 names the byte order r, g, b, a on
// either endianness. Rows are copied one by one because a surface's pitch may exceed width times
// four, while the image has no padding.
std::optional<RgbaImage> ToImage(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    RgbaImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(src + static_cast<std::size_t>(y) * rgba->pitch, rowBytes,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// An SDL stream that appends to a byte vector: SDL2 has no growable memory stream.
struct VectorStream {
    std::vector<std::uint8_t>* bytes;
    Sint64 position = 0;
};

Sint64 StreamSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<VectorStream*>(rw->hidden.unknown.data1)->bytes->size());
}

Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? s->position
                                                : static_cast<Sint64>(s->bytes->size());
    if (base + offset < 0) return -1;
    return s->position = base + offset;
}

size_t StreamRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    const std::size_t n = size * count;
    const auto end = static_cast<std::size_t>(s->position) + n;
    // A seek may leave the position past the end; the gap is then filled with zeros. With 10 bytes
    // held and position 14, writing 4 grows the vector to 18. An earlier position overwrites in
    // place.
    if (s->bytes->size() < end) s->bytes->resize(end);
    std::copy_n(static_cast<const std::uint8_t*>(data), n, s->bytes->begin() + s->position);
    s->position = static_cast<Sint64>(end);
    return count;
}

int StreamClose(SDL_RWops* rw) {
    // Frees the stream alone: the VectorStream and the vector behind it belong to EncodePng.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::optional<RgbaImage> DecodePng(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Typed load: the bundle says the bytes are a PNG, and a mislabelled file should fail here
    // rather than decode as something else.
    return ToImage(IMG_LoadTyped_RW(rw, 1, "PNG"));
}

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
    std::vector<std::uint8_t> out;
    if (image.Empty()) return out;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return out;
    VectorStream stream{&out};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return out;
    }
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->hidden.unknown.data1 = &stream;
    // The final 1 closes the stream through StreamClose. A failed save may have written some bytes
    // already, so they are dropped.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) out.clear();
    SDL_FreeSurface(surface);
    return out;
}

std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> bytes) {
    // The signature, then the IHDR chunk: length, "IHDR", width and height big-endian.
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || !std::equal(Signature, Signature + 8, bytes.begin()) ||
        !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR"))
        return std::nullopt;
    auto word = [&](std::size_t at) {
        // Widened before shifting, since a byte of 0x80 or more shifted by 24 would overflow int.
        // Bytes 00 00 01 90 give 400.
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    };
    const std::uint32_t w = word(16), h = word(20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<RgbaImage> LoadPngFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    return DecodePng(bytes);
}

bool SavePngFile(const RgbaImage& image, const std::string& path) {
    // Encoded before the file is opened, so an image that cannot be encoded leaves an existing
    // file as it was.
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

void EndDecodingThread() {
    SDL_TLSCleanup();
}

}  // namespace quillory::engine
