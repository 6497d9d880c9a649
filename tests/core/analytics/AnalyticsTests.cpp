/*
 * Drives the three analytics managers and checks what reaches an AnalyticsSink, which keeps the
 * records in memory and also appends them to a log file. A call on a manager becomes a record with
 * a channel and a kind, and the tests pick records out by these. The later tests turn to the other
 * direction: push messages and links that FirebaseManager turns into open parameters, either kept
 * in OpenAppParams or handed to a delivery callback. The fixture supplies the engine, the sink and
 * the folder anew for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/analytics/AdjustManager.h"
#include "core/analytics/AnalyticsSink.h"
#include "core/analytics/FacebookManager.h"
#include "core/analytics/FirebaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "essentials/persistence/PersistentDataPath.h"

namespace quillory::lindrel {
namespace {

namespace fs = std::filesystem;

// Each test gets its own engine, a private sink and a temporary data folder for the log file.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so that tests run side by side in separate processes do
        // not write to one log.
        m_Folder = fs::temp_directory_path() /
                   ("lindrel-analytics-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what an aborted earlier run may have left; old lines in the log would upset the
        // tests that count them.
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        // The path is process-wide, so it is set before any event is logged and put back in
        // TearDown.
        brackenkit::essentials::SetPersistentDataPath(m_Folder.string());
        // The engine owns the component; the fixture keeps a plain pointer to it.
        m_Analytics = &m_Engine.CreateObject("Analytics").AddComponent<FirebaseManager>();
        m_Analytics->SetSink(m_Sink);
    }
    void TearDown() override {
        brackenkit::essentials::SetPersistentDataPath(".");
        fs::remove_all(m_Folder);
    }

    // A log that was never created reads as no lines, which the test with file logging off relies
    // on.
    std::vector<std::string> LogLines() const {
        std::ifstream in(m_Folder / "analytics.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path m_Folder;
    engine::Engine m_Engine;
    AnalyticsSink m_Sink;
    FirebaseManager* m_Analytics = nullptr;
};

// Every test makes a new engine and component in the same process, so Instance must give this
// test's component and not one left from an earlier test.
TEST_F(AnalyticsTest, InstanceIsTheComponentThatCameAliveFirst) {
    EXPECT_EQ(FirebaseManager::Instance(), m_Analytics);
}

// The rule across the overloads: an event is logged in any case, and a parameter with an empty
// name is left out. An empty or zero value is still a value, so "Coins" with 0 and "Daily" with no
// text both appear.
TEST_F(AnalyticsTest, EveryOverloadLogsItsParametersOrNoneForAnEmptyName) {
    struct Case {
        const char* label;
        // The lambdas capture nothing, so they convert to plain function pointers; the manager
        // comes in as the argument.
        void (*log)(FirebaseManager&);
        std::vector<Parameter> expected;
    };
    const std::vector<Case> cases = {
        {"name only", [](FirebaseManager& m) { m.LogEvent("E"); }, {}},
        {"list",
         [](FirebaseManager& m) {
             m.LogEvent("E", {Parameter("DealMode", "Classic"), Parameter("DealID", 7)});
         },
         {Parameter("DealMode", "Classic"), Parameter("DealID", 7)}},
        {"empty list", [](FirebaseManager& m) { m.LogEvent("E", std::vector<Parameter>{}); }, {}},
        {"one parameter",
         [](FirebaseManager& m) { m.LogEvent("E", Parameter("StarCount", 5)); },
         {Parameter("StarCount", 5)}},
        {"unnamed parameter", [](FirebaseManager& m) { m.LogEvent("E", Parameter("", 5)); }, {}},
        {"text",
         [](FirebaseManager& m) { m.LogEvent("E", "BG", "theme_3"); },
         {Parameter("BG", "theme_3")}},
        {"text, empty name", [](FirebaseManager& m) { m.LogEvent("E", "", "theme_3"); }, {}},
        {"integer",
         [](FirebaseManager& m) { m.LogEvent("E", "BuyTheme", 250); },
         {Parameter("BuyTheme", 250)}},
        {"integer zero",
         [](FirebaseManager& m) { m.LogEvent("E", "Coins", 0); },
         {Parameter("Coins", 0)}},
        {"integer, empty name", [](FirebaseManager& m) { m.LogEvent("E", "", 250); }, {}},
        {"name, empty text",
         [](FirebaseManager& m) { m.LogEvent("E", "Daily"); },
         {Parameter("Daily", "")}},
        {"empty name, no value", [](FirebaseManager& m) { m.LogEvent("E", ""); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Emptied for each row, so that exactly one event can be expected below.
        m_Sink.Clear();
        c.log(*m_Analytics);
        ASSERT_EQ(m_Sink.Events().size(), 1u);
        EXPECT_EQ(m_Sink.Events()[0]->Name, "E");
        EXPECT_EQ(m_Sink.Events()[0]->Parameters, c.expected);
    }
}

// The integer 12 and the text "12" print alike but must not compare equal, because the kind of a
// parameter is part of its value.
TEST_F(AnalyticsTest, IntegerAndTextParametersStayDistinct) {
    m_Analytics->LogEvent("E", "v", 12);
    m_Analytics->LogEvent("E", "v", "12");
    const auto events = m_Sink.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0]->Parameters[0].IsInteger());
    EXPECT_FALSE(events[1]->Parameters[0].IsInteger());
    EXPECT_NE(events[0]->Parameters[0], events[1]->Parameters[0]);
    EXPECT_EQ(events[1]->Parameters[0].ValueText(), "12");
}

// Walks the manager through its states: loading, failed, then initialized. The property is dropped
// in the first two, while ordinary events are handed on even after a failed start.
TEST_F(AnalyticsTest, LifetimeValuePropertyIsSetOnlyOnceInitialized) {
    m_Analytics->SetUserPropertyLVT(10);  // still Loading
    EXPECT_FALSE(m_Sink.UserProperty("LVT"));

    m_Analytics->CompleteInit(false);
    EXPECT_EQ(m_Analytics->State(), FirebaseStateType::FailedInitialization);
    m_Analytics->SetUserPropertyLVT(20);
    EXPECT_FALSE(m_Sink.UserProperty("LVT"));
    m_Analytics->LogEvent("StillHandedOn");
    EXPECT_EQ(m_Sink.CountEvents("StillHandedOn"), 1u);

    // Init after a failure still brings the manager to Initialized.
    m_Analytics->Init();
    EXPECT_EQ(m_Analytics->State(), FirebaseStateType::Initialized);
    // Larger than 32 bits can hold, so a narrowing on the way to the text would show.
    m_Analytics->SetUserPropertyLVT(1234567890123);
    EXPECT_EQ(m_Sink.UserProperty("LVT"), "1234567890123");
}

TEST_F(AnalyticsTest, UserPropertyReadsTheLastValueSet) {
    m_Analytics->SetUserProperty("Orientation", "Portrait");
    m_Analytics->SetUserProperty("Orientation", "LandscapeLeft");
    EXPECT_EQ(m_Sink.UserProperty("Orientation"), "LandscapeLeft");
    // A property that was not set reads as no value, not as empty text.
    EXPECT_FALSE(m_Sink.UserProperty("USER_CONNECTION_STATUS"));
}

// Parameters are compared as a vector, so their order counts as well as their names and values.
TEST_F(AnalyticsTest, PaidImpressionAndLifetimeUpdateCarryTheirParameters) {
    m_Analytics->LogLVTFirebase(4200, "USD", 2, "unit-7", "NetworkAdapter");
    const AnalyticsRecord* paid = m_Sink.LastEvent("paid_ad_impression");
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->Parameters,
              (std::vector<Parameter>{Parameter("valuemicros", 4200), Parameter("currency", "USD"),
                                      Parameter("precision", 2), Parameter("adunitid", "unit-7"),
                                      Parameter("network", "NetworkAdapter")}));

    // The call gives origin, currency, type and value, but the record lists the currency first.
    m_Analytics->LogLVT("banner", "EUR", "estimated", 99);
    const AnalyticsRecord* lvt = m_Sink.LastEvent("LVT_UPDATE");
    ASSERT_NE(lvt, nullptr);
    EXPECT_EQ(lvt->Parameters,
              (std::vector<Parameter>{Parameter("currency", "EUR"), Parameter("origin", "banner"),
                                      Parameter("type", "estimated"), Parameter("value", 99)}));
}

TEST_F(AnalyticsTest, NonFatalReportsAreKeptApartFromEvents) {
    m_Analytics->LogException("GameTime was below 1 and more than 10 moves");
    // Events() must stay empty: a report goes to NonFatalMessages() and would otherwise distort
    // event counts.
    EXPECT_TRUE(m_Sink.Events().empty());
    EXPECT_EQ(m_Sink.NonFatalMessages(),
              std::vector<std::string>{"GameTime was below 1 and more than 10 moves"});
}

// The exact text is pinned. Integers stand without quotes and text with them, and a line break
// inside a message is escaped, so that a record takes one line of the file whatever it holds.
TEST_F(AnalyticsTest, EachRecordIsAppendedAsOneJsonLine) {
    m_Analytics->LogEvent("SpendCoins", "BuyTheme", 300);
    m_Analytics->SetUserProperty("LVT", "5");
    m_Analytics->LogException("quote \" and\nbreak");
    EXPECT_EQ(
        LogLines(),
        (std::vector<std::string>{
            R"({"channel":"analytics","kind":"event","name":"SpendCoins","parameters":[["BuyTheme",300]]})",
            R"({"channel":"analytics","kind":"user_property","name":"LVT","text":"5"})",
            R"({"channel":"crash_reporting","kind":"non_fatal","name":"non_fatal","text":"quote \" and\nbreak"})",
        }));
}

TEST_F(AnalyticsTest, TheLogIsMovedAsideAtItsLimitKeepingOneOldFile) {
    const std::string line =
        R"({"channel":"analytics","kind":"event","name":"UseHint"})";  // 55 bytes and a break
    // Four lines of 56 bytes, a limit of 224. Of 30 lines, 28 fill seven files and 2 remain: the
    // current log ends with 2 lines and the old one with 4.
    m_Sink.SetLogFileLimit(4 * (line.size() + 1));
    for (int i = 0; i < 30; ++i) m_Analytics->LogEvent("UseHint");
    // Four lines fit; the fifth starts a new file, the old one kept beside it.
    EXPECT_EQ(LogLines().size(), 30u % 4u == 0 ? 4u : 30u % 4u);
    // Each move replaces the earlier old file, so just the seventh full one is left here and no
    // ".2" exists.
    std::ifstream old(m_Folder / "analytics.log.1");
    std::size_t oldLines = 0;
    for (std::string text; std::getline(old, text);) ++oldLines;
    EXPECT_EQ(oldLines, 4u);
    EXPECT_FALSE(fs::exists(m_Folder / "analytics.log.2"));
    // The log may be read and written by its owner and by nobody else.
    EXPECT_EQ(fs::status(m_Folder / "analytics.log").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Every record is still kept in memory.
    EXPECT_EQ(m_Sink.CountEvents("UseHint"), 30u);
}

// Only the file is switched off; the record is still in the sink's memory.
TEST_F(AnalyticsTest, FileLoggingCanBeTurnedOffWithoutLosingRecords) {
    m_Sink.SetFileLogging(false);
    m_Analytics->LogEvent("UseHint");
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(m_Sink.EventNames(), std::vector<std::string>{"UseHint"});
}

// Unlike FirebaseManager, this manager throws events away until Init has run, and Init itself
// leaves one activation record.
TEST_F(AnalyticsTest, SocialEventsAreDroppedBeforeInitialization) {
    FacebookManager& social = m_Engine.CreateObject("Social").AddComponent<FacebookManager>();
    social.SetSink(m_Sink);
    social.LogEvent("Game_Won");
    EXPECT_TRUE(m_Sink.Select(AnalyticsChannel::Social, AnalyticsRecordKind::Event).empty());

    social.Init();
    EXPECT_EQ(m_Sink.Select(AnalyticsChannel::Social, AnalyticsRecordKind::Activation).size(), 1u);
    social.LogEvent("Game_Won", 2.5f, {{"k", "v"}});
    const auto events = m_Sink.Select(AnalyticsChannel::Social, AnalyticsRecordKind::Event);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Name, "Game_Won");
    // 2.5 has an exact binary form, so the float survives the widening and plain equality holds.
    EXPECT_EQ(events[0]->Value, 2.5);
    EXPECT_EQ(events[0]->Parameters, std::vector<Parameter>{Parameter("k", "v")});
    EXPECT_TRUE(m_Sink.Events().empty()) << "social events are not analytics events";
}

// The definitions name one event twice, and the first entry wins: "tok-play", not "tok-second".
// The record carries the token as its name, and an event without a definition leaves no record.
TEST_F(AnalyticsTest, AttributionTracksDefinedEventsAndSkipsMissingOnes) {
    AdjustManager& attribution = m_Engine.CreateObject("Attribution").AddComponent<AdjustManager>();
    attribution.SetSink(m_Sink);
    attribution.SetEventsDefinition(
        {{EventID::Play_10_Games, "tok-play"}, {EventID::Play_10_Games, "tok-second"}});

    EXPECT_EQ(attribution.GetEventDefinition(EventID::Win_2_Games), nullptr);
    ASSERT_NE(attribution.GetEventDefinition(EventID::Play_10_Games), nullptr);
    EXPECT_EQ(attribution.GetEventDefinition(EventID::Play_10_Games)->EventToken, "tok-play");

    attribution.LogEvent(EventID::Win_2_Games);
    attribution.LogEvent(EventID::Play_10_Games);
    const auto events = m_Sink.Select(AnalyticsChannel::Attribution, AnalyticsRecordKind::Event);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Name, "tok-play");
}

// 1,250,000 millionths of a dollar are logged as 1.25, with the currency as the record's name and
// the source as its text.
TEST_F(AnalyticsTest, RevenueIsConvertedFromMillionths) {
    AdjustManager& attribution = m_Engine.CreateObject("Attribution").AddComponent<AdjustManager>();
    attribution.SetSink(m_Sink);
    attribution.LogRevenue(1'250'000, "USD", "admob_sdk");
    const auto revenue = m_Sink.Select(AnalyticsChannel::Attribution, AnalyticsRecordKind::Revenue);
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]->Name, "USD");
    EXPECT_EQ(revenue[0]->Text, "admob_sdk");
    EXPECT_DOUBLE_EQ(*revenue[0]->Value, 1.25);
}

// The open parameters as one comparable line: kind and values.
std::string Describe(const std::shared_ptr<IOpenParams>& params) {
    // No parameters has a word of its own, so the tables can expect "none" like any other outcome.
    if (params == nullptr) return "none";
    if (dynamic_cast<DailyParams*>(params.get())) return "daily";
    if (dynamic_cast<MissionParams*>(params.get())) return "missions";
    if (auto* p = dynamic_cast<OfferParams*>(params.get()))
        return "offer coins=" + std::to_string(p->Coins) + " wands=" + std::to_string(p->Wands);
    if (auto* p = dynamic_cast<ThemeParams*>(params.get())) return "theme '" + p->ThemeID + "'";
    if (auto* p = dynamic_cast<PlayLevelParams*>(params.get()))
        return "level " + std::to_string(p->Difficulty);
    if (auto* p = dynamic_cast<ChallengeParams*>(params.get()))
        return "challenge coins=" + std::to_string(p->Coins) +
               " difficulty=" + std::to_string(p->Difficulty);
    // No table expects this word, so a parameter type without a branch above makes its row fail.
    return "unknown";
}

// The messageType number picks the kind of parameters; text that is no number, or a number without
// a kind, gives none. An offer carries coins or wands, not both: with 300 coins the 2 wands become
// 0, while unreadable coins count as 0 and the wands stay. Types 3 and 5 need a difficulty and
// give none without it. Blanks around a number and a leading plus are accepted.
TEST_F(AnalyticsTest, PushMessagesBecomeOpenParameters) {
    struct Case {
        std::map<std::string, std::string> data;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "none"},
        {{{"coins", "5"}}, "none"},
        {{{"messageType", "x1"}}, "none"},
        {{{"messageType", "9"}}, "none"},
        {{{"messageType", "0"}}, "daily"},
        {{{"messageType", "1"}, {"coins", "300"}, {"wands", "2"}}, "offer coins=300 wands=0"},
        {{{"messageType", "1"}, {"coins", "many"}, {"wands", "2"}}, "offer coins=0 wands=2"},
        {{{"messageType", "1"}}, "offer coins=0 wands=0"},
        {{{"messageType", "2"}, {"themeID", "bg_7"}}, "theme 'bg_7'"},
        {{{"messageType", "2"}}, "theme ''"},
        {{{"messageType", "3"}, {"difficulty", "2"}}, "level 2"},
        {{{"messageType", "3"}}, "none"},
        {{{"messageType", "4"}}, "missions"},
        {{{"messageType", "5"}, {"coins", "100"}, {"difficulty", "4"}},
         "challenge coins=100 difficulty=4"},
        {{{"messageType", "5"}, {"coins", "100"}}, "none"},
        {{{"messageType", " 5 "}, {"coins", "+100"}, {"difficulty", "1"}},
         "challenge coins=100 difficulty=1"},
    };
    for (const Case& c : cases) {
        // Cleared for each row; otherwise a message that sets nothing would show the parameters of
        // the row before.
        m_Analytics->OpenAppParams = nullptr;
        m_Analytics->OnMessageReceived(c.data);
        EXPECT_EQ(Describe(m_Analytics->OpenAppParams), c.expected)
            << (c.data.empty() ? std::string("no data")
                               : c.data.begin()->first + "=" + c.data.begin()->second);
    }
}

// The difficulty 9 lies outside 1 to 4. The choice is random, so each type is tried 20 times and
// the range is checked, not a value.
TEST_F(AnalyticsTest, AnOutOfRangeDifficultyIsReplacedByARandomOne) {
    for (const char* type : {"3", "5"}) {
        for (int run = 0; run < 20; ++run) {
            m_Analytics->OnMessageReceived(
                {{"messageType", type}, {"difficulty", "9"}, {"coins", "1"}});
            // Type 3 gives level parameters and type 5 a challenge; one of the two casts succeeds
            // and the other is null.
            auto* level = dynamic_cast<PlayLevelParams*>(m_Analytics->OpenAppParams.get());
            auto* challenge = dynamic_cast<ChallengeParams*>(m_Analytics->OpenAppParams.get());
            ASSERT_TRUE(level != nullptr || challenge != nullptr);
            const int difficulty = level ? level->Difficulty : challenge->Difficulty;
            EXPECT_GE(difficulty, 1);
            EXPECT_LE(difficulty, 4);
        }
    }
}

// A link counts only behind the manager's own prefix. The number of an offer ends at the
// semicolon: "offer=500;" gives 500 coins, even with more text behind it, "offer=500" gives
// nothing, and "offer=abc;" is an offer of 0.
TEST_F(AnalyticsTest, LinksBecomeOpenParametersOncePerRun) {
    const std::string prefix = m_Analytics->DeepLinkPrefix();
    struct Case {
        std::string url;
        std::string expected;
    };
    // Every address in the table is different, as a repeated one would be ignored and give "none".
    const Case cases[] = {
        {"", "none"},
        {"https://elsewhere.example/offer=500;", "none"},
        {prefix + "dailyChallenge", "challenge coins=0 difficulty=0"},
        {prefix + "offer=500;", "offer coins=500 wands=0"},
        {prefix + "offer=500;/more", "offer coins=500 wands=0"},
        {prefix + "offer=abc;", "offer coins=0 wands=0"},
        {prefix + "offer=500", "none"},
        {prefix + "offer", "none"},
        {prefix + "shop", "none"},
    };
    for (const Case& c : cases) {
        m_Analytics->OpenAppParams = nullptr;
        m_Analytics->OnDynamicLink(c.url);
        EXPECT_EQ(Describe(m_Analytics->OpenAppParams), c.expected) << c.url;
    }
    // Cleared first, so that a null afterwards proves the second visit set nothing; this address
    // was already used in the table.
    m_Analytics->OpenAppParams = nullptr;
    m_Analytics->OnDynamicLink(prefix + "offer=500;");
    EXPECT_EQ(m_Analytics->OpenAppParams, nullptr) << "a link seen before in this run is ignored";
}

// The first callback is asked whether the receiver is ready, and the second takes the parameters.
// While the answer is no, one set is kept and the newest wins, so "missions" replaces "daily".
TEST_F(AnalyticsTest, ParametersGoToAReadyStoreAndWaitOtherwise) {
    bool ready = false;
    std::vector<std::string> delivered;
    m_Analytics->SetOpenParamsDelivery(
        [&] { return ready; },
        [&](std::shared_ptr<IOpenParams> p) { delivered.push_back(Describe(p)); });
    m_Analytics->OnMessageReceived({{"messageType", "0"}});
    m_Analytics->OnMessageReceived({{"messageType", "4"}});
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(Describe(m_Analytics->TakeOpenAppParams()), "missions")
        << "a later one replaces the kept one";
    // Taking the parameters also empties the place they were kept in, so they are not used twice.
    EXPECT_EQ(m_Analytics->OpenAppParams, nullptr);

    // The callback holds `ready` by reference, so the change counts from the next message on,
    // which is delivered at once and not kept.
    ready = true;
    m_Analytics->OnMessageReceived({{"messageType", "0"}});
    EXPECT_EQ(delivered, std::vector<std::string>{"daily"});
    EXPECT_EQ(m_Analytics->OpenAppParams, nullptr);
}

// After a failed start both messaging calls do nothing and leave no trace.
TEST_F(AnalyticsTest, MessagingIsSkippedAfterAFailedStart) {
    m_Analytics->CompleteInit(false);
    m_Analytics->SetupMessaging();
    m_Analytics->AskForPermission();
    EXPECT_FALSE(m_Analytics->MessagingEnabled());
    EXPECT_FALSE(m_Analytics->PermissionRequested());

    m_Analytics->Init();
    // Once initialized, the request goes through, and messaging is enabled without another call to
    // SetupMessaging here.
    m_Analytics->AskForPermission();
    EXPECT_TRUE(m_Analytics->PermissionRequested());
    EXPECT_TRUE(m_Analytics->MessagingEnabled());
}

}  // namespace
}  // namespace quillory::lindrel
