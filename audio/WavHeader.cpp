/*
 * Walks the chunks of a RIFF/WAVE view until it has met both the format and the data, in either
 * order, skipping others by their size. Numbers are put together from single bytes, low byte
 * first, so the host's byte order and the data's alignment do not matter. The fields are checked
 * once at the end.
 */
#include "audio/WavHeader.h"

#include <algorithm>
#include <cstring>

namespace brackenkit::audio {

namespace {

std::uint16_t U16(const std::uint8_t* at) {
    return std::uint16_t(at[0] | (at[1] << 8));
}
std::uint32_t U32(const std::uint8_t* at) {
    return std::uint32_t(U16(at)) | (std::uint32_t(U16(at + 2)) << 16);
}
bool IsTag(const std::uint8_t* at, const char (&tag)[5]) {
    return std::memcmp(at, tag, 4) == 0;
}

constexpr std::uint16_t kExtensible = 0xFFFE;

}  // namespace

std::optional<WavHeader> ReadWavHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE"))
        return std::nullopt;
    WavHeader header;
    bool hasFormat = false;
    bool hasData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size() && !(hasFormat && hasData)) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        // The size is only the file's claim: with 100 claimed and 40 bytes left, 40 count. The
        // loop condition keeps body within the bytes, so the subtraction cannot wrap.
        const std::size_t present = std::min(size, bytes.size() - body);
        if (IsTag(chunk, "fmt ")) {
            if (present < 16) return std::nullopt;
            const std::uint8_t* format = bytes.data() + body;
            header.FormatTag = U16(format);
            header.Channels = U16(format + 2);
            header.SampleRate = static_cast<int>(U32(format + 4));
            header.BlockAlign = U16(format + 12);
            header.BitsPerSample = U16(format + 14);
            // The extensible form names its real format in the first two bytes of its GUID.
            if (header.FormatTag == kExtensible) {
                // The real format sits at offset 24 and takes two bytes, hence 26.
                if (present < 26) return std::nullopt;
                header.FormatTag = U16(format + 24);
            }
            hasFormat = true;
        } else if (IsTag(chunk, "data")) {
            header.DataBytes = present;
            hasData = true;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    if (!hasFormat || !hasData) return std::nullopt;
    const bool knownFormat = header.FormatTag == 1 || header.FormatTag == 3 ||
                             header.FormatTag == 6 || header.FormatTag == 7;
    // WavHeader::Seconds divides by the frame size and the rate, so neither may be zero. A rate
    // too large for int turns negative in the cast and is refused here too.
    if (!knownFormat || header.Channels <= 0 || header.SampleRate <= 0 || header.BlockAlign <= 0)
        return std::nullopt;
    return header;
}

}  // namespace brackenkit::audio
