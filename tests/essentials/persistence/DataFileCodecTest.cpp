/*
 * Holds the fast codec to slow reference forms written here, so that it is not merely checked
 * against itself. Text becomes Base64, then each character has an entry of an eight-step cycle
 * added according to its position. The tests run that path forward through EncodeDataFile and back
 * through DecodeDataFile, through DataFileDecoder part by part, and through datafiles::ReadForLoad
 * from a real file. Because the cycle follows the position, parts join up only at multiples of
 * eight characters, which is why many of the lengths below sit around such edges.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "essentials/persistence/DataFileCodec.h"
#include "essentials/persistence/DataFiles.h"
#include "essentials/persistence/PersistentDataHelper.h"

namespace brackenkit::essentials {
namespace {

// Byte-at-a-time reference forms, to hold the fast codec to.
std::string ReferenceBase64(const std::string& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        // Three bytes are packed into 24 bits and read out as four 6-bit indexes. For "f" (0x66) v
        // is 0x660000, giving indexes 25 and 32, which are 'Z' and 'g', then two '=' for the
        // absent bytes: "Zg==".
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        if (i + 2 < in.size()) v |= static_cast<unsigned char>(in[i + 2]);
        out += abc[v >> 18];
        out += abc[(v >> 12) & 63];
        // Padding stands in for input that is not there: one leftover byte gives two '=' and two
        // leftover bytes give one.
        out += i + 1 < in.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? abc[v & 63] : '=';
    }
    return out;
}

// Works on its own copy of the text. The cycle entry depends on the index from the start of the
// text, so scrambling two pieces apart and joining them matches the whole only if the first piece
// is a multiple of eight long. Sums wrap modulo 256.
std::string ReferenceScramble(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) + kScrambleCycle[i % 8]);
    return text;
}

// A repeatable pseudo-random string: the same length and seed give the same bytes on each run, so
// a failure can be reproduced. The byte is taken from bit 16 upward because the low bits of this
// kind of generator repeat after very short periods.
std::string Bytes(std::size_t n, unsigned seed) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        s[i] = static_cast<char>(seed >> 16);
    }
    return s;
}

struct KnownVector {
    std::string plain;
    std::string base64;
};

class Base64Vectors : public ::testing::TestWithParam<KnownVector> {};

TEST_P(Base64Vectors, EncodeAndDecodeMatchTheStandard) {
    const auto& v = GetParam();
    EXPECT_EQ(Base64Encode(v.plain), v.base64);
    std::string back;
    ASSERT_TRUE(Base64Decode(v.base64, back));
    EXPECT_EQ(back, v.plain);
}

// Covers empty input and each remainder modulo three. The last vector has bytes above 0x7F, which
// would go wrong if char were sign-extended, and passes its length of 3 explicitly because a plain
// literal would stop at the zero byte.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors,
                         ::testing::Values(KnownVector{"", ""}, KnownVector{"f", "Zg=="},
                                           KnownVector{"fo", "Zm8="}, KnownVector{"foo", "Zm9v"},
                                           KnownVector{"foob", "Zm9vYg=="},
                                           KnownVector{"fooba", "Zm9vYmE="},
                                           KnownVector{"foobar", "Zm9vYmFy"},
                                           KnownVector{std::string("\xff\xfe\x00", 3), "//4A"}));

// Compares with the reference before decoding, since an encoder and decoder sharing the same
// mistake would still round-trip. The seed follows the length, so each length has different
// content.
TEST(DataFileCodec, EveryLengthMatchesTheByteAtATimeForm) {
    // Covers each remainder against the block loops' 6- and 8-byte strides.
    for (std::size_t n = 0; n < 70; ++n) {
        std::string plain = Bytes(n, static_cast<unsigned>(n) + 1);
        std::string expected = ReferenceScramble(ReferenceBase64(plain));
        std::string file;
        EncodeDataFile(plain, file);
        ASSERT_EQ(file, expected) << "length " << n;
        std::string back;
        ASSERT_TRUE(DecodeDataFile(file, back)) << "length " << n;
        ASSERT_EQ(back, plain) << "length " << n;
    }
}

TEST(DataFileCodec, ALargeTextRoundTrips) {
    // 1048576 bytes leave a remainder of one modulo three, so this long text also ends in "==".
    std::string plain = Bytes(1 << 20, 99);
    std::string file, back;
    EncodeDataFile(plain, file);
    EXPECT_EQ(file, ReferenceScramble(ReferenceBase64(plain)));
    ASSERT_TRUE(DecodeDataFile(file, back));
    EXPECT_EQ(back, plain);
}

class RejectedBase64 : public ::testing::TestWithParam<std::string> {};

// Each malformed text is tried bare and then correctly scrambled, so the second refusal comes from
// the Base64 rules and not from a missing scramble.
TEST_P(RejectedBase64, DoesNotDecodePlainOrScrambled) {
    std::string out;
    EXPECT_FALSE(Base64Decode(GetParam(), out));
    EXPECT_FALSE(DecodeDataFile(ReferenceScramble(GetParam()), out));
}

// The cases cover lengths that are not a multiple of four, padding that is too long, too early or
// followed by data, and characters outside the alphabet. The last text is 400 + 4 + 40 = 444
// characters, a multiple of four, so only the '.' at index 401 can cause its refusal.
INSTANTIATE_TEST_SUITE_P(Malformed, RejectedBase64,
                         ::testing::Values("Zg=", "Zm9vY", "Zg=a", "Z===", "====", "=Zg=",
                                           "Zm9v=g==", "Zm9v Zm9v", "Zm9vYm*y",
                                           // A bad character deep in the block loop.
                                           std::string(400, 'A') + "A.AA" + std::string(40, 'A')));

TEST(DataFileCodec, UnscrambledBytesAreNotAValidFile) {
    // A file must be scrambled: reading plain Base64 as a file fails or gives
    // other text, never the original.
    std::string json = R"({"_Coins":5})";
    std::string plainBase64 = Base64Encode(json), out;
    EXPECT_FALSE(DecodeDataFile(plainBase64, out) && out == json);
}

// 70 bytes encode to 24 quads, 96 characters, so both cuts run from 0 to 88 and Finish gets at
// least the last 8, padding included. The decoder appends to the same string across calls.
TEST(DataFileDecoder, AFileDecodedInPartsGivesTheTextOfTheWhole) {
    const std::string plain = Bytes(70, 5);
    std::string file;
    EncodeDataFile(plain, file);
    // Every split a reader can make: parts of whole cycles, then the end.
    for (std::size_t first = 0; first < file.size(); first += 8) {
        // Starting at first makes the middle part empty in some rounds, so feeding nothing has to
        // be accepted too.
        for (std::size_t second = first; second < file.size(); second += 8) {
            SCOPED_TRACE(std::to_string(first) + "/" + std::to_string(second));
            DataFileDecoder decoder;
            std::string json;
            ASSERT_TRUE(decoder.Feed(std::string_view(file).substr(0, first), json));
            ASSERT_TRUE(decoder.Feed(std::string_view(file).substr(first, second - first), json));
            ASSERT_TRUE(decoder.Finish(std::string_view(file).substr(second), json));
            EXPECT_EQ(json, plain);
            // The offset counts encoded characters taken in, not bytes of text given out: 96 here,
            // against 70.
            EXPECT_EQ(decoder.Offset(), file.size());
        }
    }
}

// Feed takes whole cycles of eight without padding; a shorter tail or a '=' belongs to Finish. The
// doubled "ab" is eight characters long, so its length is acceptable and the '=' at index 3 is
// what must be refused.
TEST(DataFileDecoder, RefusesPartsThatBreakTheCycleAndPaddingBeforeTheEnd) {
    std::string padded;
    EncodeDataFile("ab", padded);  // one quad ending in "="
    std::string whole;
    EncodeDataFile("abcdef", whole);  // eight bytes, no padding
    struct Case {
        const char* name;
        std::string part;
    } cases[] = {
        {"a part of 4 bytes, half a cycle", whole.substr(0, 4)},
        {"a part of 12 bytes", whole + whole.substr(0, 4)},
        {"padding in a part before the end", padded + padded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFileDecoder decoder;
        std::string json;
        EXPECT_FALSE(decoder.Feed(c.part, json));
    }
}

// The read decodes a file in parts of a quarter mebibyte; lengths around its parts' edges.
TEST(DataFileRead, AFileOfAnyLengthReadsBackToItsText) {
    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lindrel-read-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "record.dat").string();
    constexpr std::size_t kPart = 256 * 1024;
    // Sizes are in encoded characters and must be multiples of four. Those 4 away from kPart end
    // in half a cycle, and 4 * kPart + 12 needs several full parts before its tail.
    for (std::size_t fileBytes : {std::size_t{4}, kPart - 8, kPart - 4, kPart, kPart + 4, kPart + 8,
                                  2 * kPart, 4 * kPart + 12}) {
        SCOPED_TRACE(fileBytes);
        // fileBytes / 4 quads; the last one padded once.
        const std::string plain = Bytes(fileBytes / 4 * 3 - 1, static_cast<unsigned>(fileBytes));
        std::string file;
        EncodeDataFile(plain, file);
        ASSERT_EQ(file.size(), fileBytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
        std::string json, why;
        ASSERT_EQ(datafiles::ReadForLoad(path, json, why), datafiles::ReadOutcome::Read) << why;
        EXPECT_EQ(json, plain);
    }
    // Two files end to end, the first's padding at the edge of a part, are not one file.
    std::string first, second;
    // 196607 bytes encode to exactly 262144 characters, one full part ending in '='. That is also
    // a multiple of eight, so the second file's scramble lines up with the cycle, and only the
    // padding in the middle shows that these are two files.
    EncodeDataFile(Bytes(kPart / 4 * 3 - 1, 1), first);
    EncodeDataFile(Bytes(30, 2), second);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << first << second;
    std::string json, why;
    EXPECT_EQ(datafiles::ReadForLoad(path, json, why), datafiles::ReadOutcome::Damaged);
    // The first part holds a complete text of its own, yet none of it may reach the caller once
    // the read is refused.
    EXPECT_TRUE(json.empty());
    std::filesystem::remove_all(folder);
}

// AnyRecord is only declared, never defined, so Encode and Decode must work without a complete
// record type. Both change the vector in place and return the pointer they were given. Ten bytes
// run past one cycle, so indexes 8 and 9 use entries 0 and 1 again.
TEST(DataFileCodec, ScrambleInPlaceIsUndoneAndNullStaysNull) {
    using Helper = PersistentDataHelper<struct AnyRecord>;
    std::vector<std::uint8_t> bytes = {0, 1, 250, 255, 128, 7, 9, 11, 13, 200};
    std::vector<std::uint8_t> original = bytes;
    EXPECT_EQ(Helper::Encode(&bytes), &bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], static_cast<std::uint8_t>(original[i] + kScrambleCycle[i % 8]));
    EXPECT_EQ(Helper::Decode(&bytes), &bytes);
    EXPECT_EQ(bytes, original);
    EXPECT_EQ(Helper::Encode(nullptr), nullptr);
    EXPECT_EQ(Helper::Decode(nullptr), nullptr);
}

}  // namespace
}  // namespace brackenkit::essentials
