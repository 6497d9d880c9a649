// What the script's dispatch builds from a payload, and what it refuses: numbers past their
// field's range are refused rather than read around, dates that do not exist, goals that fail
// their checks, and payloads larger or deeper than any event's.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game/EventRegistry.h"
#include "core/analytics/OpenParams.h"
#include "core/events/StoreEvents.h"

namespace quillory::lindrel::app {
namespace {

// Runs script payloads through the store's event registry and checks both outcomes: an event
// object, or null with a reason in the error text. Make is the single path for both tests. The
// first test goes through a table of payloads and looks only at whether an event was built and, if
// not, why; the second opens the built events and compares the numbers they carry. No application
// is started.
std::unique_ptr<brackenkit::essentials::flux::IFluxEvent> Make(const std::string& event,
                                                               const std::string& payload,
                                                               std::string& error) {
    // Emptied first, so a message left by an earlier call on the same string cannot pass for this
    // one's.
    error.clear();
    return EventRegistry::Store().Make(event, payload, &error);
}

// Several numbers are chosen because they would wrap to a believable value: 18446744073709551516
// is 2^64 - 100, which reads as -100 in 64 bits, and 4294967396 is 2^32 + 100, which reads as 100
// in 32. The bracket payloads differ in depth: 100000 levels must stop at the size and depth
// limit, while 40 must get past it and fail as a goal.
TEST(EventRegistry, NumbersPastTheirFieldsRangeAreRefused) {
    struct Case {
        const char* event;
        std::string payload;
        const char* refusal;  // part of the error; "" when the event is built
    } cases[] = {
        {"AddCoinsEvent", R"({"Amount":-100})", ""},
        {"AddCoinsEvent", R"({"Amount":2147483647})", ""},
        {"AddCoinsEvent", R"({"Amount":18446744073709551516})", "Amount lies between"},
        {"AddCoinsEvent", R"({"Amount":2147483648})", "Amount lies between"},
        {"AddCoinsEvent", R"({"Amount":-2147483649})", "Amount lies between"},
        {"AddCoinsEvent", R"({"Amount":1.5})", "whole number"},
        {"AddMagicWandEvent", R"({"Amount":9223372036854775808})", "Amount lies between"},
        {"RegisterOpenParamsEvent", R"({"Params":{"Kind":"Offer","Coins":100,"Wands":2}})", ""},
        {"RegisterOpenParamsEvent", R"({"Params":{"Kind":"Offer","Coins":4294967396}})",
         "Coins lies between"},
        {"RegisterOpenParamsEvent", R"({"Params":{"Kind":"Challenge","Coins":-4294967196}})",
         "Coins lies between"},
        {"UserRatedAppEvent", R"({"Stars":5})", ""},
        {"UserRatedAppEvent", R"({"Stars":6})", "Stars lies between"},
        {"ThemeSelectedEvent", R"({"Category":3,"ID":"ft_1","Cost":300})", "Category"},
        {"UseMagicWandEvent", R"({"Delay":0.5})", ""},
        {"UseMagicWandEvent", R"({"Delay":1e300})", "Delay lies between"},
        {"UseMagicWandEvent", R"({"Delay":-1})", "Delay lies between"},
        {"StartDailyGameEvent", R"({"Date":"2028-02-29"})", ""},
        {"StartDailyGameEvent", R"({"Date":"2026-02-31"})", "is a date"},
        {"StartDailyGameEvent", R"({"Date":"2027-02-29"})", "is a date"},
        {"StartNextDailyGameEvent", R"({"Current":"2026-04-31"})", "is a date"},
        {"StartNextDailyGameEvent", R"({"Current":"10000-01-01"})", "is a date"},
        {"StarGoalEvent", R"({"Goal":{"_Type":6,"_ID":"g","_NumSuits":2,"_Difficulty":1}})", ""},
        {"StarGoalEvent", R"({"Goal":{"_Type":6,"_ID":"g","_NumSuits":3}})", "_NumSuits 3"},
        {"StarGoalEvent", R"({"Goal":{"_Type":42,"_ID":"g","_NumSuits":1}})", "_Type"},
        {"StarGoalEvent", R"({"Goal":{"_Type":6,"_NumSuits":1,"_Needed":-3}})", "negative"},
        {"StarGoalEvent", R"({"Goal":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "larger or deeper"},
        {"StarGoalEvent", R"({"Goal":)" + std::string(40, '[') + std::string(40, ']') + "}",
         "goal record"},
        {"AddCoinsEvent", R"({"Amount":1,"pad":")" + std::string(70000, 'x') + R"("})",
         "larger or deeper"},
    };
    for (const Case& c : cases) {
        // The payload is cut to 80 characters because the longest here runs to over 200000.
        SCOPED_TRACE(std::string(c.event) + " " + c.payload.substr(0, 80));
        std::string error;
        auto event = Make(c.event, c.payload, error);
        // An empty refusal needs its own branch: find("") matches every string, so the check below
        // would prove nothing.
        if (*c.refusal == '\0') {
            EXPECT_NE(event, nullptr) << error;
        } else {
            EXPECT_EQ(event, nullptr);
            // Only a fragment is matched, so the rest of the message may be reworded without
            // touching the table.
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        }
    }
}

TEST(EventRegistry, NumbersWithinRangeArriveWhole) {
    std::string error;
    auto coins = Make("AddCoinsEvent", R"({"Amount":-100})", error);
    ASSERT_NE(coins, nullptr) << error;
    // The cast is unchecked and relies on the event name giving this type; the assertion before it
    // rules out null.
    EXPECT_EQ(static_cast<AddCoinsEvent&>(*coins).Amount, -100);
    auto offer = Make("RegisterOpenParamsEvent",
                      R"({"Params":{"Kind":"Offer","Coins":2147483647,"Wands":3}})", error);
    ASSERT_NE(offer, nullptr) << error;
    // Params is held through a base type, so the checked cast also proves that Kind "Offer" built
    // an OfferParams. The event keeps ownership, so the pointer is good only while offer lives.
    auto* params =
        dynamic_cast<OfferParams*>(static_cast<RegisterOpenParamsEvent&>(*offer).Params.get());
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->Coins, 2147483647);
    EXPECT_EQ(params->Wands, 3);
}

}  // namespace
}  // namespace quillory::lindrel::app
