#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quillory::engine::json {

enum class ValueKind { Null, Bool, Number, String, Array, Object, Invalid };

// A pull parser over one JSON text. The text must outlive the reader.
//
// Objects are walked with BeginObject / NextKey, arrays with BeginArray /
// NextElement; a value the caller does not want is passed over with Skip.
// The first error stops the reader: every later call fails, and Error() says
// where and why. Nothing is allocated except the strings the caller reads.
class Reader {
public:
    explicit Reader(std::string_view text)
        : m_Begin(text.data()), m_Cur(text.data()), m_End(text.data() + text.size()) {}

    ValueKind Peek();

    bool BeginObject() { return Open('{'); }
    // Reads the next key of the current object; false at its closing brace.
    bool NextKey(std::string_view& key);
    // Like NextKey, for a walker that knows which key most likely comes next: a
    // key equal to `expected` (which must need no escaping) is matched in place
    // without scanning. `matched` tells whether `key` is `expected`.
    bool NextKeyExpecting(std::string_view expected, std::string_view& key, bool& matched) {
        matched = false;
        bool more = false;
        if (!BeforeItem('}', more) || !more) return false;
        SkipSpace();
        std::size_t n = expected.size();
        if (static_cast<std::size_t>(m_End - m_Cur) >= n + 3 && m_Cur[0] == '"' &&
            m_Cur[n + 1] == '"' && m_Cur[n + 2] == ':' &&
            SameBytes(m_Cur + 1, expected.data(), n)) {
            m_Cur += n + 3;
            key = expected;
            matched = true;
            return true;
        }
        return ReadKeyAfterComma(key);
    }
    // The fastest form, for compact text we wrote: `pattern` is the expected key
    // with its separator and quotes, `,"name":`. Falls back to NextKeyExpecting
    // for anything else (white space, another key, the end of the object).
    bool NextKeyMatching(std::string_view pattern, std::string_view& key, bool& matched) {
        if (m_Depth > 0) {
            const char* p = pattern.data();
            std::size_t n = pattern.size();
            if (m_First[m_Depth]) ++p, --n;
            if (static_cast<std::size_t>(m_End - m_Cur) >= n && SameBytes(m_Cur, p, n)) {
                m_First[m_Depth] = false;
                m_Cur += n;
                key = pattern.substr(2, pattern.size() - 4);
                matched = true;
                return true;
            }
        }
        return NextKeyExpecting(pattern.substr(2, pattern.size() - 4), key, matched);
    }
    bool BeginArray() { return Open('['); }
    // True when another element follows; false at the closing bracket.
    bool NextElement() {
        bool more = false;
        return BeforeItem(']', more) && more;
    }

    bool ReadInt(std::int64_t& out) {
        // Fast path: a short run of digits ended by a structural character, which
        // is nearly every number in a record.
        const char* p = m_Cur;
        bool negative = p < m_End && *p == '-';
        if (negative) ++p;
        const char* digits = p;
        std::int64_t v = 0;
        while (p < m_End && *p >= '0' && *p <= '9' && p - digits < 17) v = v * 10 + (*p++ - '0');
        std::size_t n = static_cast<std::size_t>(p - digits);
        if (n > 0 && n < 17 && (n == 1 || *digits != '0') &&
            (p == m_End || *p == ',' || *p == '}' || *p == ']') && Ok()) {
            out = negative ? -v : v;
            m_Cur = p;
            return true;
        }
        return ReadIntSlow(out);
    }
    bool ReadUInt(std::uint64_t& out);
    bool ReadDouble(double& out);
    bool ReadFloat(float& out);
    bool ReadBool(bool& out);
    bool ReadString(std::string& out);
    // True (and consumed) when the next value is null.
    bool ReadNull();
    bool Skip();

    // True when only white space is left after the values read.
    bool AtEnd();
    bool Ok() const { return m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    bool Fail(std::string_view why);

private:
    static constexpr int kMaxDepth = 64;

    // Field names are short: word compares beat a call to memcmp.
    static bool SameBytes(const char* a, const char* b, std::size_t n) {
        for (; n >= 8; a += 8, b += 8, n -= 8) {
            std::uint64_t x, y;
            std::memcpy(&x, a, 8);
            std::memcpy(&y, b, 8);
            if (x != y) return false;
        }
        if (n >= 4) {
            std::uint32_t x, y;
            std::memcpy(&x, a, 4);
            std::memcpy(&y, b, 4);
            if (x != y) return false;
            a += 4, b += 4, n -= 4;
        }
        for (; n; --n)
            if (*a++ != *b++) return false;
        return true;
    }
    static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    void SkipSpace() {
        while (m_Cur < m_End && IsSpace(*m_Cur)) ++m_Cur;
    }
    bool Expect(char c) {
        if (m_Cur < m_End && *m_Cur == c) {
            ++m_Cur;
            return true;
        }
        return ExpectSlow(c);
    }
    bool ExpectSlow(char c);
    bool ReadIntSlow(std::int64_t& out);
    bool ReadKeyAfterComma(std::string_view& key);
    bool Open(char c);
    bool BeforeItem(char close, bool& more) {
        more = false;
        if (m_Depth <= 0) return Ok() && Fail("no open object or array");
        SkipSpace();
        if (m_Cur >= m_End) return Fail("unexpected end of text");
        if (*m_Cur == close) {
            ++m_Cur;
            --m_Depth;
            return true;
        }
        if (!m_First[m_Depth] && !Expect(',')) return false;
        m_First[m_Depth] = false;
        more = true;
        return true;
    }
    // Reads a string token; `raw` is its text between the quotes, `escaped` whether
    // it holds escapes that still need decoding.
    bool ScanString(std::string_view& raw, bool& escaped);
    bool Unescape(std::string_view raw, std::string& out);
    bool ScanNumber(std::string_view& token, bool& integral);
    enum class NumberForm { Any, Whole, NonNegativeWhole };
    template <class T>
    bool ReadNumber(T& out, NumberForm form);

    const char* m_Begin;
    const char* m_Cur;
    const char* m_End;
    int m_Depth = 0;
    // Whether the container at each depth has not had an item yet, so the next
    // item needs no comma before it.
    bool m_First[kMaxDepth + 1] = {};
    std::string m_KeyScratch;
    std::string m_Error;
};

}  // namespace quillory::engine::json
