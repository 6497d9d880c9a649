/*
 * Reads JSON text front to back through a cursor, with the caller asking for the values it
 * expects. Scanning methods find where a token ends, and the reading methods built on them decode
 * it into the caller's variable. Opening a container goes one level deeper and marks that level as
 * having had no item yet. The first failure is kept with its byte position and moves the cursor to
 * the end, so a caller can make a run of calls and look at the error afterwards.
 */
#include "engine/json/Reader.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace quillory::engine::json {

bool Reader::Fail(std::string_view why) {
    // Later failures follow from the first, so only that one is kept. The offset has to be worked
    // out before the cursor moves below.
    if (m_Error.empty()) {
        m_Error = "JSON error at byte " + std::to_string(m_Cur - m_Begin) + ": ";
        m_Error.append(why);
    }
    // Park at the end so every later call fails fast instead of reading on.
    m_Cur = m_End;
    m_Depth = 0;
    return false;
}

// Skips white space and consumes exactly one character; a mismatch is a failure, not a question
// the caller can retry.
bool Reader::ExpectSlow(char c) {
    SkipSpace();
    if (m_Cur < m_End && *m_Cur == c) {
        ++m_Cur;
        return true;
    }
    return Fail(std::string("expected '") + c + "'");
}

// Consumes white space but not the value, and judges by the first character alone: `tru` counts as
// Bool here and fails in ReadBool. The end of the text gives Invalid without recording an error.
ValueKind Reader::Peek() {
    if (!Ok()) return ValueKind::Invalid;
    SkipSpace();
    if (m_Cur >= m_End) return ValueKind::Invalid;
    switch (*m_Cur) {
        case '{':
            return ValueKind::Object;
        case '[':
            return ValueKind::Array;
        case '"':
            return ValueKind::String;
        case 't':
        case 'f':
            return ValueKind::Bool;
        case 'n':
            return ValueKind::Null;
        default: {
            char c = *m_Cur;
            return (c == '-' || (c >= '0' && c <= '9')) ? ValueKind::Number : ValueKind::Invalid;
        }
    }
}

bool Reader::Open(char c) {
    if (!Ok() || !Expect(c)) return false;
    // Tested before the increment, so the index written below is at most kMaxDepth.
    if (m_Depth >= kMaxDepth) return Fail("nesting too deep");
    m_First[++m_Depth] = true;
    return true;
}

// False means either the end of the object or a failure; Ok() tells the two apart.
bool Reader::NextKey(std::string_view& key) {
    bool more = false;
    if (!BeforeItem('}', more) || !more) return false;
    return ReadKeyAfterComma(key);
}

// A plain key is a view into the text itself. A key with escapes is a view of m_KeyScratch, which
// the next such key overwrites, so callers that keep a key must copy it.
bool Reader::ReadKeyAfterComma(std::string_view& key) {
    SkipSpace();
    std::string_view raw;
    bool escaped = false;
    if (!ScanString(raw, escaped)) return false;
    if (escaped) {
        if (!Unescape(raw, m_KeyScratch)) return false;
        key = m_KeyScratch;
    } else {
        key = raw;
    }
    return Expect(':');
}

// The cursor must already be on the opening quote. `raw` is the text between the quotes with its
// escapes undecoded, and the cursor ends after the closing quote.
bool Reader::ScanString(std::string_view& raw, bool& escaped) {
    if (m_Cur >= m_End || *m_Cur != '"') return Fail("expected a string");
    const char* start = ++m_Cur;
    const char* p = start;
    escaped = false;
    // Field names and most values are short and plain: a byte loop beats library
    // searches here, and it finds escapes on the same pass.
    while (p < m_End && *p != '"') {
        if (*p == '\\') {
            escaped = true;
            // Steps over the escaped character, so the quote in `a\"b` does not end the string.
            if (++p >= m_End) break;
        }
        ++p;
    }
    if (p >= m_End) return Fail("unterminated string");
    raw = std::string_view(start, static_cast<std::size_t>(p - start));
    m_Cur = p + 1;
    return true;
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads exactly four hex digits, and fails if fewer remain: `00e9` builds up as 0, 0, 14, 233.
bool ReadHex4(std::string_view raw, std::size_t at, unsigned& out) {
    if (at + 4 > raw.size()) return false;
    out = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        int v = HexValue(raw[at + i]);
        if (v < 0) return false;
        out = out * 16 + static_cast<unsigned>(v);
    }
    return true;
}

// The character a one-letter escape stands for, or 0 for any other letter.
char SimpleEscape(char letter) {
    // The two strings are parallel: a letter's index in the first picks its character in the
    // second, so they must be changed together.
    constexpr std::string_view from = "\"\\/bfnrt";
    constexpr std::string_view to = "\"\\/\b\f\n\r\t";
    std::size_t at = from.find(letter);
    return at == std::string_view::npos ? '\0' : to[at];
}

// Writes one to four bytes by size of the code point: 0xE9 becomes C3 A9. Unescape replaces lone
// surrogates before calling this.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

bool Reader::Unescape(std::string_view raw, std::string& out) {
    out.clear();
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        // Without the cast, bytes of UTF-8 sequences would be negative where `char` is signed and
        // would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in string");
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (++i >= raw.size()) return Fail("bad escape");
        if (char simple = SimpleEscape(raw[i])) {
            out.push_back(simple);
            continue;
        }
        switch (raw[i]) {
            case 'u': {
                unsigned cp = 0;
                if (!ReadHex4(raw, i + 1, cp)) return Fail("bad \\u escape");
                // Stops on the last hex digit; the loop's own increment moves past it.
                i += 4;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned low = 0;
                    // Joins a surrogate pair: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600. If the second half does not fit, `i` stays put and the next escape
                    // is decoded by itself.
                    if (i + 2 < raw.size() && raw[i + 1] == '\\' && raw[i + 2] == 'u' &&
                        ReadHex4(raw, i + 3, low) && low >= 0xDC00 && low <= 0xDFFF) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        i += 6;
                    } else {
                        cp = 0xFFFD;  // a lone surrogate cannot be written as UTF-8
                    }
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    cp = 0xFFFD;
                }
                AppendUtf8(out, cp);
                break;
            }
            default:
                return Fail("bad escape");
        }
    }
    return true;
}

// Checks the number's form without converting it. A fraction or an exponent clears `integral`, so
// `1e3` does not count as whole although its value is.
bool Reader::ScanNumber(std::string_view& token, bool& integral) {
    SkipSpace();
    const char* start = m_Cur;
    const char* p = m_Cur;
    integral = true;
    if (p < m_End && *p == '-') ++p;
    const char* digits = p;
    while (p < m_End && *p >= '0' && *p <= '9') ++p;
    if (p == digits) return Fail("expected a number");
    // `0`, `-0` and `0.5` pass; `012` does not.
    if (*digits == '0' && p - digits > 1) return Fail("leading zero in number");
    if (p < m_End && *p == '.') {
        integral = false;
        const char* frac = ++p;
        while (p < m_End && *p >= '0' && *p <= '9') ++p;
        if (p == frac) return Fail("bad fraction");
    }
    if (p < m_End && (*p == 'e' || *p == 'E')) {
        integral = false;
        ++p;
        if (p < m_End && (*p == '+' || *p == '-')) ++p;
        const char* exp = p;
        while (p < m_End && *p >= '0' && *p <= '9') ++p;
        if (p == exp) return Fail("bad exponent");
    }
    token = std::string_view(start, static_cast<std::size_t>(p - start));
    m_Cur = p;
    return true;
}

template <class T>
bool Reader::ReadNumber(T& out, NumberForm form) {
    if (!Ok()) return false;
    std::string_view token;
    bool integral = false;
    if (!ScanNumber(token, integral)) return false;
    // The form is checked first, because from_chars would stop at the `.` of `1.5` and the failure
    // would be reported as a range error.
    if (form != NumberForm::Any && !integral) return Fail("expected a whole number");
    if (form == NumberForm::NonNegativeWhole && token.front() == '-')
        return Fail("expected a non-negative whole number");
    // Conversion ignores the locale and reports overflow: 9223372036854775808 fails as a signed
    // 64-bit value but fits the unsigned one.
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    if (ec != std::errc() || end != token.data() + token.size()) return Fail("number out of range");
    return true;
}

bool Reader::ReadIntSlow(std::int64_t& out) {
    return ReadNumber(out, NumberForm::Whole);
}
bool Reader::ReadUInt(std::uint64_t& out) {
    return ReadNumber(out, NumberForm::NonNegativeWhole);
}
bool Reader::ReadDouble(double& out) {
    return ReadNumber(out, NumberForm::Any);
}
bool Reader::ReadFloat(float& out) {
    return ReadNumber(out, NumberForm::Any);
}

bool Reader::ReadBool(bool& out) {
    if (!Ok()) return false;
    SkipSpace();
    std::string_view rest(m_Cur, static_cast<std::size_t>(m_End - m_Cur));
    // Matches just the word; whatever follows it is left for the next call.
    if (rest.starts_with("true")) {
        m_Cur += 4;
        out = true;
        return true;
    }
    if (rest.starts_with("false")) {
        m_Cur += 5;
        out = false;
        return true;
    }
    return Fail("expected true or false");
}

bool Reader::ReadString(std::string& out) {
    if (!Ok()) return false;
    SkipSpace();
    std::string_view raw;
    bool escaped = false;
    if (!ScanString(raw, escaped)) return false;
    // Unescape checks for control characters as it decodes; plain strings get the same check in
    // the loop below before `out` is touched.
    if (escaped) return Unescape(raw, out);
    for (char c : raw)
        if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in string");
    out.assign(raw);
    return true;
}

// Finding something other than null is not a failure: the cursor stays on the value, so a caller
// can try this first and then read the real type.
bool Reader::ReadNull() {
    if (!Ok()) return false;
    SkipSpace();
    if (m_End - m_Cur >= 4 && std::string_view(m_Cur, 4) == "null") {
        m_Cur += 4;
        return true;
    }
    return false;
}

// Iterative, so hostile nesting cannot overflow the stack.
bool Reader::Skip() {
    if (!Ok()) return false;
    // Counts the brackets opened inside this call, apart from m_Depth. A scalar leaves it at 0 and
    // ends the loop after one pass; `[1,{"a":2}]` takes it through 1, 2, 1 and 0.
    int depth = 0;
    do {
        SkipSpace();
        if (m_Cur >= m_End) return Fail("unexpected end of text");
        char c = *m_Cur;
        if (c == '{' || c == '[') {
            ++m_Cur;
            ++depth;
        } else if (c == '}' || c == ']') {
            // At depth 0 a closing bracket belongs to the caller's container, so there is no value
            // here to skip.
            if (depth == 0) return Fail("unexpected closing bracket");
            ++m_Cur;
            --depth;
        } else if (c == ',' || c == ':') {
            if (depth == 0) return Fail("unexpected separator");
            ++m_Cur;
        } else if (c == '"') {
            std::string_view raw;
            bool escaped = false;
            if (!ScanString(raw, escaped)) return false;
        } else if (c == 't' || c == 'f') {
            bool b = false;
            if (!ReadBool(b)) return false;
        } else if (c == 'n') {
            // ReadNull records no error of its own, so a misspelt word has to be failed here.
            if (!ReadNull()) return Fail("expected null");
        } else {
            std::string_view token;
            bool integral = false;
            if (!ScanNumber(token, integral)) return false;
        }
    } while (depth > 0);
    return true;
}

bool Reader::AtEnd() {
    SkipSpace();
    // Position alone is not enough: Fail also leaves the cursor at the end with a depth of 0.
    return Ok() && m_Cur == m_End && m_Depth == 0;
}

}  // namespace quillory::engine::json
