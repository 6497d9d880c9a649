/*
 * Reads a WAV file whole and turns its 16-bit mono samples into floats, giving no value for a file
 * that is missing, too short or in another format.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace brackenkit::audio::testing {

// The samples of a 16-bit PCM mono WAV file as the sound generator writes it (44-byte header).
struct WavSamples {
    int rate = 0;
    std::vector<float> samples;  // -1..1
};

inline std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

inline std::optional<WavSamples> ReadMonoWav(const std::string& path) {
    const auto bytes = ReadBytes(path);
    if (!bytes || bytes->size() < 44) return std::nullopt;
    // WAV numbers are little-endian, so they are put together byte by byte, whatever the byte
    // order of the machine.
    auto u16 = [&](std::size_t at) {
        return std::uint16_t((*bytes)[at] | ((*bytes)[at + 1] << 8));
    };
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(u16(at) | (std::uint32_t(u16(at + 2)) << 16));
    };
    // These header fields are the format tag (1 is PCM), the channel count and the bits per
    // sample.
    if (u16(20) != 1 || u16(22) != 1 || u16(34) != 16) return std::nullopt;
    WavSamples wav;
    wav.rate = static_cast<int>(u32(24));
    // Takes the smaller of the stated and the real data size, so a cut file is not read past its
    // end: 1000 bytes stated but 100 present give 50 samples.
    const std::size_t n = std::min<std::size_t>(u32(40), bytes->size() - 44) / 2;
    wav.samples.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        wav.samples[i] = static_cast<std::int16_t>(u16(44 + 2 * i)) / 32768.0f;
    return wav;
}

}  // namespace brackenkit::audio::testing
