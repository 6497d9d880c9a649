/*
 * Appends JSON tokens to one growing buffer whose text ends at m_Len. Each value method and Key
 * first calls Separate, which decides on a comma from the last character written, so nothing may
 * be appended between that call and the token itself.
 */
#include "engine/json/Writer.h"

#include <charconv>
#include <cmath>

namespace quillory::engine::json {
namespace {

bool NeedsEscape(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\';
}

}  // namespace

// Doubles the buffer, but to no less than the pending append needs or 256 bytes: at size 256 with
// 250 used, a request for 300 gives 550, not 512. The resize can move the buffer, so pointers from
// an earlier Reserve become invalid.
void Writer::Grow(std::size_t n) {
    std::size_t size = m_Out.size() * 2;
    if (size < m_Len + n) size = m_Len + n;
    if (size < 256) size = 256;
    m_Out.resize(size);
}

// Copies unescaped runs whole and breaks them only at a byte that needs escaping. Bytes from 0x80
// up pass through unchanged, so UTF-8 text stays as it is.
void Writer::AppendEscaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape(c)) continue;
        Append(text.data() + runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
            case '"':
                Append("\\\"", 2);
                break;
            case '\\':
                Append("\\\\", 2);
                break;
            case '\n':
                Append("\\n", 2);
                break;
            case '\r':
                Append("\\r", 2);
                break;
            case '\t':
                Append("\\t", 2);
                break;
            case '\b':
                Append("\\b", 2);
                break;
            case '\f':
                Append("\\f", 2);
                break;
            default: {
                char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                Append(esc, 6);
            }
        }
    }
    Append(text.data() + runStart, text.size() - runStart);
}

void Writer::Key(std::string_view key) {
    Separate();
    Put('"');
    AppendEscaped(key);
    Append("\":", 2);
}

void Writer::AppendInt(std::int64_t value) {
    // 24 bytes hold any 64-bit integer, at most 20 characters with its sign.
    char* p = Reserve(24);
    m_Len += static_cast<std::size_t>(std::to_chars(p, p + 24, value).ptr - p);
}

void Writer::AppendUInt(std::uint64_t value) {
    char* p = Reserve(24);
    m_Len += static_cast<std::size_t>(std::to_chars(p, p + 24, value).ptr - p);
}

// JSON has no NaN or infinity; a non-finite value is a bug upstream, and writing
// 0 keeps the file readable rather than corrupting the whole record.
void Writer::Float(float value) {
    Separate();
    if (!std::isfinite(value)) value = 0.0f;
    char* p = Reserve(32);
    m_Len += static_cast<std::size_t>(std::to_chars(p, p + 32, value).ptr - p);
}

void Writer::Double(double value) {
    Separate();
    if (!std::isfinite(value)) value = 0.0;
    char* p = Reserve(32);
    m_Len += static_cast<std::size_t>(std::to_chars(p, p + 32, value).ptr - p);
}

void Writer::Bool(bool value) {
    Separate();
    if (value)
        Append("true", 4);
    else
        Append("false", 5);
}

void Writer::String(std::string_view value) {
    Separate();
    Put('"');
    AppendEscaped(value);
    // This quote also shields Separate from the content: after "a:" the next item still gets its
    // comma.
    Put('"');
}

void Writer::Null() {
    Separate();
    Append("null", 4);
}

void Writer::Raw(std::string_view json) {
    Separate();
    Append(json.data(), json.size());
}

}  // namespace quillory::engine::json
