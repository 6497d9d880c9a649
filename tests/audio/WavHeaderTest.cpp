/*
 * Tests ReadWavHeader on WAV files built in memory, then on the shipped sounds. RiffWriter appends
 * chunk after chunk, each call returning the writer so that a whole file fits in one expression;
 * Done comes last, since it fills in the total size. A table of such files, good and malformed, is
 * run through the reader. The last test compares its result with a full reading of the samples.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/WavHeader.h"
#include "tests/audio/WavFile.h"

namespace brackenkit::audio {
namespace {

// Bytes of a RIFF file built chunk by chunk, sizes filled in as written.
struct RiffWriter {
    std::vector<std::uint8_t> bytes;

    // Another form than "WAVE" makes a well-built RIFF file that is no sound, as the "AVI " case
    // needs.
    explicit RiffWriter(const char* form = "WAVE") {
        Tag("RIFF");
        U32(0);  // patched by Done
        Tag(form);
    }
    // Copies exactly four bytes, so a shorter name carries its padding blank, as in "fmt ".
    void Tag(const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }
    void U16(std::uint32_t v) {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
    }
    // Low half first, and each half low byte first: 44100 (0x0000AC44) becomes 44 AC 00 00.
    void U32(std::uint32_t v) {
        U16(v & 0xffff);
        U16(v >> 16);
    }
    RiffWriter& Chunk(const char* tag, std::vector<std::uint8_t> body,
                      std::optional<std::uint32_t> declared = std::nullopt) {
        Tag(tag);
        // `declared` lets the size field disagree with the body, for files that promise more data
        // than they hold.
        U32(declared.value_or(static_cast<std::uint32_t>(body.size())));
        bytes.insert(bytes.end(), body.begin(), body.end());
        // RIFF chunks start on even offsets. The 3-byte LIST chunk declares 3 but takes 4 bytes,
        // so a reader that forgets the padding misses the format chunk after it.
        if (body.size() & 1) bytes.push_back(0);
        return *this;
    }
    // A format chunk's body; `extraBytes` zeros after the 16 every form has.
    static std::vector<std::uint8_t> FormatBody(std::uint16_t tag, int channels, int rate, int bits,
                                                std::size_t extraBytes = 0) {
        // Bytes per frame, all channels together: 2 channels of 16 bits make 4. The rate times
        // this is the byte rate written below.
        const int align = channels * bits / 8;
        std::vector<std::uint8_t> body;
        auto put = [&](std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) body.push_back(std::uint8_t(v >> (8 * i)));
        };
        put(tag, 2);
        put(static_cast<std::uint32_t>(channels), 2);
        put(static_cast<std::uint32_t>(rate), 4);
        put(static_cast<std::uint32_t>(rate * align), 4);
        put(static_cast<std::uint32_t>(align), 2);
        put(static_cast<std::uint32_t>(bits), 2);
        body.resize(body.size() + extraBytes);
        return body;
    }
    RiffWriter& Format(std::uint16_t tag, int channels, int rate, int bits,
                       std::size_t extraBytes = 0) {
        return Chunk("fmt ", FormatBody(tag, channels, rate, bits, extraBytes));
    }
    // The extensible form: the real format in the first two bytes of the sub-format GUID.
    RiffWriter& Extensible(std::uint16_t subFormat, int channels, int rate, int bits) {
        // 16 common bytes and 24 more make the 40 of the extensible form. Byte 16 holds the size
        // of the extension after that field, 22, and the sub-format GUID starts at byte 24.
        std::vector<std::uint8_t> body = FormatBody(0xFFFE, channels, rate, bits, 24);
        body[16] = 22;
        body[24] = std::uint8_t(subFormat);
        body[25] = std::uint8_t(subFormat >> 8);
        return Chunk("fmt ", body);
    }
    RiffWriter& Data(std::size_t size, std::optional<std::uint32_t> declared = std::nullopt) {
        return Chunk("data", std::vector<std::uint8_t>(size, 0x40), declared);
    }
    std::vector<std::uint8_t> Done() {
        // The first 8 bytes, the "RIFF" tag and the size itself, are not counted. The size goes
        // over the zeros the constructor left at offset 4.
        const auto size = static_cast<std::uint32_t>(bytes.size() - 8);
        for (int i = 0; i < 4; ++i) bytes[4 + i] = std::uint8_t(size >> (8 * i));
        return bytes;
    }
};

// One file and what the reader should make of it; `channels` matters only when `seconds` is set.
struct HeaderCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::optional<double> seconds;  // nothing: not a readable WAV
    int channels = 0;
};

// Seconds are whole frames divided by the rate. Mono 16-bit: 8820 / 2 = 4410 frames at 44100 give
// 0.1. The cut frame: 402 bytes hold 100 frames of 4 bytes, again 0.1 at 1000. Data declared as
// 100000 with 100 bytes present: 50 frames, 0.05.
TEST(WavHeader, TheLengthComesFromTheHeaderOfEveryUncompressedForm) {
    const HeaderCase cases[] = {
        {"mono 16-bit", RiffWriter().Format(1, 1, 44100, 16).Data(8820).Done(), 0.1, 1},
        {"stereo 8-bit", RiffWriter().Format(1, 2, 22050, 8).Data(4410).Done(), 0.1, 2},
        {"float at 48 kHz", RiffWriter().Format(3, 1, 48000, 32).Data(19200).Done(), 0.1, 1},
        {"mu-law", RiffWriter().Format(7, 1, 8000, 8).Data(4000).Done(), 0.5, 1},
        {"extensible PCM", RiffWriter().Extensible(1, 2, 44100, 16).Data(17640).Done(), 0.1, 2},
        {"a long format chunk", RiffWriter().Format(1, 1, 44100, 16, 2).Data(882).Done(), 0.01, 1},
        {"an odd chunk before the format",
         RiffWriter().Chunk("LIST", {1, 2, 3}).Format(1, 1, 1000, 16).Data(200).Done(), 0.1, 1},
        {"a chunk between format and data",
         RiffWriter().Format(1, 1, 1000, 16).Chunk("fact", {0, 0, 0, 0}).Data(400).Done(), 0.2, 1},
        {"data declared past the end counts what is there",
         RiffWriter().Format(1, 1, 1000, 16).Data(100, 100000).Done(), 0.05, 1},
        {"a frame cut in half is not counted", RiffWriter().Format(1, 2, 1000, 16).Data(402).Done(),
         0.1, 2},
        {"empty", {}, std::nullopt},
        {"not RIFF", std::vector<std::uint8_t>(64, 'x'), std::nullopt},
        {"RIFF but not WAVE", RiffWriter("AVI ").Format(1, 1, 44100, 16).Data(10).Done(),
         std::nullopt},
        {"no format chunk", RiffWriter().Data(100).Done(), std::nullopt},
        {"no data chunk", RiffWriter().Format(1, 1, 44100, 16).Done(), std::nullopt},
        {"a short format chunk",
         RiffWriter().Chunk("fmt ", {1, 0, 1, 0, 0x44, 0xac}).Data(10).Done(), std::nullopt},
        {"no channels", RiffWriter().Format(1, 0, 44100, 16).Data(10).Done(), std::nullopt},
        {"no sample rate", RiffWriter().Format(1, 1, 0, 16).Data(10).Done(), std::nullopt},
        {"compressed samples", RiffWriter().Format(2, 1, 44100, 4).Data(100).Done(), std::nullopt},
        {"a short extensible format", RiffWriter().Format(0xFFFE, 1, 44100, 16).Data(10).Done(),
         std::nullopt},
    };
    for (const HeaderCase& c : cases) {
        const std::optional<WavHeader> header = ReadWavHeader(c.bytes);
        ASSERT_EQ(header.has_value(), c.seconds.has_value()) << c.name;
        // Both sides agree that there is no header, so nothing is left to compare.
        if (!header) continue;
        EXPECT_NEAR(header->Seconds(), *c.seconds, 1e-9) << c.name;
        EXPECT_EQ(header->Channels, c.channels) << c.name;
    }
}

TEST(WavHeader, TheGeneratedSoundsReadAsTheirSamplesDo) {
    for (const char* name : {"card_move.wav", "coins.wav", "bg_music.wav"}) {
        const std::string path = std::string(LINDREL_SOUND_FOLDER) + "/" + name;
        const auto bytes = testing::ReadBytes(path);
        const auto samples = testing::ReadMonoWav(path);
        ASSERT_TRUE(bytes && samples) << name;
        const std::optional<WavHeader> header = ReadWavHeader(*bytes);
        ASSERT_TRUE(header.has_value()) << name;
        EXPECT_EQ(header->SampleRate, samples->rate) << name;
        // The reader works from sizes alone, while the right side counts decoded samples; as the
        // files are mono, a sample is a frame.
        EXPECT_DOUBLE_EQ(header->Seconds(), double(samples->samples.size()) / samples->rate)
            << name;
    }
}

}  // namespace
}  // namespace brackenkit::audio
