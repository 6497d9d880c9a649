// The dispatch loop over an HTTP client whose exchanges complete between frames, as the real
// one's worker thread completes them: start-up registration and session, queued requests, the
// renewal after a refused token, and every failure the loop must live through.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "essentials/persistence/DataFiles.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "game/GameState.h"
#include "services/KeyFileKeyStore.h"
#include "services/NetworkManager.h"
#include "services/ReportScoreService.h"
#include "services/ServiceToken.h"
#include "tests/essentials/support/LogCapture.h"
#include "tests/essentials/support/TempFolder.h"
#include "tests/services/FakeHttpClient.h"

namespace brackenkit::gameservices {
namespace {

using essentials::LogLevel;
using essentials::testing::LogCapture;
using essentials::testing::TempFolder;
using testing::FakeHttpClient;

// The base ends in a slash and the paths start without one, since an address is the two joined.
// The fake picks answers by the end of the address, so no path here may be the ending of another.
constexpr const char* kBase = "https://games.test/";
constexpr const char* kRegister = "auth/registerdevice/";
constexpr const char* kSession = "auth/startsession/";
constexpr const char* kScore = "game/solitairelindrel/log/score";

// A store that is never there, so the key goes to the key file.
class AbsentKeyStore final : public IKeyStore {
public:
    Lookup Load() override { return {State::Unavailable, std::nullopt}; }
    bool Store(const DataKey&) override { return false; }
    std::string_view Name() const override { return "absent store"; }
};

// A request of no particular kind, with the time-out a test needs.
class PlainRequest final : public BaseServiceRequest {
public:
    PlainRequest(int timeout, std::string body) : m_Timeout(timeout) {
        // The body goes straight into the inherited field, so a test decides the exact text that
        // is sent.
        m_DataJson = std::move(body);
    }
    TokenType GetTokenType() const override { return TokenType::SESSION; }
    HttpMethod GetHttpMethod() const override { return HttpMethod::POST; }
    int MaximumTimeoutRetries() const override { return 0; }
    int Timeout() const override { return m_Timeout; }
    std::string URL() const override { return "plain"; }

private:
    int m_Timeout;
};

// Only the deal ID varies, so two calls with the same ID give equal bodies. Tests rely on this
// when they compare a sent body with that of a freshly built report.
std::shared_ptr<quillory::lindrel::ReportScoreService> Report(int dealID) {
    using namespace quillory::lindrel;
    GameState state(dealID, DealType::Normal, DealSuitType::One, 1);
    state.SetGameTime(61.5f);
    state.SetMoves(12);
    return std::make_shared<ReportScoreService>(state, true);
}

// The values are pasted in without JSON escaping, so they must not contain quotes or backslashes.
std::string Registration(const std::string& id, const std::string& secret) {
    return R"({"InstallationID":")" + id + R"(","SecretKey":")" + secret + R"("})";
}

class NetworkManagerTest : public ::testing::Test {
protected:
    // The data path has to point into the temporary folder before a manager or SeedTokens touches
    // the token file; the key file lies in the same folder.
    void SetUp() override {
        essentials::SetPersistentDataPath(m_Data.Path());
        m_KeyFile = std::make_shared<KeyFileKeyStore>(m_Data / "keys/service-data.key");
    }
    // The order matters: the manager goes first, while the engine whose tasks it uses still
    // exists. Pending writes are then flushed while the path still names the temporary folder, and
    // only after that is the path put back.
    void TearDown() override {
        m_Manager.reset();
        essentials::datafiles::Flush();
        essentials::SetPersistentDataPath(".");
    }

    // The manager gets the fake that m_Http holds at this moment, so a test that wants a fresh
    // fake must replace m_Http and script it before calling this. An empty base stands for no
    // service address.
    void StartManager(std::string base = kBase) {
        NetworkEnvironment environment;
        environment.Tasks = &m_Engine.Tasks();
        environment.BaseAddress = std::move(base);
        environment.Http = m_Http;
        environment.PreferredKeys = std::make_shared<AbsentKeyStore>();
        environment.FallbackKeys = m_KeyFile;
        environment.Device = {"Model X", "Vendor Y", 1080, 1920, "Linux 6.1 x86_64"};
        m_Manager = std::make_unique<NetworkManager>("pt", "device-1", "SolitaireLindrel", "2.1.0",
                                                     std::move(environment));
    }

    // Runs frames of 1/60 s, the fake completing exchanges between them, until `done` holds.
    // The token file loads on a thread of its own, so frames also give it real time.
    bool RunUntil(const std::function<bool()>& done) {
        // The limit is in real time, not frame time. A condition that never comes true makes the
        // caller's assertion fail after ten seconds instead of hanging the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            m_Driver.Step(1.0 / 60.0);
            m_Http->Deliver();
            // The pause applies only until the first request goes out. After that the token file
            // is no longer awaited, and frames run as fast as they can.
            if (m_Http->SentRequests().empty())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    void RunSeconds(double seconds) {
        // This is frame time, not real time: 0.1 gives 6 frames and 20 gives 1200, with no waiting
        // in between. A fraction of a frame is dropped.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            m_Driver.Step(1.0 / 60.0);
            m_Http->Deliver();
        }
    }

    // Scripts a start-up that registers installation `id` and opens session `session`.
    void ScriptStartup(const std::string& id, const std::string& secret,
                       const std::string& session) {
        // These become the first answers for their paths. If a test queues more, the start-up
        // takes these and a renewal takes the next; if not, the fake repeats them for every
        // renewal.
        m_Http->Respond(kRegister, 200, Registration(id, secret));
        m_Http->Respond(kSession, 200, R"({"SessionID":")" + session + R"("})");
    }
    // Runs until the session start has been answered and the loop has taken the answer.
    bool StartedUp() {
        // Expects exactly one session request, so it must be called before anything can cause a
        // renewal, and it times out if registration fails and no session start is sent.
        if (!RunUntil([this] {
                return m_Http->SentTo(kSession).size() == 1 && m_Http->OpenCount() == 0;
            }))
            return false;
        // The open count drops to 0 as soon as the fake delivers, before the loop has seen the
        // answer. These 6 frames let it read the answer and store the token.
        RunSeconds(0.1);
        return true;
    }

    // A token file as an earlier run left it.
    void SeedTokens(const std::string& device, const std::string& session) {
        // A test may seed several times in one folder, so a key that is already stored is used
        // again. The manager later finds the same key through its fallback store and can open the
        // file.
        IKeyStore::Lookup lookup = m_KeyFile->Load();
        std::optional<DataKey> key = lookup.Key;
        if (!key) {
            key = DataKey::Generate();
            // A failed assertion returns from this helper only; the calling test would go on
            // without seeded tokens.
            ASSERT_TRUE(m_KeyFile->Store(*key));
        }
        ServicePersistentData data =
            ServicePersistentData::Load(NetworkManager::FileName, std::make_shared<DataKey>(*key));
        data.SetToken(TokenType::DEVICE, device);
        data.SetToken(TokenType::SESSION, session);
        // The manager reads the file on another thread, so the tokens must be on disk before it
        // starts.
        essentials::datafiles::Flush();
    }

    // Code starts at -1 because 0 is a real outcome, an exchange without an answer. A callback
    // that never ran can thus be told from one that reported 0.
    struct Completion {
        int Calls = 0;
        bool Successful = false;
        int Code = -1;
        ServiceState State = ServiceState::Waiting;
        std::thread::id Thread;
    };
    // The callback keeps a reference, so the Completion must outlive every frame in which the
    // request could still finish.
    ServiceCallback Record(Completion& c) {
        return [&c](IServiceRequest& r) {
            ++c.Calls;
            c.Successful = r.Successful();
            c.Code = r.ResponseCode();
            c.State = r.GetServiceState();
            c.Thread = std::this_thread::get_id();
        };
    }

    // Members are destroyed in reverse order, so the manager goes before the fake, the engine and
    // the key store, and the temporary folder goes last. Keep the folder first and the manager
    // last when adding members.
    TempFolder m_Data;
    std::shared_ptr<KeyFileKeyStore> m_KeyFile;
    quillory::engine::Engine m_Engine;
    quillory::engine::HeadlessDriver m_Driver{m_Engine};
    std::shared_ptr<FakeHttpClient> m_Http = std::make_shared<FakeHttpClient>();
    std::unique_ptr<NetworkManager> m_Manager;
};

TEST_F(NetworkManagerTest, StartUpRegistersThenOpensASessionAndKeepsBothTokensSealed) {
    ScriptStartup("inst-1", "secret-1", "sess-1");
    StartManager();
    ASSERT_TRUE(StartedUp());

    const auto sent = m_Http->SentRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Url, std::string(kBase) + kRegister);
    EXPECT_EQ(
        sent[0].Body,
        R"({"app_version":"2.1.0","app_platform":"0","device_udid":"device-1","app_id":"SolitaireLindrel"})");
    EXPECT_EQ(sent[0].Headers, (HttpHeaders{{"Content-Type", "application/json"}}))
        << "a request without a token type carries only the content type";
    EXPECT_EQ(sent[0].TimeoutMs, 30000);

    // The session start below must carry the token made from the registration answer, so it cannot
    // be sent until that answer has been handled.
    const std::string deviceToken = DeviceToken("inst-1", "secret-1");
    EXPECT_EQ(sent[1].Url, std::string(kBase) + kSession);
    // The screen sizes are sent as strings, and the one system string of the environment fills
    // both os_version and os_name.
    EXPECT_EQ(sent[1].Body,
              R"({"network_status":"wifi","device_model":"Model X","device_vendor":"Vendor Y",)"
              R"("screen_width":"1080","os_version":"Linux 6.1 x86_64","locale":"pt",)"
              R"("screen_height":"1920","os_name":"Linux 6.1 x86_64"})");
    EXPECT_EQ(sent[1].Headers,
              (HttpHeaders{{"Content-Type", "application/json"}, {"X-AUTH-TOKEN", deviceToken}}));

    const std::string sessionToken = SessionToken("inst-1", "sess-1", "secret-1");
    EXPECT_EQ(m_Manager->DeviceToken(), deviceToken);
    EXPECT_EQ(m_Manager->SessionToken(), sessionToken);
    ASSERT_TRUE(m_Manager->GetInstallationKey().has_value());
    EXPECT_EQ(m_Manager->GetInstallationKey()->InstallationID, "inst-1");

    // On the disk: sealed, no token in the clear; opened again under the key, the same tokens.
    essentials::datafiles::Flush();
    std::ifstream file(m_Data / "ServiceData.dat", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    // An empty or absent file would pass both searches below, so it is ruled out first.
    ASSERT_FALSE(bytes.str().empty());
    EXPECT_EQ(bytes.str().find("QL_V1"), std::string::npos);
    EXPECT_EQ(bytes.str().find("_Tokens"), std::string::npos);
    const auto key = m_KeyFile->Load().Key;
    ASSERT_TRUE(key.has_value());
    // Reads the file with a key loaded afresh from the key file, independent of the manager, to
    // show that the two files are enough for a later run.
    const ServicePersistentData reread =
        ServicePersistentData::Load(NetworkManager::FileName, std::make_shared<DataKey>(*key));
    EXPECT_EQ(reread.GetToken(TokenType::DEVICE), deviceToken);
    EXPECT_EQ(reread.GetToken(TokenType::SESSION), sessionToken);
    EXPECT_EQ(reread.GetToken(TokenType::NONE), "nil");
}

TEST_F(NetworkManagerTest, AScoreReportGoesWithTheSessionTokenAndCompletesOnTheMainThread) {
    ScriptStartup("inst-1", "secret-1", "sess-1");
    m_Http->Respond(kScore, 200);
    StartManager();
    ASSERT_TRUE(StartedUp());

    Completion done;
    // The report is kept in a variable so that its state and its body can be compared with what
    // was sent.
    auto report = Report(343);
    m_Manager->Dispatch(report, Record(done));
    // Dispatch only queues. Nothing is sent and the state does not change until frames run.
    EXPECT_EQ(report->GetServiceState(), ServiceState::Waiting);
    ASSERT_TRUE(RunUntil([&] { return done.Calls > 0; }));

    const auto scores = m_Http->SentTo(kScore);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].Body, report->GetJson());
    EXPECT_EQ(scores[0].TimeoutMs, 5000);
    EXPECT_EQ(scores[0].Headers.at("X-AUTH-TOKEN"), SessionToken("inst-1", "sess-1", "secret-1"));
    EXPECT_EQ(done.Calls, 1);
    EXPECT_TRUE(done.Successful);
    EXPECT_EQ(done.Code, 200);
    EXPECT_EQ(done.State, ServiceState::Complete);
    // The test thread steps the engine, so equal thread IDs mean that the callback ran inside a
    // frame.
    EXPECT_EQ(done.Thread, std::this_thread::get_id());
    EXPECT_TRUE(m_Manager->Idle());
}

TEST_F(NetworkManagerTest, ReportsQueuedTogetherAreSentOneAfterTheOtherInOrder) {
    ScriptStartup("inst-1", "secret-1", "sess-1");
    m_Http->Respond(kScore, 200);
    StartManager();
    ASSERT_TRUE(StartedUp());

    Completion first, second, third;
    m_Manager->Dispatch(Report(1), Record(first));
    m_Manager->Dispatch(Report(2), Record(second));
    m_Manager->Dispatch(Report(3), Record(third));
    // Waiting for the last one is enough, because a report is sent only after the one before it
    // has finished.
    ASSERT_TRUE(RunUntil([&] { return third.Calls > 0; }));

    EXPECT_EQ(m_Http->Overlaps(), 0) << "an exchange began while another was under way";
    const auto scores = m_Http->SentTo(kScore);
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0].Body, Report(1)->GetJson());
    EXPECT_EQ(scores[1].Body, Report(2)->GetJson());
    EXPECT_EQ(scores[2].Body, Report(3)->GetJson());
}

TEST_F(NetworkManagerTest, ARefusedTokenRenewsBothTokensAndSendsTheReportAgainOnce) {
    ScriptStartup("inst-1", "secret-1", "sess-1");
    // The second registration, the second session and the 200 for the score are used only by the
    // renewal and the repeated send. The first score answer, 401, is what sets them off.
    m_Http->Respond(kRegister, 200, Registration("inst-2", "secret-2"));
    m_Http->Respond(kSession, 200, R"({"SessionID":"sess-2"})");
    m_Http->Respond(kScore, 401);
    m_Http->Respond(kScore, 200);
    StartManager();
    ASSERT_TRUE(StartedUp());

    Completion done;
    m_Manager->Dispatch(Report(5), Record(done));
    ASSERT_TRUE(RunUntil([&] { return done.Calls > 0; }));

    std::vector<std::string> order;
    // Cuts off the base so that the whole exchange can be compared as a list of paths. The
    // renewal's registration and session must fall between the two sends of the score.
    for (const auto& s : m_Http->SentRequests())
        order.push_back(s.Url.substr(std::string(kBase).size()));
    EXPECT_EQ(order,
              (std::vector<std::string>{kRegister, kSession, kScore, kRegister, kSession, kScore}));
    const auto scores = m_Http->SentTo(kScore);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].Headers.at("X-AUTH-TOKEN"), SessionToken("inst-1", "sess-1", "secret-1"));
    EXPECT_EQ(scores[1].Headers.at("X-AUTH-TOKEN"), SessionToken("inst-2", "sess-2", "secret-2"))
        << "the report is sent again with the renewed token";
    EXPECT_TRUE(done.Successful);
    EXPECT_EQ(m_Manager->DeviceToken(), DeviceToken("inst-2", "secret-2"));
}

TEST_F(NetworkManagerTest, ABackendThatRefusesEveryTokenEndsTheReportAfterOneRenewal) {
    ScriptStartup("inst-1", "secret-1", "sess-1");
    // As the only answer for its path, the 401 is given to every send. The registration and
    // session answers repeat in the same way, so each renewal itself succeeds.
    m_Http->Respond(kScore, 401);
    StartManager();
    ASSERT_TRUE(StartedUp());

    Completion refused, next;
    m_Manager->Dispatch(Report(5), Record(refused));
    m_Manager->Dispatch(Report(6), Record(next));
    // The second report finishes only if the loop survives the first refusal, and it gets a
    // renewal of its own: 2 reports with 2 sends each make the 4 counted below.
    ASSERT_TRUE(RunUntil([&] { return next.Calls > 0; }));
    EXPECT_EQ(refused.Calls, 1);
    EXPECT_FALSE(refused.Successful);
    EXPECT_EQ(refused.Code, 401);
    EXPECT_EQ(m_Http->SentTo(kScore).size(), 4u) << "each report: sent, renewed, sent once more";
}

TEST_F(NetworkManagerTest, RenewalFailuresAreLoggedAndTheReportIsStillSentAgain) {
    struct Case {
        int registerCode;
        int sessionCode;
        std::string line;
    };
    // In the first case the renewal fails at registration, in the second at the session start. The
    // scripted bodies are well formed in both, so it is the code that makes the step fail.
    for (const Case& c : {Case{500, 200, "[GameServices] Device registration Failed with code 500"},
                          Case{200, 0, "[GameServices] Session start Failed with code 0"}}) {
        SCOPED_TRACE(c.line);
        // A new fake per round starts with no requests and no leftover answers, which StartedUp
        // and the counts below depend on.
        m_Http = std::make_shared<FakeHttpClient>();
        ScriptStartup("inst-1", "secret-1", "sess-1");
        m_Http->Respond(kRegister, c.registerCode, Registration("inst-2", "secret-2"));
        m_Http->Respond(kSession, c.sessionCode, R"({"SessionID":"sess-2"})");
        m_Http->Respond(kScore, 401);
        m_Http->Respond(kScore, 200);
        StartManager();
        ASSERT_TRUE(StartedUp());
        // Capturing starts after the start-up, so only lines from the renewal and the report are
        // counted.
        LogCapture log;
        Completion done;
        m_Manager->Dispatch(Report(8), Record(done));
        ASSERT_TRUE(RunUntil([&] { return done.Calls > 0; }));
        EXPECT_EQ(log.Count(LogLevel::Error, c.line), 1);
        EXPECT_EQ(m_Http->SentTo(kScore).size(), 2u);
        // Ends the manager while this round's Completion, which its callback refers to, still
        // exists.
        m_Manager.reset();
    }
}

TEST_F(NetworkManagerTest, AFailedReportEndsAfterOneAttemptWithItsLogLineAndTheLoopGoesOn) {
    struct Case {
        int code;
        std::string errorLine;  // "" for none
    };
    // The expected lines name the full address and, for 422, the body, so both are built the same
    // way as for the report sent below.
    const std::string address = std::string(kBase) + kScore;
    const std::string body = Report(9)->GetJson();
    // None of these codes is a token refusal, so no renewal follows. Only 422 and 405 have an
    // error line of their own; 500, 404 and a missing answer must end the report without one.
    for (const Case& c :
         {Case{422, "[GameServices] Service " + address + " sent invalid data: " + body},
          Case{405, "[GameServices] Service " + address +
                        " is expecting a different HTTP Method. Was sent a POST."},
          Case{500, ""}, Case{0, ""}, Case{404, ""}}) {
        SCOPED_TRACE(c.code);
        m_Http = std::make_shared<FakeHttpClient>();
        ScriptStartup("inst-1", "secret-1", "sess-1");
        m_Http->Respond(kScore, c.code);
        // The first report uses up the failing code and the second gets this 200, which shows
        // whether the loop still works.
        m_Http->Respond(kScore, 200);
        StartManager();
        ASSERT_TRUE(StartedUp());
        LogCapture log;
        Completion failed, next;
        m_Manager->Dispatch(Report(9), Record(failed));
        m_Manager->Dispatch(Report(10), Record(next));
        ASSERT_TRUE(RunUntil([&] { return next.Calls > 0; }));

        EXPECT_EQ(failed.Calls, 1);
        EXPECT_FALSE(failed.Successful);
        EXPECT_EQ(failed.Code, c.code);
        EXPECT_EQ(failed.State, ServiceState::Complete);
        EXPECT_TRUE(next.Successful) << "the loop goes on after a failed request";
        // One send for each of the two reports; a retry of the first would make it 3.
        EXPECT_EQ(m_Http->SentTo(kScore).size(), 2u) << "no second attempt";
        // Counts all error lines, not just the expected one, so an extra or differently worded
        // line also fails the test.
        int errors = 0;
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Error) ++errors;
        if (c.errorLine.empty()) {
            EXPECT_EQ(errors, 0);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error, c.errorLine), 1);
            EXPECT_EQ(errors, 1);
        }
        m_Manager.reset();
    }
}

TEST_F(NetworkManagerTest, AFailedStartUpKeepsTheEarlierRunsTokensAndTheLoopAlive) {
    struct Case {
        const char* name;
        int code;
        std::string body;
        bool loggedAsUnusable;
    };
    // The first two rounds fail by their code and must not log the line about credentials. The
    // others answer 200 but are not usable: no JSON, an ID that is a number, a missing secret, an
    // array instead of an object, and an ID with a blank in it.
    for (const Case& c : {Case{"no server", 0, "", false}, Case{"server error", 500, "oops", false},
                          Case{"html", 200, "<html>busy</html>", true},
                          Case{"number id", 200, R"({"InstallationID":5,"SecretKey":"s"})", true},
                          Case{"no secret", 200, R"({"InstallationID":"inst-9"})", true},
                          Case{"array", 200, "[1,2]", true},
                          Case{"blank in id", 200, Registration("in st", "secret"), true}}) {
        SCOPED_TRACE(c.name);
        // Seeded anew for each round, so every case starts from the same stored tokens whatever
        // the round before left in the file.
        SeedTokens("QL_V1 earlier-device", "QL_V1 earlier-session");
        m_Http = std::make_shared<FakeHttpClient>();
        m_Http->Respond(kRegister, c.code, c.body);
        m_Http->Respond(kSession, 200, R"({"SessionID":"never"})");
        m_Http->Respond(kScore, 200);
        // Capturing must begin before the manager starts, because the line looked for is written
        // during start-up.
        LogCapture log;
        StartManager();
        Completion done;
        // StartedUp cannot be used, since it waits for a session request that must not come. The
        // report is queued at once instead and goes out when the start-up has given up.
        m_Manager->Dispatch(Report(11), Record(done));
        ASSERT_TRUE(RunUntil([&] { return done.Calls > 0; }));

        EXPECT_TRUE(m_Http->SentTo(kSession).empty()) << "no session without a registration";
        const auto scores = m_Http->SentTo(kScore);
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0].Headers.at("X-AUTH-TOKEN"), "QL_V1 earlier-session");
        // The installation key comes from a registration in this run; the stored tokens alone do
        // not bring one back.
        EXPECT_FALSE(m_Manager->GetInstallationKey().has_value());
        EXPECT_EQ(
            log.Count(LogLevel::Error,
                      "[GameServices] Device registration answered 200 without usable credentials"),
            c.loggedAsUnusable ? 1 : 0);
        m_Manager.reset();
    }
}

TEST_F(NetworkManagerTest, ASessionAnswerWithoutASessionIdKeepsTheEarlierSessionToken) {
    SeedTokens("QL_V1 earlier-device", "QL_V1 earlier-session");
    m_Http->Respond(kRegister, 200, Registration("inst-1", "secret-1"));
    // The field is present but null, which must count the same as no session ID.
    m_Http->Respond(kSession, 200, R"({"SessionID":null})");
    StartManager();
    ASSERT_TRUE(StartedUp());
    // The tokens are replaced one by one: registration has already renewed the device token, while
    // the session token stays as it was.
    EXPECT_EQ(m_Manager->DeviceToken(), DeviceToken("inst-1", "secret-1"));
    EXPECT_EQ(m_Manager->SessionToken(), "QL_V1 earlier-session");
}

TEST_F(NetworkManagerTest, ATimeOutBelowTheFloorIsRaisedToIt) {
    ScriptStartup("inst-1", "secret-1", "sess-1");
    m_Http->Respond("plain", 200);
    StartManager();
    ASSERT_TRUE(StartedUp());
    Completion a, b;
    // 1000 ms is below the floor and is sent as 3000; 4500 ms is above it and passes unchanged.
    m_Manager->Dispatch(std::make_shared<PlainRequest>(1000, "{}"), Record(a));
    m_Manager->Dispatch(std::make_shared<PlainRequest>(4500, "{}"), Record(b));
    ASSERT_TRUE(RunUntil([&] { return b.Calls > 0; }));
    const auto sent = m_Http->SentTo("plain");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].TimeoutMs, 3000);
    EXPECT_EQ(sent[1].TimeoutMs, 4500);
}

TEST_F(NetworkManagerTest, FramesGoOnWhileAnExchangeHangs) {
    ScriptStartup("inst-1", "secret-1", "sess-1");
    m_Http->Respond(kScore, 200);
    StartManager();
    ASSERT_TRUE(StartedUp());
    // Set after the start-up and before the dispatch, so the report is the one exchange left
    // hanging.
    m_Http->Hold(true);
    Completion done;
    m_Manager->Dispatch(Report(12), Record(done));
    const std::uint64_t before = m_Engine.FrameTime().FrameCount();
    // 20 s of frames is well past the report's time-out of 5000 ms. The loop does not end the
    // request by itself; it waits for the HTTP client to finish the exchange.
    RunSeconds(20);
    EXPECT_EQ(m_Engine.FrameTime().FrameCount(), before + 1200);
    EXPECT_EQ(m_Http->OpenCount(), 1u);
    EXPECT_EQ(done.Calls, 0);
    m_Http->Hold(false);
    ASSERT_TRUE(RunUntil([&] { return done.Calls > 0; }));
    EXPECT_TRUE(done.Successful);
}

TEST_F(NetworkManagerTest, NoTokenSecretOrKeyReachesTheLog) {
    // Capturing starts before the manager does, so the lines of the first registration and session
    // are searched too.
    LogCapture log;
    ScriptStartup("inst-1", "secret-one", "sess-1");
    m_Http->Respond(kRegister, 200, Registration("inst-2", "secret-two"));
    m_Http->Respond(kSession, 200, R"({"SessionID":"sess-2"})");
    // 401 and then 422 leads through the renewal and into the error line that prints the address
    // and the body, so the search covers the lines most likely to carry request data.
    m_Http->Respond(kScore, 401);
    m_Http->Respond(kScore, 422);
    StartManager();
    ASSERT_TRUE(StartedUp());
    Completion done;
    m_Manager->Dispatch(Report(13), Record(done));
    ASSERT_TRUE(RunUntil([&] { return done.Calls > 0; }));

    const auto key = m_KeyFile->Load().Key;
    ASSERT_TRUE(key.has_value());
    // The HMAC is listed by itself as well, so a line showing the bare signature fails even
    // without the rest of a token. The key is looked for in its hex form.
    const std::vector<std::string> secrets{"secret-one",
                                           "secret-two",
                                           key->ToHex(),
                                           DeviceToken("inst-1", "secret-one"),
                                           DeviceToken("inst-2", "secret-two"),
                                           ComputeHmac("iid=inst-2;sid=sess-2", "secret-two"),
                                           "QL_V1"};
    // With no captured lines the loop below would check nothing and pass.
    ASSERT_FALSE(log.Empty());
    for (const auto& line : log.Lines())
        for (const std::string& secret : secrets)
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

TEST_F(NetworkManagerTest, DisposeEndsTheLoopAndLeavesTheQueue) {
    ScriptStartup("inst-1", "secret-1", "sess-1");
    StartManager();
    ASSERT_TRUE(StartedUp());
    m_Manager->Dispose();
    // The frames after Dispose give the loop the chance to run on, so the checks below would
    // notice if it did.
    RunSeconds(1);
    EXPECT_FALSE(m_Manager->LoopRunning());
    // Dispatch still accepts a request after Dispose: it stays in the queue, unsent.
    m_Manager->Dispatch(Report(14), nullptr);
    RunSeconds(1);
    EXPECT_TRUE(m_Http->SentTo(kScore).empty());
    EXPECT_EQ(m_Manager->Queue().size(), 1u);
}

TEST_F(NetworkManagerTest, WithoutAnAddressNothingIsSent) {
    StartManager("");
    m_Manager->Dispatch(Report(15), nullptr);
    // There is no event to wait for, so a fixed stretch of frames gives a request time to appear
    // if one were sent.
    RunSeconds(2);
    EXPECT_FALSE(m_Manager->LoopRunning());
    EXPECT_TRUE(m_Http->SentRequests().empty());
    EXPECT_EQ(m_Manager->Queue().size(), 1u);
}

}  // namespace
}  // namespace brackenkit::gameservices
