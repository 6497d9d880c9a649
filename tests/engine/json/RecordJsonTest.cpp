/*
 * Checks that whole records turn into JSON text and back through a field table that each class
 * supplies. ToJson writes the fields in table order, and FromJson fills an existing object, so
 * whatever the text leaves out keeps its earlier value. The first tests cover layout, round trips
 * and tolerated input; the later ones cover refusals, where the call must return false and give a
 * message, and randomly damaged text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace json = quillory::engine::json;

namespace {

// The gap before 7 shows whether the number of the enumerator is written and not its position.
enum class Colour : int { Red = 0, Green = 1, Blue = 7 };

class Inner {
public:
    int m_A = 5;
    std::string m_Name = "none";

    // The type_identity argument lets argument-dependent lookup find this friend without an object
    // of the class. The JSON key is given apart from the member name, so renaming a member leaves
    // the format alone.
    friend constexpr auto RecordFields(std::type_identity<Inner>) {
        return std::tuple{json::Field{"_A", &Inner::m_A}, json::Field{"_Name", &Inner::m_Name}};
    }
};

// The scalar defaults are all non-zero, so a field left untouched can be told from one that was
// zeroed.
class Outer {
public:
    Colour m_Colour = Colour::Green;
    std::uint8_t m_Byte = 9;
    float m_Time = 1.5f;
    std::int64_t m_Stamp = -1;
    bool m_Flag = true;
    std::vector<Inner> m_Items;
    std::optional<Inner> m_Maybe;

    friend constexpr auto RecordFields(std::type_identity<Outer>) {
        return std::tuple{
            json::Field{"_Colour", &Outer::m_Colour}, json::Field{"_Byte", &Outer::m_Byte},
            json::Field{"_Time", &Outer::m_Time},     json::Field{"_Stamp", &Outer::m_Stamp},
            json::Field{"_Flag", &Outer::m_Flag},     json::Field{"_Items", &Outer::m_Items},
            json::Field{"_Maybe", &Outer::m_Maybe}};
    }
};

TEST(RecordJson, WritesFieldsInTableOrderWithoutWhitespace) {
    Outer o;
    o.m_Colour = Colour::Blue;
    o.m_Items.push_back(Inner{});
    o.m_Items.push_back(Inner{-2, "x\"y"});
    // An enum is written as its number, an empty optional as null, and list elements through their
    // own table.
    EXPECT_EQ(json::ToJson(o),
              R"({"_Colour":7,"_Byte":9,"_Time":1.5,"_Stamp":-1,"_Flag":true,)"
              R"("_Items":[{"_A":5,"_Name":"none"},{"_A":-2,"_Name":"x\"y"}],"_Maybe":null})");
}

TEST(RecordJson, RoundTripsEveryField) {
    Outer o;
    o.m_Colour = Colour::Red;
    o.m_Byte = 255;
    o.m_Time = 1234.5678f;
    // Setting bit 62 puts the number in the upper half of the positive 64-bit range, far beyond
    // what 32 bits hold.
    o.m_Stamp = 638396640000000000LL | (1LL << 62);
    o.m_Flag = false;
    o.m_Items = {Inner{1, "a"}, Inner{2, ""}};
    o.m_Maybe = Inner{3, "\xE4\xB8\xAD"};
    Outer back;
    ASSERT_TRUE(json::FromJson(json::ToJson(o), back));
    // The records are compared through their text because Outer defines no equality operator.
    EXPECT_EQ(json::ToJson(back), json::ToJson(o));
    EXPECT_EQ(back.m_Time, o.m_Time) << "shortest float text must read back exactly";
}

TEST(RecordJson, MissingKeysKeepConstructorValuesAndUnknownKeysAreIgnored) {
    Outer back;
    // The unknown value is nested, so it must be skipped as a whole before _Flag can be read. The
    // list element starts from Inner's defaults, which is why its m_A is 5.
    ASSERT_TRUE(json::FromJson(
        R"({"_Unknown":{"deep":[1,{"x":null}]},"_Flag":false,"_Items":[{"_Name":"n","_Extra":3}]})",
        back));
    EXPECT_EQ(back.m_Colour, Colour::Green);
    EXPECT_EQ(back.m_Byte, 9);
    EXPECT_FALSE(back.m_Flag);
    ASSERT_EQ(back.m_Items.size(), 1u);
    EXPECT_EQ(back.m_Items[0].m_A, 5);
    EXPECT_EQ(back.m_Items[0].m_Name, "n");
}

TEST(RecordJson, TextWithWhiteSpaceReadsLikeCompactText) {
    Outer o;
    o.m_Items = {Inner{1, "a"}, Inner{2, "b"}};
    Outer back;
    ASSERT_TRUE(json::FromJson(
        " {\n  \"_Colour\" : 0 ,\t\"_Byte\":3,\r\n \"_Items\" : [ {\"_A\" :1, \"_Name\":\"a\"} ,"
        "{ \"_A\":2,\"_Name\" : \"b\" } ] } ",
        back));
    EXPECT_EQ(back.m_Colour, Colour::Red);
    EXPECT_EQ(back.m_Byte, 3);
    EXPECT_EQ(json::ToJson(back.m_Items), json::ToJson(o.m_Items));
}

TEST(RecordJson, KeysAfterTheLastFieldAndOutOfOrderKeysAreRead) {
    Inner back;
    // _A comes after _Name here but before it in the table, so the key search must be able to go
    // back and not just on from the last match.
    ASSERT_TRUE(json::FromJson(R"({"_Name":"a","_A":2,"_Name":"b","_Late":[1]})", back));
    EXPECT_EQ(back.m_A, 2);
    EXPECT_EQ(back.m_Name, "b") << "a repeated key takes its last value";
}

TEST(RecordJson, RefusesValuesThatDoNotFitTheirField) {
    struct Case {
        const char* text;
        const char* why;
    };
    // 256 and -1 lie just outside a byte and would wrap to 0 and 255 if they were merely cast. In
    // the last case the record itself is complete, and the text after it alone must cause the
    // failure.
    const Case cases[] = {
        {R"({"_Byte":256})", "byte overflow"},         {R"({"_Byte":-1})", "negative byte"},
        {R"({"_Stamp":"12"})", "string for a number"}, {R"({"_Flag":1})", "number for a bool"},
        {R"({"_Items":{}})", "object for a list"},     {R"({"_Time":1.0} x)", "trailing text"},
    };
    for (const Case& c : cases) {
        Outer back;
        std::string error;
        EXPECT_FALSE(json::FromJson(c.text, back, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

}  // namespace

namespace {

// Damaged files reach the reader (a truncated save, a flipped byte): whatever the
// damage, reading must end in a clean failure or a record, never in a crash or a
// read past the text (the sanitizer build checks the latter).
TEST(RecordJson, DamagedTextsFailCleanly) {
    Outer o;
    o.m_Items = {Inner{1, "a\\b"}, Inner{2, "\xE4\xB8\xAD"}};
    o.m_Maybe = Inner{3, "q"};
    const std::string good = json::ToJson(o);
    // A fixed seed makes the damage repeatable from run to run; the unsigned arithmetic wraps
    // modulo 2^32 by definition.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        return seed = seed * 1664525u + 1013904223u;
    };
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        switch (next() % 3) {
            case 0:
                text[next() % text.size()] = static_cast<char>(next() & 0xFF);
                break;
            case 1:
                // The remainder is less than the current size, so at least one byte is cut off and
                // the text may become empty.
                text.resize(next() % text.size());
                break;
            default:
                // The position is inside the text, as erase requires, and a count reaching past
                // the end is cut short by the string.
                text.erase(next() % text.size(), 1 + next() % 4);
                break;
        }
        Outer back;
        std::string error;
        // Success is allowed too, since a changed digit can still leave a valid record.
        if (!json::FromJson(text, back, &error)) {
            ++failures;
            EXPECT_FALSE(error.empty());
        }
    }
    EXPECT_GT(failures, 0);
}

}  // namespace
