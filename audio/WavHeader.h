#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace brackenkit::audio {

// What a WAV file's header says about its samples, read without decoding them.
struct WavHeader {
    std::uint16_t FormatTag = 0;  // 1 integer PCM, 3 float, 6 A-law, 7 mu-law
    int Channels = 0;
    int SampleRate = 0;
    int BitsPerSample = 0;
    int BlockAlign = 0;         // bytes of one sample frame
    std::size_t DataBytes = 0;  // of the samples present (a truncated file counts what it has)

    // Seconds at pitch 1.
    double Seconds() const {
        return double(DataBytes / static_cast<std::size_t>(BlockAlign)) / SampleRate;
    }
};

// The header of RIFF/WAVE bytes with uncompressed (or A-law, mu-law) samples; nothing when the
// bytes are not such a file: no RIFF/WAVE tag, no "fmt " or "data" chunk, a short format chunk,
// no channels, rate or frame size, or a compressed format whose length the header does not give.
std::optional<WavHeader> ReadWavHeader(std::span<const std::uint8_t> bytes);

}  // namespace brackenkit::audio
