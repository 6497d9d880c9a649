// The headless application driven by line scripts, as a script author sees it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/config/RemoteConfigRecords.h"
#include "core/constants/CoreConstants.h"
#include "core/daily/DailyChallengesData.h"
#include "core/daily/DayKeys.h"
#include "essentials/persistence/DataFiles.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "tests/e2e/app/AppRunner.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;

// The names come back in the order of the answer, so comparing the result with a list checks the
// order as well as the presence of each step. `startup` is const, and the const operator[] of
// nlohmann::json inserts nothing, so the key "steps" must exist.
std::vector<std::string> StepNames(const json& startup) {
    std::vector<std::string> names;
    for (const json& step : startup["steps"]) names.push_back(step["name"].get<std::string>());
    return names;
}

// The analytics log lines of the run in `dataDir` that set user property `name`.
std::vector<std::string> UserPropertyValues(const TempFolder& dataDir, const std::string& name) {
    std::vector<std::string> values;
    // A log that was never written leaves the stream in a failed state; the loop below then does
    // not run and the caller gets an empty list instead of an error.
    std::ifstream log(dataDir.Path() / "analytics.log");
    for (std::string line; std::getline(log, line);) {
        // With the last argument false, a line that is not valid JSON gives a discarded value
        // instead of an exception.
        auto record = json::parse(line, nullptr, false);
        // The discarded test has to come first: value() throws on anything that is not an object,
        // a discarded value included.
        if (record.is_discarded() || record.value("kind", "") != "user_property") continue;
        // Values are kept in log order and repeats are kept too, so a caller that compares with a
        // one-element list also checks that the property was set just once.
        if (record.value("name", "") == name) values.push_back(record.value("text", ""));
    }
    return values;
}

TEST(LindrelApp, FirstStartOfflineCreatesTheManagersInOrderAndDealsTheFirstGame) {
    TempFolder data;
    // Answers are read by the position of their command: "startup" is 0, "game" 1, "records" 2.
    // The 2.5 seconds of "run" leave time for the connection report checked at the end, which
    // needs two.
    AppRun run = RunApp(data.Path(), {"startup", "game", "records", "run 2.5", "screens"});
    ASSERT_EQ(run.exitCode, 0) << run.errorText;

    // Answer() returns by value, so the parsed JSON is held in a local; `steps` below is a
    // reference into it.
    const json startup = run.Answer(0);
    EXPECT_TRUE(startup["ready"].get<bool>());
    const std::vector<std::string> expected{"DeviceHandler",
                                            "AssetBundleManager",
                                            "InternetChecker",
                                            "FirebaseManager",
                                            "AdsManager",
                                            "FacebookManager",
                                            "AdjustManager",
                                            "GameServicesTracker",
                                            "LocalizationManager",
                                            "AudioManager",
                                            "LindrelStore",
                                            "UIManager",
                                            "LocalNotificationManager",
                                            "MultiTouchOff",
                                            "LoadGameScene",
                                            "GameSceneLoaded"};
    // The whole list is compared, so a step that is added, dropped or moved fails here, and
    // `expected` has to change together with the startup sequence.
    EXPECT_EQ(StepNames(startup), expected);
    // One manager per frame: each step after the first two waits at least for the frame before
    // it, except where a step runs in the frame its wait ended (analytics to ads) or in the
    // same step (audio with the store, the scene load with its completion).
    const auto& steps = startup["steps"];
    // Starts at 1 because each step is compared with the one before it. Equal frame numbers pass;
    // only a step that ran in an earlier frame than its predecessor fails.
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_GE(steps[i]["frame"].get<int>(), steps[i - 1]["frame"].get<int>())
            << steps[i]["name"];
    // Strict, unlike the loop: the first two steps may not share a frame.
    EXPECT_LT(steps[0]["frame"].get<int>(), steps[1]["frame"].get<int>());

    const json game = run.Answer(1);
    EXPECT_EQ(game["mode"], "classic");
    EXPECT_EQ(game["dealID"], 343);
    EXPECT_EQ(game["suits"], 1);
    EXPECT_EQ(game["dealType"], "Normal");
    EXPECT_EQ(game["summary"]["phase"], "Playing");
    EXPECT_EQ(game["summary"]["progress"], "Playing");
    EXPECT_EQ(game["summary"]["moves"], 0);
    EXPECT_EQ(game["summary"]["stock"], 5);

    const json records = run.Answer(2);
    // The expected amount is read from the default configuration rather than written as a number,
    // so a changed default does not break the test.
    EXPECT_EQ(records["user"]["_Coins"], RC_GameSetup::GetDefault().start_coins);
    // The count goes up with each start over the same data folder: the two-suit test below reads 2
    // after its second run.
    EXPECT_EQ(records["user"]["_Sessions"], 1);
    EXPECT_EQ(records["device"]["_Version"], 3);
    EXPECT_TRUE(records["config"].contains("_DealSuitType"));
    EXPECT_TRUE(records["stats"].contains("_Records"));

    // Two seconds after the first game the connection state is reported: offline here.
    EXPECT_EQ(UserPropertyValues(data, "USER_CONNECTION_STATUS"),
              std::vector<std::string>{"OFFLINE"});
}

TEST(LindrelApp, CommandsThatCannotBeUsedAnswerAnErrorAndTheScriptGoesOn) {
    struct Case {
        std::string line;
        std::string errorPart;
    };
    // Each `errorPart` is only a fragment that the error must contain, so the rest of the wording
    // is free to change. Several lines sit just past a limit: column 10 where 9 is the last, 61
    // seconds where 60 is the most, month 13. The last one carries a byte that is not valid UTF-8;
    // its answer must still parse as JSON, or Answer() fails the test.
    const std::vector<Case> cases{
        {"", "empty line"},
        {"jump", "unknown command 'jump'"},
        {"run", "run takes one number"},
        {"run -1", "SECONDS is a number"},
        {"run soon", "SECONDS is a number"},
        {"settle 61", "SECONDS is a number from 0 to 60"},
        {"settle 1 2", "settle takes at most one number"},
        {"move 1 2", "move takes three numbers"},
        {"move 1 10 1", "columns are numbered 0 to 9"},
        {"move 1 2 0", "COUNT is a number of cards"},
        {"tap 0", "tap takes two numbers"},
        {"tap 0 -1", "ROW counts from 0"},
        {"deal now", "deal takes no arguments"},
        {"game 1", "game takes no arguments"},
        {"press", "press takes one name"},
        {"press UINothing.Click", "press UINothing.Click:"},
        {"dispatch", "dispatch takes an event name"},
        {"dispatch NoSuchEvent {}", "unknown event 'NoSuchEvent'"},
        {"dispatch StartClassicGameEvent {\"SuitType\":3}", "SuitType is 1, 2 or 4"},
        {"dispatch StartClassicGameEvent {}", "needs the field SuitType"},
        {"dispatch StartClassicGameEvent [1]", "one JSON object"},
        {"dispatch StartClassicGameEvent {\"SuitType\":", "one JSON object"},
        {"dispatch ChangeMusicEvent {\"On\":1}", "On is true or false"},
        {"dispatch StartDailyGameEvent {\"Date\":\"2026-13-01\"}", "a date YYYY-MM-DD"},
        {"dispatch UseMagicWandEvent {\"Delay\":\"x\"}", "Delay is a number"},
        {"dispatch RegisterOpenParamsEvent {\"Params\":{\"Kind\":\"Gift\"}}", "is not known"},
        {"move 1 2 3 \xff", "move takes three numbers"},
    };
    TempFolder data;
    std::vector<std::string> script;
    // One command per case, in order, so answer i belongs to case i. Even the empty line must be
    // answered, otherwise all later answers would shift by one.
    for (const Case& c : cases) script.push_back(c.line);
    // Comes after all the refused lines, so its answer at index cases.size() shows the game as
    // they left it.
    script.push_back("game");
    AppRun run = RunApp(data.Path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    // Has to stop the test on a mismatch, since the loop reads answers by index. The extra one is
    // the closing "game".
    ASSERT_EQ(run.lines.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const json answer = run.Answer(i);
        // An assertion rather than an expectation because the next check reads answer["error"],
        // and on a const object that key must exist.
        ASSERT_TRUE(answer.contains("error")) << cases[i].line << " -> " << run.lines[i];
        EXPECT_NE(answer["error"].get<std::string>().find(cases[i].errorPart), std::string::npos)
            << cases[i].line << " -> " << run.lines[i];
    }
    // None of them touched the game.
    EXPECT_EQ(run.Answer(cases.size())["summary"]["moves"], 0);
}

// The events the screens dispatch, each by name with its payload: the records change as the
// event says, and a payload the event cannot take is answered with the error.
TEST(LindrelApp, TheScreensEventsAreDispatchedByNameWithTheirPayloads) {
    // What one record field holds after the dispatch: for a list, one of its elements; null, a
    // time stamp that is set.
    struct Change {
        // Each slash goes one level down and a number picks a list element:
        // "/daily/_ChallengeRewards/values/0/R1_C" is the field R1_C of the first entry of values.
        const char* field;  // a JSON pointer into the records answer
        json value;
    };
    struct Case {
        std::string line;
        std::vector<Change> changes;  // none: the line is refused
        // Read only for a refused line, so the accepted cases leave it empty.
        const char* errorPart = "";
    };
    // All cases share one run, so their effects add up. A listed field must end up different from
    // what the first records held, so R2, sent as false, is not listed for the accepted rewards
    // event.
    const std::vector<Case> cases{
        {"dispatch MissionTutorialShownEvent", {{"/user/_MissionTut", true}}},
        {"dispatch OnboardingCompletedEvent {}", {{"/user/_OnboardingCompleted", true}}},
        {"dispatch WatchedWinAdEvent", {{"/user/_WatchedWinAds", 1}}},
        {"dispatch CoinGiftCollectedEvent {\"Session\":7}", {{"/user/_CoinsGifts", 7}}},
        {"dispatch ThemeRewardedEvent {\"ThemeID\":\"bg_9\"}", {{"/user/_UnlockedThemes", "bg_9"}}},
        {"dispatch DailyGiftShownEvent", {{"/user/_LastDailyGiftShowTime", nullptr}}},
        {"dispatch DailyGiftTakenEvent", {{"/user/_LastDailyReward", nullptr}}},
        // The month's only entry, made by the day solved before the run.
        {R"(dispatch DailyRewardsCollectedEvent {"Year":2027,"Month":5,"R1":true,"R2":false,"R3":true})",
         {{"/daily/_ChallengeRewards/values/0/R1_C", true},
          {"/daily/_ChallengeRewards/values/0/R3_C", true}}},
        {R"(dispatch DailyRewardsCollectedEvent {"Year":2027,"Month":13,"R1":true,"R2":true,"R3":true})",
         {},
         "Month lies between 1 and 12"},
        {R"(dispatch DailyRewardsCollectedEvent {"Year":2027,"Month":5,"R1":true,"R3":true})",
         {},
         "needs the field R2"},
        {R"(dispatch DailyRewardsCollectedEvent {"Year":2027,"Month":5,"R1":1,"R2":1,"R3":1})",
         {},
         "R1 is true or false"},
        {R"(dispatch CoinGiftCollectedEvent {"Session":"7"})", {}, "Session is a whole number"},
        {R"(dispatch CoinGiftCollectedEvent {"Session":-1})", {}, "Session lies between 0"},
        {R"(dispatch ThemeRewardedEvent {"ThemeID":9})", {}, "ThemeID is a text"},
        {"dispatch ThemeRewardedEvent", {}, "needs the field ThemeID"},
    };
    TempFolder data;
    // A day of May 2027 solved, so that the month has calendar rewards to collect.
    brackenkit::essentials::SetPersistentDataPath(data.Path().string());
    // The data path must be set before Load, so that the test's own process works on the same
    // folder that the program is given as its data folder.
    DailyChallengesData daily = DailyChallengesData::Load(Constants::DailyChallengesData);
    daily.Initialize();
    daily.RegisterChallengeCompleted(daykeys::DayKey({2027, 5, 3}));
    // The program runs as a separate process and sees only what is on disk, so the flush has to
    // come before RunApp.
    brackenkit::essentials::datafiles::Flush();

    // One "records" comes first, then each case adds its line and another "records". Case i
    // therefore has its records before at 2i, its answer at 1 + 2i and its records after at 2 +
    // 2i; for case 2 these are answers 4, 5 and 6.
    std::vector<std::string> script{"records"};
    for (const Case& c : cases) {
        script.push_back(c.line);
        script.push_back("records");
    }
    AppRun run = RunApp(data.Path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    ASSERT_EQ(run.lines.size(), script.size());
    // The state before any dispatch, used as the baseline for accepted events. Refused ones are
    // compared with the records just before them instead, since earlier cases have already made
    // changes.
    const json first = run.Answer(0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.line);
        const json answer = run.Answer(1 + 2 * i);
        const json before = run.Answer(2 * i);
        const json after = run.Answer(2 + 2 * i);
        if (c.changes.empty()) {
            ASSERT_TRUE(answer.contains("error")) << run.lines[1 + 2 * i];
            EXPECT_NE(answer["error"].get<std::string>().find(c.errorPart), std::string::npos)
                << run.lines[1 + 2 * i];
            // Compares the complete records, not one field, so a payload refused halfway may not
            // leave a part of it applied.
            EXPECT_EQ(after, before) << "a refused event changed the records";
            continue;
        }
        // Equality with the whole object: an answer with further keys beside "ok" fails too.
        EXPECT_EQ(answer, json::parse(R"({"ok":true})")) << run.lines[1 + 2 * i];
        for (const Change& change : c.changes) {
            SCOPED_TRACE(change.field);
            // The explicit type matters: given a plain string, contains() and operator[] would
            // look for a single key with slashes in its name.
            const json::json_pointer field(change.field);
            ASSERT_TRUE(after.contains(field)) << after;
            const json& now = after[field];
            // A field missing from the first records is read as null here, so one that first
            // appears after the dispatch counts as changed. Without this check a value that was
            // already there would pass as the event's work.
            EXPECT_NE(now, first.value(field, json())) << "the field held this before";
            // The exact time cannot be known in advance, so null in the table asks only for a
            // value other than 0, besides the change checked above.
            if (change.value.is_null())
                EXPECT_NE(now, 0);
            else if (now.is_array())
                EXPECT_NE(std::find(now.begin(), now.end(), change.value), now.end()) << now;
            else
                EXPECT_EQ(now, change.value);
        }
    }
}

// Without a display the window cannot open: the program says so at once instead of running
// unseen on a driver that shows nothing.
TEST(LindrelApp, WithoutADisplayTheWindowRefusesToStart) {
    const char* display = std::getenv("DISPLAY");
    // Copied before unsetenv, because the pointer from getenv may no longer be valid once the
    // environment changes.
    const std::string saved = display != nullptr ? display : "";
    // A display can be offered through X11 or Wayland, so both variables are removed. The program
    // must be started while they are gone, as it takes its environment from this process.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    TempFolder data;
    AppRun run = RunAppWithArgs({"--data-dir", data.Path().string()}, {});
    // Restored before the checks, and only if it was set at all: a variable that was absent stays
    // absent instead of becoming an empty one.
    if (display != nullptr) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errorText.find("no display"), std::string::npos) << run.errorText;
    EXPECT_TRUE(run.lines.empty());
}

TEST(LindrelApp, AnUnknownOptionShowsTheUsage) {
    AppRun run = RunAppWithArgs({"--headless", "--no-such-option"}, {});
    // A bad command line is told apart from a window that cannot open, which exits with 1.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errorText.find("usage: lindrel"), std::string::npos) << run.errorText;
}

TEST(LindrelApp, AThemeIsBoughtThroughTheMessageScreensControls) {
    const int coins = RC_GameSetup::GetDefault().start_coins;
    // Only the cost varies, so the two purchases differ in nothing but the price: coins + 1 is the
    // smallest that cannot be paid, coins the largest that can.
    auto select = [](int cost) {
        return "dispatch ThemeSelectedEvent {\"Category\":1,\"ID\":\"ft_test\",\"Cost\":" +
               std::to_string(cost) + "}";
    };
    TempFolder data;
    // The checks go by command position: 3, 6, 9 and 12 are the "screens" answers after each
    // select or press, 4 and 10 the presses, 13 the records, 14 the events and 15 the last press.
    // Inserting a command shifts every index after it.
    AppRun run =
        RunApp(data.Path(), {"events", select(coins + 1), "run 1", "screens",
                             "press UIMessageScreen.NoClick", "run 1", "screens", select(coins),
                             "run 1", "screens", "press UIMessageScreen.YesClick", "run 1",
                             "screens", "records", "events", "press UIMessageScreen.YesClick"});
    ASSERT_EQ(run.exitCode, 0) << run.errorText;

    // One coin short: the not-enough-coins message; declining closes it and buys nothing.
    EXPECT_EQ(run.Answer(3)["stack"], json::parse(R"(["MessageConfirmation"])"));
    EXPECT_EQ(run.Answer(4), json::parse(R"({"ok":true})"));
    EXPECT_EQ(run.Answer(6)["stack"], json::array());
    // Exactly enough: the buy confirmation; confirming spends every coin and selects the theme.
    EXPECT_EQ(run.Answer(9)["stack"], json::parse(R"(["MessageBuyTheme"])"));
    EXPECT_EQ(run.Answer(10), json::parse(R"({"ok":true})"));
    EXPECT_EQ(run.Answer(12)["stack"], json::array());

    const json records = run.Answer(13);
    EXPECT_EQ(records["user"]["_Coins"], 0);
    const json& unlocked = records["user"]["_UnlockedThemes"];
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "ft_test"), unlocked.end());
    EXPECT_EQ(records["config"]["_CurFrontCardTheme"], "ft_test");

    std::vector<std::string> names;
    const json events = run.Answer(14);
    // Banner requests are left out because they are no part of the purchase and would upset the
    // exact list compared below.
    for (const json& e : events["events"])
        if (e["name"] != "ADS_BANNER_REQUESTING") names.push_back(e["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"BuyTheme", "SpendCoins", "SelectTheme"}));
    // The loop checks nothing if the event is absent, but the comparison of names above already
    // demands exactly one SpendCoins. The amount is stored under the name of what it was spent on.
    for (const json& e : events["events"]) {
        if (e["name"] == "SpendCoins") {
            EXPECT_EQ(e["parameters"]["BuyTheme"], coins);
        }
    }

    // With no screen open a press has nothing to act on.
    EXPECT_NE(run.Answer(15)["error"].get<std::string>().find("no screen is open"),
              std::string::npos)
        << run.lines[15];
}

// Every move of one card from a column onto another, in order: whichever are legal at the
// moment each is tried are made.
std::vector<std::string> EverySingleCardMove() {
    // Ten columns give 10 * 9 = 90 commands, from "move 0 1 1" to "move 9 8 1". A move that is
    // refused early is not tried again, even if a later one would make it legal.
    std::vector<std::string> moves;
    for (int from = 0; from < 10; ++from)
        for (int to = 0; to < 10; ++to)
            if (from != to)
                moves.push_back("move " + std::to_string(from) + " " + std::to_string(to) + " 1");
    return moves;
}

TEST(LindrelApp, AClassicGameOfTwoSuitsIsPlayedThenContinuedAfterARestart) {
    TempFolder data;
    std::vector<std::string> script{"dispatch StartClassicGameEvent {\"SuitType\":2}",
                                    "run 5",
                                    "game",
                                    "events",
                                    "deal",
                                    "run 3",
                                    "game"};
    const std::vector<std::string> moves = EverySingleCardMove();
    // The seven commands above take answers 0 to 6, so move i is answered at 7 + i. With 90 moves
    // and the two closing commands the script has 99 lines, and the last "game" is answer 98.
    script.insert(script.end(), moves.begin(), moves.end());
    script.push_back("run 1");
    script.push_back("game");
    AppRun first = RunApp(data.Path(), script);
    ASSERT_EQ(first.exitCode, 0) << first.errorText;
    ASSERT_EQ(first.lines.size(), script.size());

    EXPECT_EQ(first.Answer(0), json::parse(R"({"ok":true})"));
    const json started = first.Answer(2);
    EXPECT_EQ(started["mode"], "classic");
    EXPECT_EQ(started["suits"], 2);
    EXPECT_EQ(started["summary"]["moves"], 0);
    EXPECT_EQ(started["summary"]["phase"], "Playing");
    bool loggedStart = false;
    const json startEvents = first.Answer(3);
    // Searches for the event rather than expecting it at a fixed place, since other events, such
    // as the start of the first game, may be in the list.
    for (const json& e : startEvents["events"])
        if (e["name"] == "StartGame" && e["parameters"]["DealSuit"] == "Two") loggedStart = true;
    EXPECT_TRUE(loggedStart) << first.lines[3];

    EXPECT_EQ(first.Answer(4), json::parse(R"({"ok":true})"));
    const json dealt = first.Answer(6);
    EXPECT_EQ(dealt["summary"]["stock"], 4);
    // A stock deal counts as a move, which is why the total further down is 1 + accepted.
    EXPECT_EQ(dealt["summary"]["moves"], 1);

    int accepted = 0;
    // An illegal move must still carry "ok", as false. Without the key, get<bool>() would throw on
    // null and fail the test.
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (first.Answer(7 + i)["ok"].get<bool>()) ++accepted;
    // With no move accepted, the count below would hold without showing that single moves are
    // counted.
    ASSERT_GT(accepted, 0) << "no single card could move after a deal";
    const json played = first.Answer(script.size() - 1);
    EXPECT_EQ(played["summary"]["moves"], 1 + accepted);
    // Neither the deal from the stock nor the moves may replace the game with another one.
    EXPECT_EQ(played["dealID"], started["dealID"]);

    // A new process over the same data folder continues the same game where it stood.
    AppRun second = RunApp(data.Path(), {"game", "events", "records"});
    ASSERT_EQ(second.exitCode, 0) << second.errorText;
    // Compared with `played`, the last state of the first run, and not with `started`, so the
    // moves made after the deal must have been saved as well.
    const json continued = second.Answer(0);
    EXPECT_EQ(continued["mode"], "classic");
    EXPECT_EQ(continued["suits"], 2);
    EXPECT_EQ(continued["dealID"], played["dealID"]);
    EXPECT_EQ(continued["summary"]["moves"], played["summary"]["moves"]);
    EXPECT_EQ(continued["summary"]["stock"], 4);
    EXPECT_EQ(continued["summary"]["progress"], "Playing");
    bool loggedContinue = false;
    const json continueEvents = second.Answer(1);
    // The restart must be logged as a continuation, which a fresh deal with the same numbers would
    // not show.
    for (const json& e : continueEvents["events"])
        if (e["name"] == "ContinueGame") loggedContinue = true;
    EXPECT_TRUE(loggedContinue) << second.lines[1];
    EXPECT_EQ(second.Answer(2)["user"]["_Sessions"], 2);
}

}  // namespace
}  // namespace quillory::lindrel::testing
