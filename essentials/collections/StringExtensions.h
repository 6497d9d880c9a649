#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brackenkit::essentials {

struct StringExtensions {
    // The UTF-8 text with every white-space character removed: the ASCII ones
    // and the Unicode spaces (no-break space, the U+2000 range, line and
    // paragraph separators, ideographic space, ...). Bytes that are not valid
    // UTF-8 are kept as they are.
    static std::string RemoveWhitespace(std::string_view text) {
        std::string out;
        out.reserve(text.size());
        std::size_t i = 0;
        while (i < text.size()) {
            std::size_t length = 1;
            char32_t code = Decode(text, i, length);
            if (!IsWhiteSpace(code)) out.append(text.substr(i, length));
            i += length;
        }
        return out;
    }

    // The Unicode White_Space property.
    static constexpr bool IsWhiteSpace(char32_t c) {
        return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
               (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
               c == 0x205F || c == 0x3000;
    }

private:
    // The code point at text[i] and its byte length; an invalid sequence is
    // one byte that is not white space.
    static char32_t Decode(std::string_view text, std::size_t i, std::size_t& length) {
        auto byte = [&](std::size_t k) {
            return static_cast<unsigned char>(text[k]);
        };
        unsigned char lead = byte(i);
        length = 1;
        if (lead < 0x80) return lead;
        std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (extra == 0 || i + extra >= text.size()) return 0xFFFD;
        char32_t code = lead & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return 0xFFFD;
            code = (code << 6) | (byte(i + k) & 0x3F);
        }
        length = extra + 1;
        return code;
    }
};

}  // namespace brackenkit::essentials
