#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillory::engine::json {

// Appends compact JSON (no whitespace) to a string buffer. Commas are inserted
// by looking at the last character written, so the writer keeps no nesting
// stack: callers write keys and values in order and close what they opened.
class Writer {
public:
    Writer() = default;
    explicit Writer(std::size_t reserveBytes) { m_Out.reserve(reserveBytes); }

    void BeginObject() { Separate(), m_Out.push_back('{'); }
    void EndObject() { m_Out.push_back('}'); }
    void BeginArray() { Separate(), m_Out.push_back('['); }
    void EndArray() { m_Out.push_back(']'); }
    void Key(std::string_view key);

    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    // Floats are written in their shortest form that reads back to the same value.
    void Float(float value);
    void Double(double value);
    void Bool(bool value);
    void String(std::string_view value);
    void Null();
    // Appends text that is already valid JSON for one value.
    void Raw(std::string_view json);

    const std::string& Text() const { return m_Out; }
    std::string Take() { return std::move(m_Out); }
    void Clear() { m_Out.clear(); }

private:
    void Separate() {
        if (!m_Out.empty()) {
            char last = m_Out.back();
            if (last != '{' && last != '[' && last != ':') m_Out.push_back(',');
        }
    }

    std::string m_Out;
};

}  // namespace quillory::engine::json
