// lindrel-server as a process and over real sockets: TLS, the HTTP layer's own answers, slow
// and broken clients, and a kill in the middle of a load.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>

#include "server/GameServicesRoutes.h"
#include "server/HttpServer.h"
#include "server/Httplib.h"
#include "services/ServiceToken.h"
#include "tests/essentials/support/TempFolder.h"
#include "tests/server/ServerProcessSupport.h"
#include "tests/server/TestBackend.h"
#include "tests/server/TestStores.h"
#include "tests/services/SelfSignedCertificate.h"

namespace quillory::lindrel::server::testing {
namespace {

namespace gs = brackenkit::gameservices;
using brackenkit::essentials::testing::TempFolder;
using nlohmann::json;

constexpr const char* kRegister = "/auth/registerdevice/";
constexpr const char* kSession = "/auth/startsession/";
constexpr const char* kScore = "/game/solitairelindrel/log/score";

// Registers and opens a session through `client`; the installation's credentials.
template <class HttpClient>
std::optional<TestBackend::Client> SignUp(HttpClient& client) {
    // The order is fixed: the device token for the session request is built from the
    // InstallationID and SecretKey that the registration returned. A refused request gives
    // nullopt, but a 200 whose body is not JSON or lacks a key throws from parse() or at().
    auto registration = client.Post(kRegister, RegisterBody(), "application/json");
    if (!registration || registration->status != 200) return std::nullopt;
    TestBackend::Client c;
    const json issued = json::parse(registration->body);
    c.InstallationID = issued.at("InstallationID");
    c.SecretKey = issued.at("SecretKey");
    auto session = client.Post(kSession, {{"X-AUTH-TOKEN", c.DeviceToken()}}, SessionBody(),
                               "application/json");
    if (!session || session->status != 200) return std::nullopt;
    c.SessionID = json::parse(session->body).at("SessionID");
    return c;
}

TEST(ServerProcessTest, ServesTheGameOverHttpsWithItsCertificate) {
    TempFolder folder;
    gs::testing::SelfSignedCertificate certificate(folder.Path());
    ASSERT_TRUE(certificate.Made);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the server is started and reads it.
    std::ofstream(folder / "remote.json") << R"({"game_setup":{"start_coins":300}})";
    ServerProcess server({"--db", folder / "games.db", "--cert", certificate.CertFile, "--key",
                          certificate.KeyFile, "--config", folder / "remote.json"});
    ASSERT_TRUE(server.Ready()) << server.Process().ErrorText();
    EXPECT_EQ(server.BaseAddress().rfind("https://", 0), 0u);

    httplib::SSLClient client("127.0.0.1", server.Port());
    // The certificate is self-signed, so it also serves as the authority the client checks it
    // against.
    client.set_ca_cert_path(certificate.CertFile.c_str());
    client.enable_server_certificate_verification(true);
    auto signedUp = SignUp(client);
    ASSERT_TRUE(signedUp.has_value());
    auto score = client.Post(kScore, {{"X-AUTH-TOKEN", signedUp->SessionToken()}}, ScoreBody(),
                             "application/json");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->status, 200);
    auto config = client.Get("/config");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);
    EXPECT_EQ(json::parse(config->body)["game_setup"]["start_coins"], 300);

    // A client that does not trust the certificate gets nothing.
    httplib::SSLClient stranger("127.0.0.1", server.Port());
    stranger.enable_server_certificate_verification(true);
    stranger.set_ca_cert_path("/nonexistent");
    EXPECT_FALSE(stranger.Get("/config"));
}

TEST(ServerProcessTest, RefusesToServeTokensInTheClearOffTheLoopback) {
    struct Case {
        std::vector<std::string> args;
        std::string why;
    };
    // ChildProcess is used directly because ServerProcess would put its own --listen in front and
    // wait for a listening line. Each of these command lines has to end with exit code 2 and its
    // reason in the error text; a port that cannot be bound gives 1 in the next test.
    for (const Case& c :
         {Case{{"--listen", "0.0.0.0:8080", "--plain"}, "--plain serves the loopback only"},
          Case{{"--listen", "127.0.0.1:8080"}, "HTTPS needs --cert and --key"},
          Case{{"--cert", "a.pem"}, "--cert and --key go together"},
          Case{{"--bogus"}, "unknown option --bogus"}}) {
        ChildProcess process(LINDREL_SERVER_PATH, c.args);
        EXPECT_EQ(process.Wait(), 2);
        EXPECT_NE(process.ErrorText().find(c.why), std::string::npos) << process.ErrorText();
    }
}

TEST(ServerProcessTest, APortAlreadyTakenFailsTheStartUnlessItIsShared) {
    TempFolder folder;
    ServerProcess first({"--db", folder / "games.db", "--plain", "--shared-port"});
    ASSERT_TRUE(first.Ready()) << first.Process().ErrorText();
    const std::string address = "127.0.0.1:" + std::to_string(first.Port());
    // This server gets a database of its own, so the port is the only thing it contends for with
    // the first one.
    ChildProcess taken(LINDREL_SERVER_PATH,
                       {"--listen", address, "--db", folder / "other.db", "--plain"});
    EXPECT_EQ(taken.Wait(), 1);
    EXPECT_NE(taken.ErrorText().find("cannot listen on " + address), std::string::npos)
        << taken.ErrorText();
    // Here both servers run with --shared-port and on the same database file, and the first is
    // still listening when the second announces the same address.
    ChildProcess shared(LINDREL_SERVER_PATH, {"--listen", address, "--db", folder / "games.db",
                                              "--plain", "--shared-port"});
    const std::optional<std::string> line = shared.ReadLine(std::chrono::seconds(30));
    ASSERT_TRUE(line.has_value()) << shared.ErrorText();
    EXPECT_NE(line->find("listening on http://" + address), std::string::npos) << *line;
}

TEST(ServerProcessTest, TheHttpLayerAnswersWrongMethodsUnknownPathsAndLargeBodies) {
    TempFolder folder;
    ServerProcess server({"--db", folder / "games.db", "--plain"});
    ASSERT_TRUE(server.Ready()) << server.Process().ErrorText();
    httplib::Client client("127.0.0.1", server.Port());
    auto get = client.Get(kScore);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
    EXPECT_EQ(get->get_header_value("Allow"), "POST");
    auto unknown = client.Post("/nothing/here", "{}", "application/json");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    // With exceptions turned off, parse() returns a discarded value for bad input, so this checks
    // that even the 404 for an unknown path carries a JSON body.
    EXPECT_FALSE(json::parse(unknown->body, nullptr, false).is_discarded());
    auto large = client.Post(kRegister, std::string(100000, ' '), "application/json");
    ASSERT_TRUE(large);
    EXPECT_EQ(large->status, 413);
    // The body is one the route accepts elsewhere, so the missing token is what brings the 401.
    auto noToken = client.Post(kScore, ScoreBody(), "application/json");
    ASSERT_TRUE(noToken);
    EXPECT_EQ(noToken->status, 401);
}

// Returns a plain blocking socket, or -1 when the connection fails; the caller closes it. The
// tests below need raw sockets because an HTTP client would not send half a request or a damaged
// one.
int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the server closed the connection within `limit` (what it sent before is read away).
bool ClosedWithin(int fd, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // Polling in slices of 50 ms brings the loop back to the deadline even when the server
        // stays silent, so the limit is overrun by about one slice at most.
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // Zero is an orderly close and a negative value an error such as a reset; both count as
        // closed.
        if (n <= 0) return true;
    }
    return false;
}

// The in-process server with a short read time-out, over a SQLite test database.
class LoopbackBackend {
public:
    // Builds the chain from the inside out: store, router, server, thread. Each layer is given a
    // reference to the one before it. The same number of seconds limits both a stalled read and an
    // idle kept-alive connection, so a silent client is covered whichever of the two applies.
    explicit LoopbackBackend(int threads, int readTimeoutSeconds) : m_Database(Engine::Sqlite) {
        m_Store = m_Database.Open();
        m_Router = std::make_unique<Router>(Authenticator(*m_Store));
        AddGameServicesRoutes(*m_Router, *m_Store, {});
        HttpServerOptions options;
        options.Port = 0;
        options.Threads = threads;
        options.ReadTimeoutSeconds = readTimeoutSeconds;
        options.KeepAliveSeconds = readTimeoutSeconds;
        m_Server = std::make_unique<HttpServer>(*m_Router, options);
        std::string error;
        // After a failed bind no thread is started, which is why the destructor asks joinable(),
        // and why the tests check Port() before they connect.
        if (!m_Server->Bind(&error)) return;
        m_Thread = std::thread([this] { m_Server->Run(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~LoopbackBackend() {
        // Stop has to come before join, since join waits for Run to return. Without the join,
        // destroying a running std::thread would end the whole test program.
        m_Server->Stop();
        if (m_Thread.joinable()) m_Thread.join();
    }
    int Port() const { return m_Server->Port(); }

private:
    // The order of these members matters: they are destroyed from the last to the first, so the
    // server goes before the router it refers to, the router before the store, and the store
    // before the database it is open on.
    TestDatabase m_Database;
    std::unique_ptr<IGameStore> m_Store;
    std::unique_ptr<Router> m_Router;
    std::unique_ptr<HttpServer> m_Server;
    std::thread m_Thread;
};

TEST(HttpServerTest, SlowClientsAreDroppedAfterTheReadTimeOutAndDoNotStopOthers) {
    // Three seconds: time enough for the good client's writes to reach the disk on a busy
    // machine before the slow ones are dropped.
    LoopbackBackend backend(16, 3);
    ASSERT_GT(backend.Port(), 0);
    // Clients that open a request and stop sending: half a header, half a body, nothing.
    std::vector<int> slow;
    // Five openings with two connections each make ten stalled clients. Even if each of them holds
    // one of the 16 threads, six are left for the good client.
    for (const std::string start :
         {"POST /auth/registerdevice/ HTTP/1.1\r\nHost: x\r\nContent-Len",
          "POST /auth/registerdevice/ HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"app", "",
          "P", "GET /config HTTP/1.1\r\n"}) {
        for (int i = 0; i < 2; ++i) {
            const int fd = Connect(backend.Port());
            ASSERT_GE(fd, 0);
            // The empty opening is a client that connects and says nothing. Sending zero bytes
            // returns 0, which the check below would take for a failure.
            if (!start.empty()) {
                ASSERT_GT(::send(fd, start.data(), start.size(), MSG_NOSIGNAL), 0);
            }
            slow.push_back(fd);
        }
    }
    // Meanwhile a good client is served, before any of the slow ones has been dropped.
    httplib::Client client("127.0.0.1", backend.Port());
    const auto start = std::chrono::steady_clock::now();
    auto signedUp = SignUp(client);
    ASSERT_TRUE(signedUp.has_value());
    // The bound lies under the three-second read time-out, so the good client cannot have been
    // served merely because the slow ones were dropped first.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    for (const int fd : slow) {
        EXPECT_TRUE(ClosedWithin(fd, std::chrono::seconds(8)))
            << "a slow client kept its connection";
        ::close(fd);
    }
}

TEST(HttpServerTest, BrokenRequestsOverTheSocketLeaveTheServerServing) {
    LoopbackBackend backend(8, 1);
    ASSERT_GT(backend.Port(), 0);
    // The fixed seed makes the same build send the same damaged requests on each run, so a failure
    // can be repeated.
    std::mt19937 random(7);
    // One of these is well formed, the GET; the others are already wrong, for example a length
    // that is negative or, at twenty nines, too large for 64 bits. The random edits below start
    // from them.
    const std::vector<std::string> heads{
        "POST /auth/registerdevice/ HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\n{\"a\":",
        "POST /game/solitairelindrel/log/score HTTP/1.1\r\nX-AUTH-TOKEN: QL_V1 "
        "\xff\xfe\r\nContent-Length: 2\r\n\r\n{}",
        "GET /config HTTP/1.1\r\nHost: x\r\n\r\n",
        "POST /auth/startsession/ HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
        "POST /auth/registerdevice/ HTTP/1.1\r\nContent-Length: -1\r\n\r\n",
        "POST /auth/registerdevice/ HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n"};
    for (int i = 0; i < 300; ++i) {
        std::string request = heads[static_cast<std::size_t>(i) % heads.size()];
        // Between zero and three bytes are overwritten, so about a quarter of the requests go out
        // as written above.
        const int edits = static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !request.empty(); ++e)
            request[random() % request.size()] = static_cast<char>(random() % 256);
        // Every tenth request, 30 of the 300, is replaced by up to 599 copies of a single byte; a
        // length of 0 sends nothing at all.
        if (i % 10 == 0)
            request = std::string(static_cast<std::size_t>(random() % 600),
                                  static_cast<char>(random() % 256));
        const int fd = Connect(backend.Port());
        ASSERT_GE(fd, 0);
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
        // The sending side is already shut down here, so the server sees the end of the input
        // instead of waiting for the rest. The read side stays open for the answer.
        std::string answer;
        char buffer[4096];
        pollfd p{fd, POLLIN, 0};
        // Reading ends when the server closes or after three seconds of silence, longer than the
        // server's read time-out of one second.
        while (::poll(&p, 1, 3000) > 0) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd);
        // Closing without an answer is acceptable for a broken request; only an answer that does
        // arrive is judged.
        if (!answer.empty()) {
            // "HTTP/1.1 " is nine characters long, so for "HTTP/1.1 404 Not Found" atoi starts at
            // the 4 and yields 404.
            const int status = std::atoi(answer.c_str() + 9);
            EXPECT_TRUE(status == 200 || status == 400 || status == 401 || status == 404 ||
                        status == 405 || status == 413 || status == 414 || status == 422 ||
                        status == 431)
                << answer.substr(0, 80);
            // The list above already excludes 500; this check adds the whole request to the
            // failure message.
            EXPECT_NE(status, 500) << request;
        }
    }
    httplib::Client client("127.0.0.1", backend.Port());
    EXPECT_TRUE(SignUp(client).has_value()) << "the server stopped serving";
}

// Clients report scores as fast as they can while the server is killed: every report it
// answered 200 to is in the database afterwards.
void LoadThenKill(const TestDatabase& database, const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args{"--db", database.Address(), "--plain", "--threads", "16"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    ServerProcess server(args);
    ASSERT_TRUE(server.Ready()) << server.Process().ErrorText();

    constexpr int kClients = 8;
    std::mutex mutex;
    std::set<int> acknowledged;
    std::atomic<int> signedUp{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        // `c` is copied because the loop changes it while the threads run. The rest is captured by
        // reference, which holds because the threads are joined before this function returns.
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server.Port());
            client.set_keep_alive(true);
            auto me = SignUp(client);
            if (!me) return;
            ++signedUp;
            for (int i = 0; !stop && i < 100000; ++i) {
                // Each client has a range of 100000 numbers, so a deck identifies one report:
                // client 3 at i = 7 sends 300007. The loop bound on i keeps the ranges from
                // overlapping.
                const int deck = c * 100000 + i;
                auto answer = client.Post(kScore, {{"X-AUTH-TOKEN", me->SessionToken()}},
                                          ScoreBody(deck), "application/json");
                // Once the server is killed the post gets no answer. Such a report may or may not
                // have been stored, so it is left out of the acknowledged set.
                if (!answer) break;
                if (answer->status == 200) {
                    std::lock_guard lock(mutex);
                    acknowledged.insert(deck);
                }
            }
        });
    }
    // Waits for more than 300 acknowledged reports, but ten seconds at most; falling short is
    // reported further down, after the threads have been joined.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(mutex);
            if (acknowledged.size() > 300) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The kill comes before `stop` is set, so the clients are still posting when the server dies.
    // The other way round they could have finished their requests first, and nothing would be
    // interrupted.
    server.Process().Signal(SIGKILL);
    // Wait reports death by a signal as 128 plus its number, 137 for SIGKILL, and the server is
    // gone before its database is opened again. This must stay an EXPECT: an ASSERT would return
    // with threads still joinable, which terminates the program.
    EXPECT_EQ(server.Process().Wait(), 128 + SIGKILL);
    stop = true;
    for (auto& thread : clients) thread.join();
    ASSERT_EQ(signedUp.load(), kClients);
    ASSERT_GT(acknowledged.size(), 300u) << "the load never got going";

    // The test reads the database through a store of its own, with no server in between.
    std::unique_ptr<IGameStore> store = database.Open(1);
    ASSERT_NE(store, nullptr);
    std::set<int> stored;
    const auto today = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // Yesterday is read too, because the load may cross midnight UTC: reports stored at 23:59:59
    // belong to a different day from the one computed here after the kill. 86'400'000 is one day
    // in milliseconds.
    for (const std::int64_t at : {today - 86'400'000, today}) {
        // Starts as true so that the store has to clear it; a read that never touches the flag
        // counts as failed.
        bool failed = true;
        for (const ScoreRecord& s : store->ScoresOfDay(UtcDay(at), &failed))
            stored.insert(s.DeckID);
        EXPECT_FALSE(failed);
    }
    std::size_t missing = 0;
    // The comparison runs one way only. Extra stored scores are fine, since the server may have
    // committed a report whose answer was lost in the kill.
    for (const int deck : acknowledged) missing += stored.count(deck) == 0 ? 1 : 0;
    EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " acknowledged reports";
}

class KillTest : public ::testing::TestWithParam<Engine> {};

TEST_P(KillTest, EveryAcknowledgedScoreSurvivesASigkill) {
    // The macro may skip or fail the test by returning from the enclosing function, so it has to
    // stand directly in the test body.
    LINDREL_TEST_DATABASE(database, GetParam());
    LoadThenKill(database, {});
}

TEST(KillTest, EveryAcknowledgedScoreSurvivesASigkillWithoutAFlushPerCommit) {
    LINDREL_TEST_DATABASE(database, Engine::Sqlite);
    // SIGKILL ends the process but not the operating system, so data already handed to the kernel
    // survives without a flush. The test therefore says nothing about a power cut.
    LoadThenKill(database, {"--sync", "normal"});
}

// The generator names the cases after their engine, as in
// Engines/KillTest.EveryAcknowledgedScoreSurvivesASigkill/sqlite. GoogleTest accepts only letters,
// digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(Engines, KillTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace quillory::lindrel::server::testing
