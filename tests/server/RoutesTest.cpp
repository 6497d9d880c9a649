// The backend's addresses through the router, on both engines: registration, sessions and score
// reports, and everything a client can get wrong.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "services/ServiceToken.h"
#include "tests/essentials/support/TempFolder.h"
#include "tests/server/TestBackend.h"

namespace quillory::lindrel::server::testing {
namespace {

namespace gs = brackenkit::gameservices;
using nlohmann::json;

// The slashes at the end matter: the two auth addresses have one and the score address has none,
// and a test below expects 404 for the other spelling.
constexpr const char* kRegister = "/auth/registerdevice/";
constexpr const char* kSession = "/auth/startsession/";
constexpr const char* kScore = "/game/solitairelindrel/log/score";

// The default day is the one on which the test backend's clock files reports. A failed query is
// reported as a test failure, so its empty result can't pass for "nothing stored".
std::size_t StoredOn(IGameStore& store, const std::string& day = "2026-11-02") {
    bool failed = true;
    const auto scores = store.ScoresOfDay(day, &failed);
    EXPECT_FALSE(failed);
    return scores.size();
}

class RoutesTest : public ::testing::TestWithParam<Engine> {};

// Walks the three steps by hand instead of using backend.Register(), because each step needs
// something from the answer before: the id and secret sign the session request, and the session id
// goes into the score's token.
TEST_P(RoutesTest, AScoreReportIsStoredWithEveryFieldForItsInstallationAndSession) {
    LINDREL_TEST_DATABASE(database, GetParam());
    TestBackend backend(database);
    ASSERT_TRUE(backend.Ready());

    const HttpResponse registration = backend.Send("POST", kRegister, RegisterBody());
    ASSERT_EQ(registration.Status, 200) << registration.Body;
    // json::parse throws on bad text, so the status is asserted first and a refusal shows its body
    // instead.
    const json issued = json::parse(registration.Body);
    const std::string id = issued.at("InstallationID");
    const std::string secret = issued.at("SecretKey");
    EXPECT_TRUE(gs::IsCredentialText(id));
    EXPECT_TRUE(gs::IsCredentialText(secret));
    EXPECT_GE(secret.size(), 32u);

    // The answer to a registration holds no token; the client builds it from the id and secret it
    // was issued.
    const HttpResponse session =
        backend.Send("POST", kSession, SessionBody(), gs::DeviceToken(id, secret));
    ASSERT_EQ(session.Status, 200) << session.Body;
    const std::string sessionID = json::parse(session.Body).at("SessionID");

    // Negative points, a lost game and the debug flag are values that a default or an unsigned
    // column would not reproduce.
    const std::string body =
        R"({"deck_id":97,"deck_type_id":2,"time":61000,"points":-35,"number_suits":4,"moves":48,)"
        R"("platform":"0","success":false,"is_debug":true})";
    const HttpResponse score =
        backend.Send("POST", kScore, body, gs::SessionToken(id, sessionID, secret));
    ASSERT_EQ(score.Status, 200) << score.Body;

    bool failed = true;
    const auto stored = backend.Store().ScoresOfDeal(97, &failed);
    ASSERT_EQ(stored.size(), 1u);
    const ScoreRecord& s = stored[0];
    EXPECT_EQ(s.InstallationID, id);
    EXPECT_EQ(s.SessionID, sessionID);
    EXPECT_EQ(s.DeckTypeID, 2);
    EXPECT_EQ(s.TimeMs, 61000);
    EXPECT_EQ(s.Points, -35);
    EXPECT_EQ(s.NumberSuits, 4);
    EXPECT_EQ(s.Moves, 48);
    EXPECT_EQ(s.Platform, "0");
    EXPECT_FALSE(s.Success);
    EXPECT_TRUE(s.IsDebug);
    // The body carries no time of receipt: both the time and the day come from the backend's
    // clock.
    EXPECT_EQ(s.ReceivedAtMs, backend.NowMs);
    EXPECT_EQ(s.Day, "2026-11-02");

    // Two registrations never share credentials.
    const auto other = backend.Register();
    ASSERT_TRUE(other.has_value());
    EXPECT_NE(other->InstallationID, id);
    EXPECT_NE(other->SecretKey, secret);
}

TEST_P(RoutesTest, EveryTokenThatIsNotTheCurrentOneOfItsKindIsRefused) {
    LINDREL_TEST_DATABASE(database, GetParam());
    TestBackend backend(database);
    ASSERT_TRUE(backend.Ready());
    auto alice = backend.Register("udid-alice");
    auto bob = backend.Register("udid-bob");
    ASSERT_TRUE(alice && bob);
    // Taken before StartSession replaces the session. Registering already opened a first one, so
    // this token was good until the next line.
    const std::string aliceFirstSession = alice->SessionToken();
    ASSERT_TRUE(backend.StartSession(*alice));

    struct Case {
        const char* name;
        std::string path;
        std::string token;
    };
    // Has the right scheme in front, but the signature is made over another text with a guessed
    // key. It tests the lookup of the signature rather than the shape of the header.
    const std::string forged = "QL_V1 " + gs::ComputeHmac("anything", "guess");
    for (const Case& c : {
             // Cases go from no token at all to well-made tokens of the wrong kind, an old session
             // or a mixed pair of installations. substr(6) drops the six characters of "QL_V1 ",
             // so only the case of the scheme differs. The last three are computed properly but
             // from parts that don't belong together, so the server must not match on the id
             // alone.
             Case{"no token", kScore, ""},
             Case{"garbage", kScore, "garbage"},
             Case{"a forged signature", kScore, forged},
             Case{"the scheme in lower case", kScore, "ql_v1 " + alice->SessionToken().substr(6)},
             Case{"a token with a trailing blank", kScore, alice->SessionToken() + " "},
             Case{"a device token for a score", kScore, alice->DeviceToken()},
             Case{"a session token for a session", kSession, alice->SessionToken()},
             Case{"the session token of an earlier session", kScore, aliceFirstSession},
             Case{"one installation's id signed with another's secret", kScore,
                  gs::SessionToken(alice->InstallationID, alice->SessionID, bob->SecretKey)},
             Case{"one installation's session under another's id", kScore,
                  gs::SessionToken(bob->InstallationID, alice->SessionID, alice->SecretKey)},
             Case{"a device token signed with another's secret", kSession,
                  gs::DeviceToken(alice->InstallationID, bob->SecretKey)},
         }) {
        // The body is valid for its address, which leaves the token as the only reason to refuse.
        const std::string body = c.path == kScore ? ScoreBody() : SessionBody();
        const HttpResponse response = backend.Send("POST", c.path, body, c.token);
        EXPECT_EQ(response.Status, 401) << c.name;
    }
    EXPECT_EQ(StoredOn(backend.Store()), 0u) << "a refused report is not stored";

    // The current tokens still work for both.
    EXPECT_EQ(backend.Send("POST", kScore, ScoreBody(), alice->SessionToken()).Status, 200);
    EXPECT_EQ(backend.Send("POST", kScore, ScoreBody(), bob->SessionToken()).Status, 200);
    EXPECT_EQ(backend.Send("POST", kSession, SessionBody(), bob->DeviceToken()).Status, 200);
}

TEST_P(RoutesTest, MalformedBodiesAreAnswered422AndStoreNothing) {
    LINDREL_TEST_DATABASE(database, GetParam());
    TestBackend backend(database);
    ASSERT_TRUE(backend.Ready());
    auto client = backend.Register();
    ASSERT_TRUE(client.has_value());

    // Starts from a valid score body and changes a single member, so a 422 can be put down to that
    // member.
    auto score = [](const char* member, json value) {
        json body = json::parse(ScoreBody());
        // A discarded value stands for "leave the member out". JSON null can't serve as the mark,
        // because null is itself a value a member could hold.
        if (value.is_discarded())
            body.erase(member);
        else
            body[member] = value;
        return body.dump();
    };
    const json missing = json(json::value_t::discarded);
    struct Case {
        const char* path;
        std::string body;
    };
    for (
        const Case& c : {
            // Besides text that isn't JSON, "[1,2,3]" and "null" parse but are not objects.
            // 2147483648 is one past the 32-bit range, and 1e3 is read as a floating-point number
            // though its value is whole. The length 3 keeps the NUL inside "a\0b"; without it the
            // string would end after "a". In the last case \xc3 opens a two-byte character that
            // \x28 can't finish; it is written by hand because json::dump refuses invalid UTF-8.
            Case{kScore, ""},
            Case{kScore, "not json"},
            Case{kScore, "[1,2,3]"},
            Case{kScore, "null"},
            Case{kScore, R"({"deck_id":343)"},
            Case{kScore, score("deck_id", missing)},
            Case{kScore, score("deck_id", "343")},
            Case{kScore, score("deck_id", 1.5)},
            Case{kScore, score("deck_id", -1)},
            Case{kScore, score("time", -1000)},
            Case{kScore, score("moves", -1)},
            Case{kScore, score("points", 2147483648LL)},
            Case{kScore, score("points", json::parse("1e3"))},
            Case{kScore, score("deck_type_id", 3)},
            Case{kScore, score("number_suits", 3)},
            Case{kScore, score("success", 1)},
            Case{kScore, score("is_debug", "false")},
            Case{kScore, score("platform", 0)},
            Case{kScore, score("platform", std::string(257, 'x'))},
            Case{kScore, score("platform", std::string("a\0b", 3))},
            Case{kScore, score("platform", "line\nbreak")},
            Case{kRegister, "{}"},
            Case{kRegister,
                 R"({"app_version":"1","app_platform":"0","device_udid":"d","app_id":"Other"})"},
            Case{
                kRegister,
                R"({"app_version":"1","app_platform":"0","device_udid":"","app_id":"SolitaireLindrel"})"},
            Case{
                kRegister,
                R"({"app_version":1,"app_platform":"0","device_udid":"d","app_id":"SolitaireLindrel"})"},
            Case{kRegister, "\xff\xfe{}"},
            Case{kSession, R"({"network_status":"wifi"})"},
            Case{kSession, "{\"network_status\":\"wifi\",\"device_model\":\"\xc3\x28\"}"},
        }) {
        // Sends the right token for each address, so the request gets past the token check and the
        // body decides. Registration needs none.
        const std::string token = std::string(c.path) == kScore     ? client->SessionToken()
                                  : std::string(c.path) == kSession ? client->DeviceToken()
                                                                    : std::string();
        const HttpResponse response = backend.Send("POST", c.path, c.body, token);
        EXPECT_EQ(response.Status, 422) << c.path << " " << c.body;
        // Parsing without exceptions gives a discarded value for bad text, and contains() is false
        // for it, so an answer that isn't JSON fails here without throwing.
        EXPECT_TRUE(json::parse(response.Body, nullptr, false).contains("error")) << response.Body;
    }
    EXPECT_EQ(StoredOn(backend.Store()), 0u);
}

TEST_P(RoutesTest, TextWithSqlMetacharactersInEveryFieldIsKeptAsItIs) {
    LINDREL_TEST_DATABASE(database, GetParam());
    TestBackend backend(database);
    ASSERT_TRUE(backend.Ready());
    // The quote and bracket would close a value list, and the open quote at the end would keep the
    // rest of the statement well formed.
    const std::string nasty = "x'); DROP TABLE scores; SELECT ('";
    json registration = json::parse(RegisterBody(nasty));
    registration["app_version"] = "\" OR \"1\"=\"1";
    registration["app_platform"] = "0; DELETE FROM installations";
    const HttpResponse issued = backend.Send("POST", kRegister, registration.dump());
    ASSERT_EQ(issued.Status, 200) << issued.Body;
    TestBackend::Client client;
    client.InstallationID = json::parse(issued.Body).at("InstallationID");
    client.SecretKey = json::parse(issued.Body).at("SecretKey");
    json session = json::parse(SessionBody());
    // value refers into the object, so the assignment changes the session itself. Adding the
    // member's name gives each field a text of its own.
    for (auto& [name, value] : session.items()) value = nasty + name;
    const HttpResponse opened =
        backend.Send("POST", kSession, session.dump(), client.DeviceToken());
    ASSERT_EQ(opened.Status, 200) << opened.Body;
    client.SessionID = json::parse(opened.Body).at("SessionID");
    json score = json::parse(ScoreBody(4242));
    score["platform"] = nasty;
    ASSERT_EQ(backend.Send("POST", kScore, score.dump(), client.SessionToken()).Status, 200);

    bool failed = true;
    const auto stored = backend.Store().ScoresOfDeal(4242, &failed);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Platform, nasty);
    // A second report needs the token lookup and the insert to work, so it shows that both still
    // do after the odd texts were stored.
    EXPECT_EQ(backend.Send("POST", kScore, ScoreBody(4243), client.SessionToken()).Status, 200)
        << "the tables are all still there";
}

TEST_P(RoutesTest, WrongMethodsUnknownPathsAndLargeBodiesHaveTheirOwnAnswers) {
    LINDREL_TEST_DATABASE(database, GetParam());
    TestBackend backend(database);
    ASSERT_TRUE(backend.Ready());
    auto client = backend.Register();
    ASSERT_TRUE(client.has_value());
    // An empty allow means that the header isn't checked, as for the 404 cases.
    struct Case {
        std::string method, path;
        int status;
        std::string allow;
    };
    // The body "{}" would earn a 422, and the session token would earn a 401 on the session
    // address. Getting 405 or 404 instead shows that path and method are settled before token and
    // body.
    for (const Case& c :
         {Case{"GET", kScore, 405, "POST"}, Case{"PUT", kRegister, 405, "POST"},
          Case{"DELETE", kSession, 405, "POST"}, Case{"POST", "/config", 405, "GET"},
          Case{"GET", "/", 404, ""}, Case{"POST", "/auth/registerdevice", 404, ""},
          Case{"POST", "/game/solitairelindrel/log/score/", 404, ""}}) {
        const HttpResponse response = backend.Send(c.method, c.path, "{}", client->SessionToken());
        EXPECT_EQ(response.Status, c.status) << c.method << " " << c.path;
        if (!c.allow.empty()) {
            // at() throws when the header is missing, so an absent Allow fails the test too.
            EXPECT_EQ(response.Headers.at("Allow"), c.allow);
        }
    }
    std::string large = ScoreBody();
    // Inserts before the closing brace, at size() - 1, so the body stays valid JSON. The padding
    // alone is 4096 bytes, which puts the whole body above that.
    large.insert(large.size() - 1, ",\"pad\":\"" + std::string(4096, 'x') + "\"");
    EXPECT_EQ(backend.Send("POST", kScore, large, client->SessionToken()).Status, 413);
    // Leading blanks are valid JSON too, so here again it is the length that is refused, this time
    // on an address that needs no token.
    EXPECT_EQ(backend.Send("POST", kRegister, std::string(5000, ' ') + RegisterBody()).Status, 413);
    EXPECT_EQ(StoredOn(backend.Store()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Engines, RoutesTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) { return EngineName(info.param); });

TEST(ConfigRouteTest, ServesTheOperatorsFileAndKeepsTheLastGoodOne) {
    // One engine will do, as the configuration is read from a file and not from the database.
    TestDatabase database(Engine::Sqlite);
    brackenkit::essentials::testing::TempFolder folder;
    const std::string path = folder / "remote.json";
    TestBackend backend(database, path);
    ASSERT_TRUE(backend.Ready());
    // 503 says that a file is configured but there is nothing to serve yet. A backend given no
    // file answers 404, as the end of this test checks.
    EXPECT_EQ(backend.Send("GET", "/config", "").Status, 503) << "no file yet";

    // The stream is a temporary: it is destroyed at the end of the statement, which flushes and
    // closes the file before the next request reads it.
    std::ofstream(path) << R"({"game_setup":{"start_coins":300}})";
    HttpResponse served = backend.Send("GET", "/config", "");
    EXPECT_EQ(served.Status, 200);
    // Compares parsed values, so spacing and the order of members don't matter.
    EXPECT_EQ(json::parse(served.Body), json::parse(R"({"game_setup":{"start_coins":300}})"));

    // The operator edits it; a broken edit keeps the last good version in force.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ofstream(path) << R"({"game_setup":{"start_coins":450},"b_request_always_banner":true})";
    EXPECT_EQ(json::parse(backend.Send("GET", "/config", "").Body)["game_setup"]["start_coins"],
              450);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Opening the stream empties the file first, so the last good version is gone from disk and
    // the backend can only answer from what it kept. Expecting 450 and not 300 shows that it kept
    // the newest good version, not the first.
    std::ofstream(path) << R"({"game_setup":)";
    EXPECT_EQ(json::parse(backend.Send("GET", "/config", "").Body)["game_setup"]["start_coins"],
              450);

    // Shares the database but is given no configuration file, so the address doesn't exist for it.
    TestBackend without(database);
    EXPECT_EQ(without.Send("GET", "/config", "").Status, 404);
}

}  // namespace
}  // namespace quillory::lindrel::server::testing
