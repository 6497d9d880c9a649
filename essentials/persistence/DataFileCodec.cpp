#include "essentials/persistence/DataFileCodec.h"

#include <array>
#include <cstring>

namespace brackenkit::essentials {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint32_t kBad = 0x01000000;

// Two output characters for every 12-bit value: halves the table look-ups of
// the encoder, which is most of its time.
struct PairTable {
    std::array<std::uint16_t, 4096> pairs{};
    constexpr PairTable() {
        for (int v = 0; v < 4096; ++v) {
            auto hi = static_cast<std::uint16_t>(static_cast<unsigned char>(kAlphabet[v >> 6]));
            auto lo = static_cast<std::uint16_t>(static_cast<unsigned char>(kAlphabet[v & 63]));
            pairs[v] = static_cast<std::uint16_t>(hi | (lo << 8));  // little-endian byte order
        }
    }
};
constexpr PairTable kPairs;

// One table per position in a quad, each value already shifted into place in
// the 24-bit group, so a quad decodes with four look-ups and three ORs. An
// invalid character sets bit 24.
struct DecodeTables {
    std::array<std::array<std::uint32_t, 256>, 4> quad{};
    constexpr DecodeTables() {
        for (auto& table : quad) table.fill(kBad);
        for (std::uint32_t v = 0; v < 64; ++v) {
            auto c = static_cast<unsigned char>(kAlphabet[v]);
            quad[0][c] = v << 18;
            quad[1][c] = v << 12;
            quad[2][c] = v << 6;
            quad[3][c] = v;
        }
    }
};
constexpr DecodeTables kDecode;

constexpr std::uint64_t PackCycle(const std::uint8_t (&cycle)[8]) {
    std::uint64_t packed = 0;
    for (int i = 7; i >= 0; --i) packed = (packed << 8) | cycle[i];
    return packed;
}
constexpr std::uint64_t kCyclePacked = PackCycle(kScrambleCycle);
constexpr std::uint64_t kHigh = 0x8080808080808080ull;

// Byte-wise add and subtract modulo 256 inside one 64-bit word (no carry
// between bytes), so a whole cycle is applied with a few instructions.
inline std::uint64_t AddBytes(std::uint64_t x, std::uint64_t y) {
    return ((x & ~kHigh) + (y & ~kHigh)) ^ ((x ^ y) & kHigh);
}
inline std::uint64_t SubBytes(std::uint64_t x, std::uint64_t y) {
    return ((x | kHigh) - (y & ~kHigh)) ^ ((x ^ ~y) & kHigh);
}

inline std::uint64_t Load64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// Encodes with an optional packed cycle (0 for plain Base64). The output
// length is a multiple of 4; 8-byte output blocks line up with the cycle.
void Encode(std::string_view input, std::string& out, std::uint64_t cycle) {
    const auto* in = reinterpret_cast<const unsigned char*>(input.data());
    const std::size_t n = input.size();
    const std::size_t outLen = (n + 2) / 3 * 4;
    out.resize(outLen);
    auto* dst = reinterpret_cast<unsigned char*>(out.data());

    std::size_t i = 0, o = 0;
    // Six input bytes -> eight output bytes per step. Reading 8 bytes needs two
    // bytes of slack past the six used.
    for (; i + 8 <= n; i += 6, o += 8) {
        std::uint64_t b = __builtin_bswap64(Load64(in + i));  // b[0] in the top byte
        std::uint64_t word = kPairs.pairs[(b >> 52) & 0xFFF];
        word |= static_cast<std::uint64_t>(kPairs.pairs[(b >> 40) & 0xFFF]) << 16;
        word |= static_cast<std::uint64_t>(kPairs.pairs[(b >> 28) & 0xFFF]) << 32;
        word |= static_cast<std::uint64_t>(kPairs.pairs[(b >> 16) & 0xFFF]) << 48;
        if (cycle) word = AddBytes(word, cycle);
        std::memcpy(dst + o, &word, 8);
    }
    const std::size_t blockEnd = o;
    for (; i + 3 <= n; i += 3, o += 4) {
        std::uint32_t v =
            (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        dst[o] = kAlphabet[v >> 18];
        dst[o + 1] = kAlphabet[(v >> 12) & 63];
        dst[o + 2] = kAlphabet[(v >> 6) & 63];
        dst[o + 3] = kAlphabet[v & 63];
    }
    if (std::size_t rest = n - i; rest > 0) {
        std::uint32_t v = std::uint32_t{in[i]} << 16;
        if (rest == 2) v |= std::uint32_t{in[i + 1]} << 8;
        dst[o] = kAlphabet[v >> 18];
        dst[o + 1] = kAlphabet[(v >> 12) & 63];
        dst[o + 2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        dst[o + 3] = '=';
        o += 4;
    }
    // The tail written byte by byte still needs its offsets: whole-block
    // output already has them.
    if (cycle) {
        for (std::size_t k = blockEnd; k < outLen; ++k)
            dst[k] = static_cast<unsigned char>(dst[k] + kScrambleCycle[k & 7]);
    }
}

// Decodes with an optional packed cycle to remove first, appending to `out`. The text starts
// at a file offset that is a multiple of 8 (where the cycle starts again). Only `last` text
// may end in padding; any other part holds whole quads of the alphabet alone.
bool DecodeAppend(std::string_view text, std::string& out, std::uint64_t cycle, bool last) {
    const auto* src = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    if (n % 4 != 0) return false;
    if (n == 0) return true;
    const std::size_t start = out.size();
    out.resize(start + n / 4 * 3);
    auto* dst = reinterpret_cast<unsigned char*>(out.data()) + start;

    auto quad = [&](const unsigned char* c, unsigned char* d) {
        std::uint32_t v = kDecode.quad[0][c[0]] | kDecode.quad[1][c[1]] | kDecode.quad[2][c[2]] |
                          kDecode.quad[3][c[3]];
        d[0] = static_cast<unsigned char>(v >> 16);
        d[1] = static_cast<unsigned char>(v >> 8);
        d[2] = static_cast<unsigned char>(v);
        return v;
    };

    // Every quad but the text's last holds no padding; the last is handled apart.
    const std::size_t bodyEnd = last ? n - 4 : n;
    std::uint32_t bad = 0;
    std::size_t i = 0, o = 0;
    for (; i + 8 <= bodyEnd; i += 8, o += 6) {
        std::uint64_t word = Load64(src + i);
        if (cycle) word = SubBytes(word, cycle);
        unsigned char c[8];
        std::memcpy(c, &word, 8);
        bad |= quad(c, dst + o) | quad(c + 4, dst + o + 3);
    }
    auto plain = [&](std::size_t k) {
        return cycle ? static_cast<unsigned char>(src[k] - kScrambleCycle[k & 7]) : src[k];
    };
    for (; i < bodyEnd; i += 4, o += 3) {
        unsigned char c[4] = {plain(i), plain(i + 1), plain(i + 2), plain(i + 3)};
        bad |= quad(c, dst + o);
    }
    if (bad & kBad) return false;
    if (!last) return true;

    unsigned char c[4] = {plain(i), plain(i + 1), plain(i + 2), plain(i + 3)};
    int padding = c[3] == '=' ? (c[2] == '=' ? 2 : 1) : 0;
    if (padding == 2) c[2] = 'A';
    if (padding >= 1) c[3] = 'A';
    unsigned char tail[3];
    if (quad(c, tail) & kBad) return false;
    std::memcpy(dst + o, tail, 3 - padding);
    out.resize(start + o + 3 - padding);
    return true;
}

bool Decode(std::string_view text, std::string& out, std::uint64_t cycle) {
    out.clear();
    return DecodeAppend(text, out, cycle, true);
}

}  // namespace

void ApplyScramble(std::span<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(bytes[i] + kScrambleCycle[i & 7]);
}

void RemoveScramble(std::span<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(bytes[i] - kScrambleCycle[i & 7]);
}

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    Encode(bytes, out, 0);
    return out;
}

bool Base64Decode(std::string_view text, std::string& out) {
    return Decode(text, out, 0);
}

void EncodeDataFile(std::string_view json, std::string& out) {
    Encode(json, out, kCyclePacked);
}

bool DecodeDataFile(std::string_view fileBytes, std::string& json) {
    return Decode(fileBytes, json, kCyclePacked);
}

bool DataFileDecoder::Feed(std::string_view part, std::string& json) {
    if (part.size() % 8 != 0 || !DecodeAppend(part, json, kCyclePacked, false)) return false;
    m_Offset += part.size();
    return true;
}

bool DataFileDecoder::Finish(std::string_view rest, std::string& json) {
    if (!DecodeAppend(rest, json, kCyclePacked, true)) return false;
    m_Offset += rest.size();
    return true;
}

}  // namespace brackenkit::essentials
