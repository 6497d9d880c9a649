#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quillory::engine::json {

// Appends compact JSON (no whitespace) to a buffer. Commas are inserted by
// looking at the last character written, so the writer keeps no nesting stack:
// callers write keys and values in order and close what they opened.
class Writer {
public:
    Writer() = default;
    explicit Writer(std::size_t reserveBytes) { m_Out.resize(reserveBytes); }

    void BeginObject() { Separate(), Put('{'); }
    void EndObject() { Put('}'); }
    void BeginArray() { Separate(), Put('['); }
    void EndArray() { Put(']'); }
    void Key(std::string_view key);
    // Appends `"key":` for a key known to need no escaping (a field-table name).
    void PlainKey(std::string_view key) {
        Separate();
        char* p = Reserve(key.size() + 3);
        *p++ = '"';
        std::memcpy(p, key.data(), key.size());
        p += key.size();
        *p++ = '"';
        *p = ':';
        m_Len += key.size() + 3;
    }

    void Int(std::int64_t value) {
        Separate();
        // Most numbers in records are small: ranks, ids, indexes, statuses.
        if (static_cast<std::uint64_t>(value) < 1000) {
            AppendSmall(static_cast<unsigned>(value));
            return;
        }
        AppendInt(value);
    }
    void UInt(std::uint64_t value) {
        Separate();
        if (value < 1000) {
            AppendSmall(static_cast<unsigned>(value));
            return;
        }
        AppendUInt(value);
    }
    // Floats are written in their shortest form that reads back to the same value.
    void Float(float value);
    void Double(double value);
    void Bool(bool value);
    void String(std::string_view value);
    void Null();
    // Appends text that is already valid JSON for one value.
    void Raw(std::string_view json);

    std::string_view Text() const { return std::string_view(m_Out.data(), m_Len); }
    std::string Take() {
        m_Out.resize(m_Len);
        m_Len = 0;
        return std::move(m_Out);
    }
    void Clear() { m_Len = 0; }

private:
    // The string is kept at its full capacity and m_Len marks the end of the text,
    // so appends are plain stores instead of checked string operations.
    char* Reserve(std::size_t n) {
        if (m_Len + n > m_Out.size()) Grow(n);
        return m_Out.data() + m_Len;
    }
    void Grow(std::size_t n);
    void AppendSmall(unsigned v) {
        char* p = Reserve(3);
        if (v < 10) {
            p[0] = static_cast<char>('0' + v);
            m_Len += 1;
        } else if (v < 100) {
            p[0] = static_cast<char>('0' + v / 10);
            p[1] = static_cast<char>('0' + v % 10);
            m_Len += 2;
        } else {
            p[0] = static_cast<char>('0' + v / 100);
            p[1] = static_cast<char>('0' + v / 10 % 10);
            p[2] = static_cast<char>('0' + v % 10);
            m_Len += 3;
        }
    }
    void AppendInt(std::int64_t value);
    void AppendUInt(std::uint64_t value);
    void Put(char c) {
        *Reserve(1) = c;
        ++m_Len;
    }
    void Append(const char* text, std::size_t n) {
        std::memcpy(Reserve(n), text, n);
        m_Len += n;
    }
    void Separate() {
        if (m_Len) {
            char last = m_Out[m_Len - 1];
            if (last != '{' && last != '[' && last != ':') Put(',');
        }
    }
    void AppendEscaped(std::string_view text);

    std::string m_Out;
    std::size_t m_Len = 0;
};

}  // namespace quillory::engine::json
