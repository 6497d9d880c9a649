/*
 * Exercises a pull-style JSON reader and its writer directly, without records. The caller peeks at
 * a kind, opens a container, moves with NextKey or NextElement and reads each value into its own
 * variable, while failures show in the return values and in Ok. The writer takes calls in document
 * order and places the commas and colons itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/Reader.h"
#include "engine/json/Writer.h"

namespace json = quillory::engine::json;

namespace {

TEST(JsonReader, RejectsMalformedTexts) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"{\"a\":1 \"b\":2}", "missing comma between members"},
        {"{\"a\":1,}", "trailing comma"},
        {"[1,,2]", "double comma"},
        {"{\"a\" 1}", "missing colon"},
        {"\"open", "unterminated string"},
        {"[01]", "leading zero"},
        {"[1.]", "empty fraction"},
        {"[\"\\x\"]", "unknown escape"},
        {"[\"\\u12\"]", "short unicode escape"},
        {"[", "unterminated array"},
    };
    // The results of the single reads are ignored here, so the test relies on an error staying in
    // the reader: NextKey and NextElement must then return false, or the loops would not end.
    for (const Case& c : cases) {
        json::Reader strict(c.text);
        std::string s;
        std::int64_t i = 0;
        std::string_view key;
        if (strict.Peek() == json::ValueKind::Object) {
            strict.BeginObject();
            while (strict.NextKey(key)) strict.ReadInt(i);
        } else if (strict.Peek() == json::ValueKind::Array) {
            strict.BeginArray();
            while (strict.NextElement()) {
                if (strict.Peek() == json::ValueKind::String)
                    strict.ReadString(s);
                else
                    strict.ReadInt(i);
            }
        } else {
            strict.ReadString(s);
        }
        // A text counts as refused either by an error or by characters left after the value.
        EXPECT_FALSE(strict.Ok() && strict.AtEnd()) << c.why << ": " << c.text;
    }
}

TEST(JsonReader, DecodesEscapesAndUnicode) {
    // The raw string hands the backslashes to the reader undecoded. The pair d83c, dca1 joins to
    // 0x10000 + (0x3C << 10) + 0xA1 = U+1F0A1, four bytes in UTF-8.
    json::Reader r(R"(["a\"b\\c\n", "\u00e9\u4e2d", "\ud83c\udca1", "\ud800x"])");
    std::string s;
    ASSERT_TRUE(r.BeginArray());
    ASSERT_TRUE(r.NextElement());
    ASSERT_TRUE(r.ReadString(s));
    EXPECT_EQ(s, "a\"b\\c\n");
    ASSERT_TRUE(r.NextElement());
    ASSERT_TRUE(r.ReadString(s));
    EXPECT_EQ(s, "\xC3\xA9\xE4\xB8\xAD");
    ASSERT_TRUE(r.NextElement());
    ASSERT_TRUE(r.ReadString(s));
    EXPECT_EQ(s, "\xF0\x9F\x82\xA1");
    ASSERT_TRUE(r.NextElement());
    ASSERT_TRUE(r.ReadString(s));
    // The x after the lone surrogate must survive, not be swallowed as its missing half.
    EXPECT_EQ(s, "\xEF\xBF\xBDx") << "a lone surrogate becomes the replacement character";
    EXPECT_FALSE(r.NextElement());
    EXPECT_TRUE(r.AtEnd());
}

TEST(JsonReader, WholeNumbersRefuseFractionsAndOverflow) {
    struct Case {
        const char* text;
        bool ok;
    };
    // 1e3 is refused for its form although its value is whole. 9223372036854775808 is one above
    // the largest signed 64-bit number, while its negative is exactly the smallest and must pass.
    const Case cases[] = {{"12", true},
                          {"-7", true},
                          {"1.5", false},
                          {"1e3", false},
                          {"9223372036854775808", false},
                          {"-9223372036854775808", true}};
    for (const Case& c : cases) {
        json::Reader r(c.text);
        std::int64_t v = 0;
        EXPECT_EQ(r.ReadInt(v), c.ok) << c.text;
    }
}

TEST(JsonReader, DeepNestingFailsInsteadOfOverflowing) {
    // One stack frame for each of 100000 brackets could exhaust the stack, so both the skipping
    // and the stepwise path must stop at a depth limit.
    std::string deep(100000, '[');
    json::Reader skipper(deep);
    EXPECT_FALSE(skipper.Skip());
    json::Reader walker(deep);
    int opened = 0;
    while (walker.BeginArray() && walker.NextElement()) ++opened;
    EXPECT_FALSE(walker.Ok());
    EXPECT_LE(opened, 64);
}

TEST(JsonWriter, WritesWholeNumbersAroundTheShortFormBoundaries) {
    // The values sit on both sides of each change in digit count up to four. INT64_MIN has no
    // positive counterpart, so plain negation before printing would overflow.
    const std::int64_t values[] = {
        0, 9, 10, 99, 100, 999, 1000, -1, -999, 638396640000000000LL, INT64_MIN};
    for (std::int64_t v : values) {
        json::Writer w;
        w.Int(v);
        EXPECT_EQ(w.Text(), std::to_string(v));
        json::Writer u;
        if (v >= 0) {
            u.UInt(static_cast<std::uint64_t>(v));
            EXPECT_EQ(u.Text(), std::to_string(v));
        }
    }
}

TEST(JsonWriter, WritesCompactTextWithEscapes) {
    json::Writer w;
    w.BeginObject();
    w.Key("s");
    w.String("q\"\\\n\x01");
    w.Key("a");
    w.BeginArray();
    w.Int(-3);
    w.Float(0.1f);
    w.Bool(true);
    w.Null();
    w.BeginObject();
    w.EndObject();
    w.EndArray();
    w.EndObject();
    EXPECT_EQ(w.Text(), R"({"s":"q\"\\\n\u0001","a":[-3,0.1,true,null,{}]})");
}

}  // namespace
