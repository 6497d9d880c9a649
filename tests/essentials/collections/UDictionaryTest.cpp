/*
 * Checks that a dictionary survives a JSON round trip in order, that bad key and value lists are
 * refused, and that removal preserves order. The dictionary has two forms of its entries: the
 * lookup side and a pair of lists that are serialized. OnBeforeSerialize fills the lists from the
 * entries, and OnAfterDeserialize rebuilds the entries from the lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "essentials/collections/UDictionary.h"

namespace json = quillory::engine::json;
using brackenkit::essentials::UDictionary;

namespace {

TEST(UDictionary, SavesInEnumerationOrderAndLoadsTheSameEntries) {
    UDictionary<int, std::string> d;
    d.Add(2, "b");
    d.Add(1, "a");
    std::string text = json::ToJson(d);
    EXPECT_EQ(text, R"({"keys":[2,1],"values":["b","a"]})");

    UDictionary<int, std::string> back;
    ASSERT_TRUE(json::FromJson(text, back));
    ASSERT_EQ(back.Count(), 2u);
    EXPECT_EQ(back.At(2), "b");
    EXPECT_EQ(back.At(1), "a");
    EXPECT_EQ(back.KeyAt(0), 2);

    d.OnBeforeSerialize();
    EXPECT_EQ(d.Keys(), (std::vector<int>{2, 1}));
}

TEST(UDictionary, BadListsFailTheLoadWithTheirMessages) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"keys":[1,1],"values":["a","b"]})",
         "An item with the same key has already been added. Key: 1"},
        {R"({"keys":[1,2,3],"values":["a","b"]})",
         "there are 3 keys and 2 values after deserialization. Make sure that both key and value "
         "types are serializable."},
    };
    for (const Case& c : cases) {
        UDictionary<int, std::string> d;
        std::string error;
        EXPECT_FALSE(json::FromJson(c.text, d, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A refused load leaves no partial result: key 1 is good the first time it appears, yet it
        // is not kept.
        EXPECT_EQ(d.Count(), 0u);
    }
}

TEST(UDictionary, DirectDeserializeRaisesAndPairAddReachesOnlyTheLists) {
    UDictionary<int, std::string> d;
    // The braces select the one-argument overload that takes a pair, which is not the same as
    // Add(key, value).
    d.Add({4, "d"});
    EXPECT_FALSE(d.ContainsKey(4)) << "a pair added to the lists reaches the dictionary at load";
    d.OnAfterDeserialize();
    EXPECT_EQ(d.At(4), "d");

    d.Keys().push_back(5);
    EXPECT_THROW(d.OnAfterDeserialize(), std::runtime_error);
    // With the counts equal again, changing the new key 5 to the used key 4 must raise the other
    // exception type.
    d.Values().push_back("e");
    d.Keys().back() = 4;
    EXPECT_THROW(d.OnAfterDeserialize(), std::invalid_argument);
}

TEST(UDictionary, RemoveKeepsOrderAndLookups) {
    UDictionary<std::string, int> d;
    d.Add("x", 1);
    d.Add("y", 2);
    d.Add("z", 3);
    EXPECT_TRUE(d.Remove("y"));
    EXPECT_FALSE(d.Remove("y"));
    EXPECT_EQ(d.KeyAt(1), "z");
    // "z" moved from position 2 to 1, and its lookup has to follow that shift.
    EXPECT_EQ(*d.Find("z"), 3);
    EXPECT_THROW(d.Add("x", 9), std::invalid_argument);
}

}  // namespace
