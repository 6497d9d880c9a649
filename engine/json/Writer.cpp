#include "engine/json/Writer.h"

#include <charconv>
#include <cmath>

namespace quillory::engine::json {
namespace {

bool NeedsEscape(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\';
}

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape(c)) continue;
        out.append(text.data() + runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            default: {
                char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                out.append(esc, 6);
            }
        }
    }
    out.append(text.data() + runStart, text.size() - runStart);
}

}  // namespace

void Writer::Key(std::string_view key) {
    Separate();
    m_Out.push_back('"');
    AppendEscaped(m_Out, key);
    m_Out.append("\":");
}

void Writer::Int(std::int64_t value) {
    Separate();
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    m_Out.append(buf, end);
}

void Writer::UInt(std::uint64_t value) {
    Separate();
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    m_Out.append(buf, end);
}

// JSON has no NaN or infinity; a non-finite value is a bug upstream, and writing
// 0 keeps the file readable rather than corrupting the whole record.
void Writer::Float(float value) {
    Separate();
    if (!std::isfinite(value)) value = 0.0f;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    m_Out.append(buf, end);
}

void Writer::Double(double value) {
    Separate();
    if (!std::isfinite(value)) value = 0.0;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    m_Out.append(buf, end);
}

void Writer::Bool(bool value) {
    Separate();
    m_Out.append(value ? "true" : "false");
}

void Writer::String(std::string_view value) {
    Separate();
    m_Out.push_back('"');
    AppendEscaped(m_Out, value);
    m_Out.push_back('"');
}

void Writer::Null() {
    Separate();
    m_Out.append("null");
}

void Writer::Raw(std::string_view json) {
    Separate();
    m_Out.append(json);
}

}  // namespace quillory::engine::json
