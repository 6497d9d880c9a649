/*
 * Turns an RGBA image into PNG bytes and writes them to a file. The pixels are packed to three or
 * four channels, each row is filtered against its neighbours, and the filtered rows are deflated
 * in one go. The signature and three chunks are then put around the result. An empty byte vector
 * signals failure from the encoder to SavePngFast.
 */
#include "tools/themegen/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace quillory::lindrel::themegen {
namespace {

// PNG stores integers with the high byte first: 250 becomes 00 00 00 FA.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length counts the data alone, while the checksum covers type and data; that is why start is
// taken after the length is written.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4],
              const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

// Picks the neighbour nearest to a + b - c. Ties must go to a, then b, then c, as in the decoder.
// With a = 10, b = 20, c = 12 the estimate is 18, so b wins.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

}  // namespace

std::vector<std::uint8_t> EncodePngFast(const engine::RgbaImage& image, int level) {
    std::vector<std::uint8_t> out;
    if (image.Empty()) return out;
    bool opaque = true;
    // Stops at the first pixel that is not fully opaque; a single one keeps the alpha channel for
    // the whole image.
    for (std::size_t i = 3; i < image.pixels.size() && opaque; i += 4)
        opaque = image.pixels[i] == 255;
    const int channels = opaque ? 3 : 4;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * channels;

    // Raw rows, then each row filtered five ways and the cheapest kept.
    std::vector<std::uint8_t> raw(rowBytes * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            for (int k = 0; k < channels; ++k)
                raw[y * rowBytes + static_cast<std::size_t>(x) * channels + k] =
                    image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + k];
    std::vector<std::uint8_t> filtered;
    filtered.reserve((rowBytes + 1) * image.height);
    std::vector<std::uint8_t> candidate[5];
    for (auto& c : candidate) c.resize(rowBytes);
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = &raw[y * rowBytes];
        const std::uint8_t* up = y > 0 ? &raw[(y - 1) * rowBytes] : zeros.data();
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Left, above and upper left, taken from the raw bytes because a decoder predicts from
            // restored pixels. They count as 0 outside the image. Differences wrap modulo 256: 3 -
            // 250 is stored as 9.
            const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
            const int b = up[i];
            const int c = i >= static_cast<std::size_t>(channels) ? up[i - channels] : 0;
            candidate[0][i] = row[i];
            candidate[1][i] = static_cast<std::uint8_t>(row[i] - a);
            candidate[2][i] = static_cast<std::uint8_t>(row[i] - b);
            candidate[3][i] = static_cast<std::uint8_t>(row[i] - (a + b) / 2);
            candidate[4][i] = static_cast<std::uint8_t>(row[i] - Paeth(a, b, c));
        }
        int best = 0;
        long bestCost = -1;
        for (int f = 0; f < 5; ++f) {
            long cost = 0;
            // A wrapped byte counts by its distance from zero, so 255 costs 1, just like 1.
            for (std::uint8_t v : candidate[f]) cost += v < 128 ? v : 256 - v;
            // The strict comparison keeps the lowest filter number on a tie.
            if (bestCost < 0 || cost < bestCost) bestCost = cost, best = f;
        }
        filtered.push_back(static_cast<std::uint8_t>(best));
        filtered.insert(filtered.end(), candidate[best].begin(), candidate[best].end());
    }
    // Holds the buffer's capacity going in; compress2 replaces it with the real size, to which the
    // buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()),
                  std::clamp(level, 1, 9)) != Z_OK)
        return out;
    packed.resize(packedSize);

    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), signature, signature + 8);
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header.push_back(8);               // bit depth
    header.push_back(opaque ? 2 : 6);  // colour type: RGB or RGBA
    header.push_back(0), header.push_back(0),
        header.push_back(0);  // deflate, adaptive, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

// Encodes before opening the file, so a failed encoding leaves an existing file untouched.
bool SavePngFast(const engine::RgbaImage& image, const std::string& path, int level) {
    const std::vector<std::uint8_t> bytes = EncodePngFast(image, level);
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace quillory::lindrel::themegen
