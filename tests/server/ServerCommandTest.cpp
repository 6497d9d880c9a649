/*
 * Checks how command-line arguments become a ServerCommand, and how stored scores become the
 * printed reports. The parser and the deal report are called directly, the latter with records
 * built in memory. The last test goes the whole way: it writes scores through a store, closes it,
 * then runs the server program on the same database and reads what it prints. Expected rows are
 * matched as text with their spacing, so a change of column widths must be made here as well.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "server/ScoreReport.h"
#include "server/ServerCommand.h"
#include "tests/server/ChildProcess.h"
#include "tests/server/TestStores.h"

namespace quillory::lindrel::server::testing {
namespace {

TEST(ServerCommandTest, ReadsWhatToServeAndRefusesWhatIsUnsafeOrIncomplete) {
    std::string why;
    // Leaves out --sync and gives no app id, so the checks below also fix two defaults: the single
    // app "SolitaireLindrel" and a flush for each commit.
    auto serve = ParseServerCommand(
        {"--listen", "0.0.0.0:8443", "--cert", "c.pem", "--key", "k.pem", "--db",
         "postgresql://db/x", "--threads", "32", "--config", "rc.json", "--shared-port"},
        &why);
    ASSERT_TRUE(serve.has_value()) << why;
    EXPECT_EQ(serve->What, ServerCommand::Kind::Serve);
    EXPECT_EQ(serve->Http.Host, "0.0.0.0");
    EXPECT_EQ(serve->Http.Port, 8443);
    EXPECT_EQ(serve->Http.Threads, 32);
    EXPECT_EQ(serve->Database, "postgresql://db/x");
    EXPECT_EQ(serve->ConfigFile, "rc.json");
    EXPECT_EQ(serve->AppIDs, std::vector<std::string>{"SolitaireLindrel"});
    EXPECT_TRUE(serve->Http.SharedPort);
    EXPECT_TRUE(serve->FlushEachCommit);
    // --plain needs no --listen: the default address must be one that plain HTTP is allowed on, or
    // this would be refused like the outside address below.
    auto unflushed = ParseServerCommand({"--plain", "--sync", "normal"}, &why);
    ASSERT_TRUE(unflushed.has_value()) << why;
    EXPECT_FALSE(unflushed->FlushEachCommit);

    auto plain = ParseServerCommand({"--listen", "[::1]:8080", "--plain"}, &why);
    ASSERT_TRUE(plain.has_value()) << why;
    // The brackets only part an IPv6 address from its port and are not kept in the host.
    EXPECT_EQ(plain->Http.Host, "::1");

    auto deal = ParseServerCommand({"scores", "--db", "g.db", "--deal", "343"}, &why);
    ASSERT_TRUE(deal.has_value()) << why;
    EXPECT_EQ(deal->What, ServerCommand::Kind::ScoresOfDeal);
    EXPECT_EQ(deal->DealID, 343);
    // Without --db the command is still complete, so the database has a default.
    auto day = ParseServerCommand({"scores", "--day", "2026-11-02"}, &why);
    ASSERT_TRUE(day.has_value()) << why;
    EXPECT_EQ(day->What, ServerCommand::Kind::ScoresOfDay);

    // Nothing at all is refused because neither a certificate nor --plain was chosen, and choosing
    // both is refused too. "127.0.0.1.evil" begins like the loopback address, so comparing a
    // prefix would wrongly accept it. Port 99999 is above 65535, and 2026-13-02 has the right
    // shape but no such month.
    for (const std::vector<std::string>& refused :
         std::vector<std::vector<std::string>>{{},
                                               {"--plain", "--listen", "192.168.1.5:80"},
                                               {"--plain", "--listen", "127.0.0.1.evil:80"},
                                               {"--cert", "c.pem"},
                                               {"--plain", "--cert", "c", "--key", "k"},
                                               {"--plain", "--threads", "0"},
                                               {"--plain", "--listen", "127.0.0.1"},
                                               {"--plain", "--listen", "127.0.0.1:99999"},
                                               {"--plain", "--db"},
                                               {"scores"},
                                               {"scores", "--deal", "1", "--day", "2026-11-02"},
                                               {"scores", "--day", "2026-13-02"},
                                               {"scores", "--day", "02-11-2026"},
                                               {"scores", "--deal", "x"},
                                               {"scores", "--plain"},
                                               {"--plain", "--sync", "sometimes"}}) {
        EXPECT_FALSE(ParseServerCommand(refused, &why).has_value())
            << ::testing::PrintToString(refused);
    }
}

// The installation follows from the deck, so two reports on one deck count as the same
// installation. The session id stays empty.
ScoreRecord Report(int deck, const std::string& day, int timeMs, int points, bool won) {
    ScoreRecord s;
    s.InstallationID = "inst-" + std::to_string(deck);
    s.DeckID = deck;
    s.DeckTypeID = 1;
    s.TimeMs = timeMs;
    s.Points = points;
    s.NumberSuits = 1;
    s.Moves = 100;
    s.Success = won;
    s.Day = day;
    s.ReceivedAtMs = 1'793'620'800'000;
    return s;
}

TEST(ScoreReportTest, ADealsReportShowsTheBestPointsAndTheBestWinningTimePerDay) {
    std::ostringstream out;
    // The lost game is both the fastest at 99000 ms and the best at 1500 points. Its points count
    // but its time doesn't, so the day shows 1500 beside 125000 ms, printed as 125.000 s.
    PrintDealReport(out, 343,
                    {Report(343, "2026-11-02", 125000, 1480, true),
                     Report(343, "2026-11-02", 99000, 1500, false),
                     Report(343, "2026-11-02", 130500, 1200, true),
                     Report(343, "2026-11-03", 50000, 300, false)});
    const std::string text = out.str();
    EXPECT_NE(text.find("Deal 343: 4 reports"), std::string::npos) << text;
    // The day with wins: 3 reports, 2 won, best points of all its reports, the best winning time.
    EXPECT_NE(text.find("2026-11-02          3      2         1500    125.000 s"),
              std::string::npos)
        << text;
    // A day without a win has no winning time, so a dash is printed although the lost game took
    // 50000 ms.
    EXPECT_NE(text.find("2026-11-03          1      0          300            -"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("all                 4      2         1500    125.000 s"),
              std::string::npos)
        << text;
}

TEST(ScoreReportTest, TheScoresCommandPrintsWhatTheDatabaseHolds) {
    TestDatabase database(Engine::Sqlite);
    {
        // The inner block closes the store before the child process opens the same database.
        auto store = database.Open();
        ASSERT_NE(store, nullptr);
        // No installation was added first: the store takes these scores without one.
        for (const ScoreRecord& s : {Report(343, "2026-11-02", 125000, 1480, true),
                                     Report(97, "2026-11-02", 61000, 900, true),
                                     Report(343, "2026-11-04", 70000, 100, false)})
            ASSERT_EQ(store->AddScore(s), StoreStatus::Ok);
    }
    ChildProcess byDay(LINDREL_SERVER_PATH,
                       {"scores", "--db", database.Address(), "--day", "2026-11-02"});
    // Each line gets its newline back, so a search can't match across the end of one line and the
    // start of the next.
    std::string text;
    while (auto line = byDay.ReadLine()) text += *line + "\n";
    EXPECT_EQ(byDay.Wait(), 0) << byDay.ErrorText();
    EXPECT_NE(text.find("Day 2026-11-02 (UTC): 2 reports"), std::string::npos) << text;
    // In the day's report the first column is the deal, with its reports, wins, best points and
    // best winning time after it: 61000 ms becomes 61.000 s.
    EXPECT_NE(text.find("97                  1      1          900     61.000 s"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("343                 1      1         1480    125.000 s"),
              std::string::npos)
        << text;
    // The report of 2026-11-04 is in the same database, so finding its date here would mean that
    // the day didn't limit the query.
    EXPECT_EQ(text.find("2026-11-04"), std::string::npos) << text;

    ChildProcess byDeal(LINDREL_SERVER_PATH,
                        {"scores", "--db", database.Address(), "--deal", "343"});
    text.clear();
    while (auto line = byDeal.ReadLine()) text += *line + "\n";
    EXPECT_EQ(byDeal.Wait(), 0) << byDeal.ErrorText();
    // Two of the three stored reports are for deal 343, on different days; the one for deal 97
    // must not be counted.
    EXPECT_NE(text.find("Deal 343: 2 reports"), std::string::npos) << text;
}

}  // namespace
}  // namespace quillory::lindrel::server::testing
