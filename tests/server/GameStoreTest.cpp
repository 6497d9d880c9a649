// The storage behind the server, the same cases on both engines.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/Credentials.h"
#include "server/GameStore.h"
#include "server/OpenGameStore.h"
#include "tests/server/TestStores.h"

namespace quillory::lindrel::server::testing {
namespace {

// Secret and device token follow from the id, so a test can call this again with the same id to
// get the digest it wants to look up.
InstallationRecord Installation(const std::string& id, const std::string& udid = "udid-1") {
    InstallationRecord r;
    r.InstallationID = id;
    r.SecretKey = "secret-of-" + id;
    r.DeviceTokenDigest = TokenDigest("device-token-of-" + id);
    r.DeviceUdid = udid;
    r.AppID = "SolitaireLindrel";
    r.AppVersion = "2.1.0";
    r.AppPlatform = "0";
    r.CreatedAtMs = 1'700'000'000'000;
    return r;
}

// The token digest depends on the session id alone, so sessions that must be told apart need
// different ids even under different installations.
SessionRecord Session(const std::string& installation, const std::string& id) {
    SessionRecord s;
    s.SessionID = id;
    s.InstallationID = installation;
    s.SessionTokenDigest = TokenDigest("session-token-of-" + id);
    s.NetworkStatus = "wifi";
    s.DeviceModel = "Model X";
    s.DeviceVendor = "Vendor Y";
    s.ScreenWidth = "1080";
    s.OsVersion = "Linux";
    s.Locale = "pt";
    s.ScreenHeight = "1920";
    s.OsName = "Linux";
    s.StartedAtMs = 1'700'000'000'500;
    return s;
}

// The day and the time of receipt are independent here: tests pair "2026-11-02" with 3000 ms. The
// store is expected to keep both as given, not to work out one from the other.
ScoreRecord Score(const std::string& installation, const std::string& session, int deck,
                  const std::string& day, std::int64_t at) {
    ScoreRecord s;
    s.InstallationID = installation;
    s.SessionID = session;
    s.DeckID = deck;
    s.DeckTypeID = 1;
    s.TimeMs = 125000;
    s.Points = 1480;
    s.NumberSuits = 2;
    s.Moves = 211;
    s.Platform = "0";
    s.Success = true;
    s.ReceivedAtMs = at;
    s.Day = day;
    return s;
}

// Compares field by field with EXPECT, so one run names each field that differs. A field added to
// ScoreRecord needs a line here, or its loss in storage goes unnoticed.
void ExpectSameScore(const ScoreRecord& a, const ScoreRecord& b) {
    EXPECT_EQ(a.InstallationID, b.InstallationID);
    EXPECT_EQ(a.SessionID, b.SessionID);
    EXPECT_EQ(a.DeckID, b.DeckID);
    EXPECT_EQ(a.DeckTypeID, b.DeckTypeID);
    EXPECT_EQ(a.TimeMs, b.TimeMs);
    EXPECT_EQ(a.Points, b.Points);
    EXPECT_EQ(a.NumberSuits, b.NumberSuits);
    EXPECT_EQ(a.Moves, b.Moves);
    EXPECT_EQ(a.Platform, b.Platform);
    EXPECT_EQ(a.Success, b.Success);
    EXPECT_EQ(a.IsDebug, b.IsDebug);
    EXPECT_EQ(a.ReceivedAtMs, b.ReceivedAtMs);
    EXPECT_EQ(a.Day, b.Day);
}

// Adds no state; it carries the engine that GetParam() returns. The instantiation at the end of
// the file supplies the engines.
class GameStoreTest : public ::testing::TestWithParam<Engine> {};

TEST_P(GameStoreTest, TokensFindTheirInstallationAndOnlyTheCurrentSession) {
    LINDREL_TEST_DATABASE(database, GetParam());
    // The store is declared after the database and so is destroyed before it, which closes the
    // store while its database still exists.
    std::unique_ptr<IGameStore> store = database.Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->EngineName(), EngineName(GetParam()));

    ASSERT_EQ(store->AddInstallation(Installation("inst-1")), StoreStatus::Ok);
    ASSERT_EQ(store->AddInstallation(Installation("inst-2")), StoreStatus::Ok);
    TokenLookup device = store->FindDeviceToken(Installation("inst-1").DeviceTokenDigest);
    ASSERT_EQ(device.Status, StoreStatus::Ok);
    EXPECT_EQ(device.Owner.InstallationID, "inst-1");
    EXPECT_EQ(device.Owner.SecretKey, "secret-of-inst-1");
    EXPECT_EQ(store->FindDeviceToken(TokenDigest("unknown")).Status, StoreStatus::NotFound);
    // Any status but Ok will do, so the engines may report the duplicate in different ways.
    EXPECT_NE(store->AddInstallation(Installation("inst-1")), StoreStatus::Ok)
        << "an installation id is issued once";

    // The digest can be computed before the session exists, but it finds nothing until
    // StartSession has stored it.
    EXPECT_EQ(store->FindSessionToken(Session("inst-1", "sess-1").SessionTokenDigest).Status,
              StoreStatus::NotFound);
    ASSERT_EQ(store->StartSession(Session("inst-1", "sess-1")), StoreStatus::Ok);
    TokenLookup session = store->FindSessionToken(Session("inst-1", "sess-1").SessionTokenDigest);
    ASSERT_EQ(session.Status, StoreStatus::Ok);
    EXPECT_EQ(session.Owner.InstallationID, "inst-1");
    EXPECT_EQ(session.Owner.SessionID, "sess-1");
    EXPECT_EQ(session.Owner.SecretKey, "secret-of-inst-1");

    // A new session replaces the current one; the earlier token finds nothing any more.
    ASSERT_EQ(store->StartSession(Session("inst-1", "sess-2")), StoreStatus::Ok);
    EXPECT_EQ(store->FindSessionToken(Session("inst-1", "sess-1").SessionTokenDigest).Status,
              StoreStatus::NotFound);
    EXPECT_EQ(
        store->FindSessionToken(Session("inst-1", "sess-2").SessionTokenDigest).Owner.SessionID,
        "sess-2");
    // An installation that was never added gets NotFound; the session is not taken on its own.
    EXPECT_EQ(store->StartSession(Session("nobody", "sess-3")), StoreStatus::NotFound);
}

TEST_P(GameStoreTest, ScoresComeBackByDealAndByDayOldestFirst) {
    LINDREL_TEST_DATABASE(database, GetParam());
    std::unique_ptr<IGameStore> store = database.Open();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->AddInstallation(Installation("inst-1")), StoreStatus::Ok);
    // Times run against the order of insertion: a at 3000, b at 2000, c at 1000. Deal 343 must
    // therefore come back as c, a and the day as b, a, which plain insertion order would not give.
    ScoreRecord a = Score("inst-1", "sess-1", 343, "2026-11-02", 3000);
    ScoreRecord b = Score("inst-1", "sess-1", 97, "2026-11-02", 2000);
    ScoreRecord c = Score("inst-1", "sess-2", 343, "2026-11-03", 1000);
    // Changes fields that the helper sets alike for each record, so a column that is ignored or
    // swapped shows up. The negative points check that the sign is kept.
    c.Success = false;
    c.IsDebug = true;
    c.DeckTypeID = 2;
    c.Points = -20;
    // No session was started here: the store takes a score whose session id it doesn't hold.
    for (const ScoreRecord& s : {a, b, c}) ASSERT_EQ(store->AddScore(s), StoreStatus::Ok);

    // Starts as true so that a query which never sets it fails the check below.
    bool failed = true;
    const auto deal = store->ScoresOfDeal(343, &failed);
    EXPECT_FALSE(failed);
    ASSERT_EQ(deal.size(), 2u);
    ExpectSameScore(deal[0], c);
    ExpectSameScore(deal[1], a);
    const auto day = store->ScoresOfDay("2026-11-02", &failed);
    EXPECT_FALSE(failed);
    ASSERT_EQ(day.size(), 2u);
    ExpectSameScore(day[0], b);
    ExpectSameScore(day[1], a);
    // A deal without scores is an empty result with failed false, which is how a caller tells it
    // from a query that went wrong.
    EXPECT_TRUE(store->ScoresOfDeal(1, &failed).empty());
    EXPECT_FALSE(failed);
}

TEST_P(GameStoreTest, TextWithSqlMetacharactersIsStoredAsItIs) {
    LINDREL_TEST_DATABASE(database, GetParam());
    std::unique_ptr<IGameStore> store = database.Open();
    ASSERT_NE(store, nullptr);
    // The texts cover quotes that would end a literal, the LIKE wildcards and backslash,
    // PostgreSQL's numbered parameters and dollar quoting, and UTF-8 characters of two and three
    // bytes.
    const std::vector<std::string> texts{"'; DROP TABLE scores; --",
                                         "\" OR 1=1 --",
                                         "Robert'); DELETE FROM installations;--",
                                         "%_\\",
                                         "$1 $$ $tag$",
                                         "caf\xc3\xa9 \xe2\x9c\x93"};
    int n = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The counter goes up here and is then reused, so the first text gets inst-1, sess-1 and
        // deal 501. A deal of its own lets each round expect exactly one stored score.
        InstallationRecord r = Installation("inst-" + std::to_string(++n), text);
        r.AppVersion = text;
        ASSERT_EQ(store->AddInstallation(r), StoreStatus::Ok);
        SessionRecord s = Session(r.InstallationID, "sess-" + std::to_string(n));
        s.DeviceModel = s.Locale = s.OsName = text;
        ASSERT_EQ(store->StartSession(s), StoreStatus::Ok);
        ScoreRecord score = Score(r.InstallationID, s.SessionID, 500 + n, "2026-11-04", n);
        score.Platform = text;
        ASSERT_EQ(store->AddScore(score), StoreStatus::Ok);
        bool failed = true;
        const auto stored = store->ScoresOfDeal(500 + n, &failed);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].Platform, text);
        EXPECT_EQ(store->FindDeviceToken(r.DeviceTokenDigest).Owner.InstallationID,
                  r.InstallationID);
    }
    bool failed = true;
    EXPECT_EQ(store->ScoresOfDay("2026-11-04", &failed).size(), texts.size())
        << "nothing was dropped";
    // Pasted into a statement, this day would close the literal and add a condition that is true
    // for each row, giving all six scores. Passed as a value it matches none.
    EXPECT_EQ(store->ScoresOfDay("2026-11-04' OR '1'='1", &failed).size(), 0u);
}

TEST_P(GameStoreTest, WritesFromManyThreadsAreAllCommitted) {
    LINDREL_TEST_DATABASE(database, GetParam());
    std::unique_ptr<IGameStore> store = database.Open(8);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->AddInstallation(Installation("inst-1")), StoreStatus::Ok);
    // Eight threads with 50 scores each make 400 rows, with deals 7000 to 7007 telling the threads
    // apart.
    constexpr int kThreads = 8, kEach = 50;
    // Workers only count their successes, and the check runs on the test's own thread after the
    // join: an ASSERT inside the lambda would merely return from the lambda.
    std::atomic<int> ok{0};
    std::vector<std::thread> threads;
    // t is captured by value because the loop changes it while earlier threads run. The other
    // captures are references, valid because the threads are joined before those locals go.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                if (store->AddScore(Score("inst-1", "sess-1", 7000 + t, "2026-11-05", i)) ==
                    StoreStatus::Ok)
                    ++ok;
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(ok.load(), kThreads * kEach);
    bool failed = true;
    // Counts the rows as well as the Ok answers, so a write reported as done but not kept is
    // noticed.
    EXPECT_EQ(store->ScoresOfDay("2026-11-05", &failed).size(),
              static_cast<std::size_t>(kThreads * kEach));

    // What one store committed, another store over the same database reads.
    std::unique_ptr<IGameStore> other = database.Open(1);
    ASSERT_NE(other, nullptr);
    // Deal 7003 belongs to the thread with t = 3, so exactly its 50 scores are expected.
    EXPECT_EQ(other->ScoresOfDeal(7003, &failed).size(), static_cast<std::size_t>(kEach));
}

// Under a steady stream of commits the log must still come back to its start, or it grows by
// every commit made (checkpoints run from a connection beside the writer never catch up).
TEST(SqliteLogTest, StaysBoundedUnderSteadyWritesAndLosesNothing) {
    LINDREL_TEST_DATABASE(database, Engine::Sqlite);
    std::string error;
    std::unique_ptr<IGameStore> store = OpenGameStore(database.Address(), 4, &error, false);
    ASSERT_NE(store, nullptr) << error;
    ASSERT_EQ(store->AddInstallation(Installation("inst-1")), StoreStatus::Ok);
    // One commit each, a few pages of log each: several times the checkpoint threshold.
    constexpr int kScores = 6000;
    std::uintmax_t largestLog = 0;
    // SQLite keeps the write-ahead log beside the database file, under the same name with "-wal"
    // added.
    const std::string log = database.Address() + "-wal";
    for (int i = 0; i < kScores; ++i) {
        ASSERT_EQ(store->AddScore(Score("inst-1", "sess-1", i, "2026-11-06", i)), StoreStatus::Ok);
        std::error_code ignored;
        // The peak is taken after each commit, not just at the end. On error file_size returns the
        // largest uintmax_t, so a missing log fails the bound below instead of counting as size 0.
        largestLog = std::max(largestLog, std::filesystem::file_size(log, ignored));
    }
    // Without checkpoints the log would pass 50 MB here.
    EXPECT_LT(largestLog, 16u << 20);
    bool failed = true;
    // Commits moved from the log into the database must still be readable, so all 6000 scores are
    // counted.
    EXPECT_EQ(store->ScoresOfDay("2026-11-06", &failed).size(), static_cast<std::size_t>(kScores));
    EXPECT_FALSE(failed);
}

// The engine's name becomes the last part of the test name. GoogleTest wants such names unique and
// made of letters, digits and underscores, so EngineName has to keep to that.
INSTANTIATE_TEST_SUITE_P(Engines, GameStoreTest,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace quillory::lindrel::server::testing
