#pragma once

#include <cstdint>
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
    explicit Reader(std::string_view text) : m_Text(text) {}

    ValueKind Peek();

    bool BeginObject();
    // Reads the next key of the current object; false at its closing brace.
    bool NextKey(std::string_view& key);
    bool BeginArray();
    // True when another element follows; false at the closing bracket.
    bool NextElement();

    bool ReadInt(std::int64_t& out);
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

    void SkipSpace() {
        while (m_Pos < m_Text.size() && IsSpace(m_Text[m_Pos])) ++m_Pos;
    }
    static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    bool Expect(char c);
    bool Open(char c);
    bool BeforeItem(char close, bool& more);
    // Reads a string token; `raw` is its text between the quotes, `escaped` whether
    // it holds escapes that still need decoding.
    bool ScanString(std::string_view& raw, bool& escaped);
    bool Unescape(std::string_view raw, std::string& out);
    bool ScanNumber(std::string_view& token, bool& integral);

    std::string_view m_Text;
    std::size_t m_Pos = 0;
    int m_Depth = 0;
    // Whether the container at each depth has not had an item yet, so the next
    // item needs no comma before it.
    bool m_First[kMaxDepth + 1] = {};
    std::string m_KeyScratch;
    std::string m_Error;
};

}  // namespace quillory::engine::json
