// The commands that reach the deal database and the solver: `deals`,
// `script --deal` and `solve`.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/cli/CliRunner.h"
#include "tests/e2e/cli/TestDeck.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;

// The chosen card lies open on column 0, so decks made with different ranks give different boards
// and a test can see which deal was loaded. `suits` must not be empty: its first entry is the suit
// of that card.
std::string DeckWithTop(int rank, std::vector<int> suits = {kSpades}) {
    DeckLayout layout(suits);
    layout.Top(0, {rank, suits[0]});
    return layout.Deck();
}

// The two arrays run in parallel: entry i of `keys` is the id of entry i of `values`. Deals 5 and
// 7 at difficulty 1 give keys [5, 7] and two records that both carry Difficulty 1.
json Collection(const std::vector<std::pair<int, std::string>>& deals, int difficulty) {
    json keys = json::array();
    json values = json::array();
    for (const auto& [id, deck] : deals) {
        keys.push_back(id);
        values.push_back({{"DeckID", id}, {"Deck", deck}, {"Difficulty", difficulty}});
    }
    return {{"keys", keys}, {"values", values}};
}

// A small database: one suit with deals 5 and 7 at difficulty 1 and deal 9 at
// difficulty 2; no two-suit deals; four suits with deal 11 at difficulty 1.
class DealDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        json db;
        // The outer lists pair up in the same way, with difficulties as keys: key 2 belongs to the
        // second collection. The difficulty therefore stands twice, here and in each deal's
        // record, and both must change together.
        db["_OneSuitDeals"] = {{"keys", {1, 2}},
                               {"values",
                                {Collection({{5, DeckWithTop(5)}, {7, DeckWithTop(7)}}, 1),
                                 Collection({{9, DeckWithTop(9)}}, 2)}}};
        db["_TwoSuitDeals"] = {{"keys", json::array()}, {"values", json::array()}};
        db["_FourSuitDeals"] = {
            {"keys", {1}},
            {"values",
             {Collection({{11, DeckWithTop(11, {kDiamonds, kHearts, kSpades, kClubs})}}, 1)}}};
        db["_DailyDeals"] = json::array();
        // mkstemp writes the final name over the X's, so this has to be a writable array. It also
        // creates the file, which keeps the name unique between test processes running side by
        // side.
        char name[] = "/tmp/lindrel-dealdb-XXXXXX";
        int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        m_Path = name;
        // The stream is a temporary and closes at the end of this statement, so the text is in the
        // file before a test starts the binary that reads it.
        std::ofstream(m_Path) << db.dump();
    }
    void TearDown() override { std::remove(m_Path.c_str()); }

    // Expects one JSON value per output line. A bad exit code is recorded and parsing goes on,
    // because a function that returns a value cannot use ASSERT; a line that is not JSON throws
    // and fails the test.
    std::vector<json> Lines(const std::vector<std::string>& args, const std::string& input = "") {
        CliRun run = RunCli(args, input, 60);
        EXPECT_EQ(run.exitCode, 0) << run.errorText;
        std::vector<json> out;
        for (const auto& line : run.lines) out.push_back(json::parse(line));
        return out;
    }

    std::string m_Path;
};

// The vectors are compared in order: by suit count, then by difficulty. Two suits have no deals
// and so no line, rather than a line with a count of 0.
TEST_F(DealDatabase, CountsTheDealsPerSuitCountAndDifficulty) {
    auto lines = Lines({"deals", "--db", m_Path});
    EXPECT_EQ(lines, (std::vector<json>{
                         json::parse(R"({"suits":1,"difficulty":1,"deals":2})"),
                         json::parse(R"({"suits":1,"difficulty":2,"deals":1})"),
                         json::parse(R"({"suits":4,"difficulty":1,"deals":1})"),
                     }));
}

// Deals 5 and 7 share a suit count and a difficulty, so a board equal to the one dealt from deck 7
// shows that the id made the choice.
TEST_F(DealDatabase, ScriptsADealOfTheDatabase) {
    auto byId = Lines({"script", "--deal", "7", "--suits", "1", "--db", m_Path}, "board\nstate\n");
    auto byDeck = Lines({"script", "--deck", DeckWithTop(7), "--suits", "1"}, "board\n");
    ASSERT_EQ(byId.size(), 2u);
    EXPECT_EQ(byId[0], byDeck.at(0));
    EXPECT_EQ(byId[1].at("state").at("_DealID"), 7);
    EXPECT_EQ(byId[1].at("state").at("_Difficulty"), 1);
}

TEST_F(DealDatabase, FindsADealFiledUnderAnotherDifficulty) {
    auto lines = Lines(
        {"script", "--deal", "9", "--suits", "1", "--difficulty", "1", "--db", m_Path}, "state\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("state").at("_DealID"), 9);
    auto four = Lines({"script", "--deal", "11", "--suits", "4", "--db", m_Path}, "state\n");
    EXPECT_EQ(four.at(0).at("state").at("_DealSuitType"), 4);
}

// Each refusal ends with exit code 2 and a message. The fifth case names a deal and a deck at
// once, which is refused although such a deck alone is accepted.
TEST_F(DealDatabase, RefusesAMissingDealOrDatabase) {
    const std::vector<std::vector<std::string>> cases = {
        {"script", "--deal", "99", "--suits", "1", "--db", m_Path},
        {"script", "--deal", "5", "--suits", "1", "--db", m_Path + ".missing"},
        {"deals", "--db", m_Path + ".missing"},
        {"solve", "--deal", "99", "--suits", "1", "--db", m_Path},
        {"script", "--deal", "5", "--deck", DeckWithTop(5), "--suits", "1"},
        // Not a file that can be read whole: refused at once instead of read without end.
        {"deals", "--db", "/dev/zero"},
        {"deals", "--db", "/tmp"},
    };
    for (const auto& args : cases) {
        CliRun run = RunCli(args, "", 20);
        EXPECT_EQ(run.exitCode, 2) << args[0] << " " << args[2];
        EXPECT_FALSE(run.errorText.empty());
    }
}

// The first output line names the deal. Where several deals fit, the pick is random, so a case
// passes on any listed text. Deal 9 is not listed in the first case: without --difficulty the draw
// must stay at difficulty 1.
TEST_F(DealDatabase, PlayDrawsItsRandomDealsFromTheDatabase) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> oneOf;
    };
    const std::vector<Case> cases = {
        {{"--suits", "1"}, {"deal 5 of difficulty 1", "deal 7 of difficulty 1"}},
        {{"--suits", "1", "--difficulty", "2"}, {"deal 9 of difficulty 2"}},
        {{"--suits", "4"}, {"deal 11 of difficulty 1"}},
        // No two-suit deals are stored: the game shuffles a deck of its own.
        {{"--suits", "2"}, {"a random deal (stand-in shuffle, seed"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"play", "--db", m_Path, "--colour", "off"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun run = RunCli(args, "q\n");
        ASSERT_EQ(run.exitCode, 0) << run.errorText;
        ASSERT_FALSE(run.lines.empty());
        bool found = false;
        for (const auto& text : c.oneOf)
            found = found || run.lines[0].find(text) != std::string::npos;
        EXPECT_TRUE(found) << run.lines[0];
    }
    // A database that is not there is an error, unlike one that merely has no deals for the suit
    // count.
    CliRun missing = RunCli({"play", "--db", m_Path + ".missing"}, "q\n");
    EXPECT_EQ(missing.exitCode, 2);
}

// Plays a solver's moves through the script protocol.
std::vector<std::string> AsScript(const json& moves) {
    std::vector<std::string> commands;
    for (const json& m : moves) {
        // Type 3 is a deal from the stock; the other types are card moves, so from 0, to 1, size 1
        // becomes `move 0 1 1`.
        if (m.at("type") == 3) {
            // Game time has to pass between deals: `play` answers a second deal made at once with
            // "Too quick".
            commands.push_back("wait 0.5");
            commands.push_back("deal");
        } else {
            commands.push_back("move " + std::to_string(m.at("from").get<int>()) + " " +
                               std::to_string(m.at("to").get<int>()) + " " +
                               std::to_string(m.at("size").get<int>()));
        }
    }
    commands.push_back("summary");
    return commands;
}

TEST(Solve, ItsMovesWinTheGameThroughTheScriptProtocol) {
    DeckLayout layout;
    const int tops[10] = {5, 6, 4, 7, 6, 13, 13, 11, 11, 13};
    for (int c = 0; c < 10; ++c) layout.Top(c, {tops[c], kSpades});
    const std::string deck = layout.Deck();
    CliRun run = RunCli({"solve", "--deck", deck}, "", 60);
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    ASSERT_EQ(run.lines.size(), 1u);
    json result = json::parse(run.lines[0]);
    ASSERT_TRUE(result.at("solved").get<bool>()) << run.lines[0];
    EXPECT_GT(result.at("nodes").get<long>(), 0);
    EXPECT_GE(result.at("ms").get<double>(), 0.0);

    auto commands = AsScript(result.at("moves"));
    CliRun played = RunCli({"script", "--deck", deck, "--suits", "1"}, ScriptInput(commands), 60);
    // There is one answer per command, so answer i belongs to command i. The loop stops before the
    // summary and skips the waits, whose answers are not compared.
    ASSERT_EQ(played.lines.size(), commands.size());
    for (std::size_t i = 0; i + 1 < commands.size(); ++i) {
        if (commands[i].rfind("wait", 0) == 0) continue;
        EXPECT_EQ(json::parse(played.lines[i]), json({{"ok", true}})) << i << ": " << commands[i];
    }
    json summary = json::parse(played.lines.back());
    EXPECT_EQ(summary.at("phase"), "Completed");
    EXPECT_EQ(summary.at("progress"), "Solved");
    // Eight runs of 13 cards are the whole deck of 104.
    EXPECT_EQ(summary.at("foundation"), 8);
}

TEST(Solve, RefusesADeckThatDoesNotParse) {
    CliRun run = RunCli({"solve", "--deck", "1-2*3-4"}, "");
    EXPECT_EQ(run.exitCode, 2);
}

}  // namespace
}  // namespace quillory::lindrel::testing
