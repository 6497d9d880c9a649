/*
 * Checks the keyed data handed to screens and the ids that name them. Values go into ScreenData
 * under a string key and come back only as the type they were stored with; a missing key or a
 * wrong type raises ScreenDataError, whose exact text is compared. The id tests show that equality
 * and hashing follow the name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>

#include "interface/manager/ScreenData.h"
#include "interface/manager/ScreenID.h"

namespace quillory::lindrel {
namespace {

// Turns a raised ScreenDataError into its message so cases can be compared as strings. An
// exception of another type is not caught here and fails the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ScreenDataError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(ScreenDataTest, LookupsRaiseTheirMessagesAndTryGetDoesNotForAMissingKey) {
    ScreenData data;
    data.Add("HIDE_CLOSE", true);
    data.Add("ACTIVATE_TIME", 1.5f);

    EXPECT_TRUE(data.Get<bool>("HIDE_CLOSE"));
    EXPECT_FLOAT_EQ(data.Get<float>("ACTIVATE_TIME"), 1.5f);

    struct Case {
        const char* label;
        std::function<void()> action;
        std::string message;
    };
    const Case cases[] = {
        {"missing key", [&] { data.Get("MSG_DATA"); },
         "[ScreenData] No object found for key 'MSG_DATA'"},
        {"missing key, typed", [&] { data.Get<bool>("HIDE_PLAY"); },
         "[ScreenData] No object found for key 'HIDE_PLAY'"},
        {"wrong type", [&] { data.Get<int>("HIDE_CLOSE"); },
         "[ScreenData] Could not cast data object 'HIDE_CLOSE' to type 'int'"},
        {"TryGet, wrong type",
         [&] {
             // The stored value is a float, and no conversion to double is tried. TryGet is
             // lenient about a missing key but not about a wrong type.
             double out = 0;
             data.TryGet("ACTIVATE_TIME", out);
         },
         "[ScreenData] Could not cast data object 'ACTIVATE_TIME' to type 'double'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.action), c.message) << c.label;

    EXPECT_NE(ErrorOf([&] { data.Add("HIDE_CLOSE", false); }), "(no error)")
        << "adding a present key is an error";
    EXPECT_TRUE(data.Get<bool>("HIDE_CLOSE")) << "and keeps the first value";

    // Starts as true so that the reset to false by the failed lookup can be seen.
    bool flag = true;
    EXPECT_FALSE(data.TryGet("HIDE_PLAY", flag));
    EXPECT_FALSE(flag) << "a missing key gives the type's default";
    EXPECT_EQ(data.TryGet("HIDE_PLAY"), nullptr);
}

TEST(ScreenDataTest, ValuesOfClassTypeComeBackAsStored) {
    ScreenData data;
    auto shared = std::make_shared<std::string>("record");
    data.Add("RW_DATA", shared);
    // Comparing shared pointers compares addresses, so this proves the same object came back, not
    // an equal copy.
    EXPECT_EQ(data.Get<std::shared_ptr<std::string>>("RW_DATA"), shared);
}

TEST(ScreenIDTest, IdsAreEqualByNameAlone) {
    EXPECT_EQ(ScreenID("MessageNoAd"), ScreenID("MessageNoAd", "UIMessageScreen"));
    EXPECT_NE(ScreenIDs::MessageNoAdID, ScreenIDs::MessageWandID);
    EXPECT_NE(ScreenID("UIMenuScreen"), ScreenID("uimenuscreen")) << "names compare ordinally";
    // Both ids carry the same name, so the set keeps one; this also needs their hashes to agree.
    std::unordered_set<ScreenID> set{ScreenIDs::MenuID, ScreenID("UIMenuScreen")};
    EXPECT_EQ(set.size(), 1u);
    EXPECT_EQ(ScreenIDs::WatchAdID.ToString(), "UIWatchAdScreen");
}

}  // namespace
}  // namespace quillory::lindrel
