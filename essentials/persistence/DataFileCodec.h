#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace brackenkit::essentials {

// The encoded form of a data file: the record's JSON text as standard Base64
// (RFC 4648 alphabet, '=' padding, no line breaks), then scrambled: byte i of
// the file is the Base64 byte plus kScrambleCycle[i % 8], modulo 256. The
// layout is written up in docs/data-files.md; changing the cycle makes every
// existing player file unreadable.
inline constexpr std::uint8_t kScrambleCycle[8] = {7, 2, 11, 5, 13, 3, 9, 1};

// Adds / subtracts the cycle in place, byte i by kScrambleCycle[i % 8].
void ApplyScramble(std::span<std::uint8_t> bytes);
void RemoveScramble(std::span<std::uint8_t> bytes);

// Base64 without the scramble, for other users of the format.
std::string Base64Encode(std::string_view bytes);
// False for anything that is not padded standard Base64; out is then unspecified.
bool Base64Decode(std::string_view text, std::string& out);

// JSON text -> file bytes, in one pass. Replaces out's content.
void EncodeDataFile(std::string_view json, std::string& out);
// File bytes -> JSON text, in one pass. False when the unscrambled bytes are
// not valid Base64.
bool DecodeDataFile(std::string_view fileBytes, std::string& json);

// File bytes -> JSON text a part at a time, so a file is decoded as it is read and its bytes
// are never held whole beside their text. Every part but the last is a multiple of 8 bytes
// long (the scramble's cycle), which keeps each part's cycle and quads where the whole file's
// are; the decoded text is appended to `json`.
class DataFileDecoder {
public:
    // False when the part is not a multiple of 8 bytes or not padding-free Base64 once
    // unscrambled.
    bool Feed(std::string_view part, std::string& json);
    // The file's last bytes (possibly none), which may end in padding.
    bool Finish(std::string_view rest, std::string& json);
    // File bytes taken so far.
    std::size_t Offset() const { return m_Offset; }

private:
    std::size_t m_Offset = 0;
};

}  // namespace brackenkit::essentials
