// The libcurl client against real servers on the loopback: what it sends, what it reads back,
// and every way an exchange can end without an answer.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/Httplib.h"
#include "services/CurlHttpClient.h"
#include "tests/essentials/support/TempFolder.h"
#include "tests/services/SelfSignedCertificate.h"

namespace brackenkit::gameservices {
namespace {

using essentials::testing::TempFolder;
using Clock = std::chrono::steady_clock;

// A server on a free loopback port, serving on its own thread until the object goes.
class LoopbackServer {
public:
    explicit LoopbackServer(
        std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : m_Server(std::move(server)) {}
    ~LoopbackServer() { Stop(); }

    httplib::Server& Http() { return *m_Server; }
    void Start() {
        // The port is bound before the thread starts, so Url() is valid once Start returns. The
        // loop below then waits for the server to be running, so that neither a request nor Stop
        // can come ahead of it.
        m_Port = m_Server->bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
        while (!m_Server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        // After the join no handler is running any more. The joinable() check lets the destructor
        // repeat an earlier Stop, or run for a server that was never started.
        m_Server->stop();
        if (m_Thread.joinable()) m_Thread.join();
    }
    std::string Url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(m_Port) + path;
    }

private:
    std::unique_ptr<httplib::Server> m_Server;
    std::thread m_Thread;
    int m_Port = 0;
};

HttpResult Wait(const std::shared_ptr<PendingHttp>& pending,
                std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto deadline = Clock::now() + limit;
    while (!pending->Done() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(pending->Done()) << "the exchange never ended";
    // Result() is asked for only once the exchange is done; after the limit the caller gets a
    // default result, and the failure has already been recorded.
    return pending->Done() ? pending->Result() : HttpResult{};
}

// A loopback port with nothing listening on it.
int ClosedPort() {
    // The address leaves the port at 0, so bind lets the system choose a free one, which
    // getsockname reads back. The socket never listens and is closed before the number is
    // returned, so a connection to it is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

TEST(CurlHttpClientTest, PostsTheBodyWithEveryHeaderAndReadsTheWholeAnswer) {
    // The handler runs on a server thread and writes `seen`, hence the mutex. Both are declared
    // before the server so that they outlive its threads.
    std::mutex mutex;
    httplib::Request seen;
    LoopbackServer server;
    server.Http().Post("/auth/startsession/",
                       [&](const httplib::Request& in, httplib::Response& out) {
                           std::lock_guard lock(mutex);
                           seen = in;
                           out.status = 201;
                           out.set_header("X-Reply", "yes");
                           out.set_content(R"({"SessionID":"s-1"})", "application/json");
                       });
    server.Start();

    CurlHttpClient client({});
    const HttpResult result = Wait(
        client.Post(server.Url("http", "/auth/startsession/"), R"({"a":1})",
                    {{"Content-Type", "application/json"}, {"X-AUTH-TOKEN", "QL_V1 t"}}, 5000));
    // 201 instead of the usual 200 shows that the code is taken from the answer.
    EXPECT_EQ(result.Code, 201);
    EXPECT_EQ(result.Body, R"({"SessionID":"s-1"})");
    EXPECT_EQ(result.Headers.at("X-Reply"), "yes");
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, R"({"a":1})");
    EXPECT_EQ(seen.get_header_value("X-AUTH-TOKEN"), "QL_V1 t");
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/json");
    // libcurl can add "Expect: 100-continue" to a POST on its own, and a client then waits for the
    // server's go-ahead before it sends the body.
    EXPECT_FALSE(seen.has_header("Expect"));
}

TEST(CurlHttpClientTest, GarbageAndErrorAnswersArriveAsTheyAre) {
    LoopbackServer server;
    server.Http().Post("/x", [](const httplib::Request&, httplib::Response& out) {
        out.status = 422;
        // The length is given because the text contains a zero byte: 2 + 6 + 1 + 6 = 15 bytes.
        // Without it the string would end after "<html>", at 8.
        out.set_content(std::string("\x01\xff<html>\0broken", 15), "text/html");
    });
    server.Start();
    CurlHttpClient client({});
    const HttpResult result = Wait(client.Post(server.Url("http", "/x"), "{}", {}, 5000));
    EXPECT_EQ(result.Code, 422);
    EXPECT_EQ(result.Body, std::string("\x01\xff<html>\0broken", 15));
}

TEST(CurlHttpClientTest, ExchangesThatGetNoAnswerEndWithCodeZero) {
    // A refused connection.
    CurlHttpClient client({});
    const auto start = Clock::now();
    const HttpResult refused = Wait(
        client.Post("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/auth/registerdevice/",
                    "{}", {}, 5000));
    EXPECT_EQ(refused.Code, 0);
    EXPECT_FALSE(refused.Error.empty());
    // The bound is below the 5000 ms time-out, so the refusal itself ended the exchange.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));

    // A server that answers after the time-out, and one whose answer is larger than allowed.
    // (What its handler waits on is declared first, so it outlives the server's threads.)
    std::mutex mutex;
    std::condition_variable release;
    bool released = false;
    LoopbackServer server;
    server.Http().Post("/slow", [&](const httplib::Request&, httplib::Response& out) {
        std::unique_lock lock(mutex);
        // The predicate covers a release that comes before the wait begins, and the five-second
        // cap lets the handler finish even if the test never releases it.
        release.wait_for(lock, std::chrono::seconds(5), [&] { return released; });
        out.set_content("{}", "application/json");
    });
    server.Http().Post("/huge", [](const httplib::Request&, httplib::Response& out) {
        out.set_content(std::string(200 * 1024, 'x'), "text/plain");
    });
    server.Start();
    const auto slowStart = Clock::now();
    const HttpResult slow = Wait(client.Post(server.Url("http", "/slow"), "{}", {}, 300));
    const auto slowTook = Clock::now() - slowStart;
    EXPECT_EQ(slow.Code, 0);
    // The request allows 300 ms. The lower bound leaves some slack for timers, and the upper one
    // stays below the handler's five seconds, so the client's own time-out must have ended the
    // exchange.
    EXPECT_GE(slowTook, std::chrono::milliseconds(250));
    EXPECT_LT(slowTook, std::chrono::seconds(3));
    {
        // Releasing the handler now lets the server stop quickly; otherwise the join at the end of
        // the test could wait for the rest of its five seconds.
        std::lock_guard lock(mutex);
        released = true;
    }
    release.notify_all();

    // The answer is 204800 bytes long. Going over the client's limit ends the exchange like a
    // missing answer, and no partial body is handed out.
    const HttpResult huge = Wait(client.Post(server.Url("http", "/huge"), "{}", {}, 5000));
    EXPECT_EQ(huge.Code, 0);
    EXPECT_TRUE(huge.Body.empty());
}

TEST(CurlHttpClientTest, HttpsTrustsTheGivenCertificateAndRefusesAnUnknownOne) {
    TempFolder folder;
    testing::SelfSignedCertificate certificate(folder.Path());
    ASSERT_TRUE(certificate.Made);
    LoopbackServer server(std::make_unique<httplib::SSLServer>(certificate.CertFile.c_str(),
                                                               certificate.KeyFile.c_str()));
    server.Http().Post("/x", [](const httplib::Request&, httplib::Response& out) {
        out.set_content("{}", "application/json");
    });
    server.Start();

    // The server's own certificate is given as the trusted one. The second client gets empty
    // options, and the same server is then refused.
    CurlHttpClient trusting({certificate.CertFile});
    EXPECT_EQ(Wait(trusting.Post(server.Url("https", "/x"), "{}", {}, 5000)).Code, 200);
    CurlHttpClient stranger({});
    const HttpResult refused = Wait(stranger.Post(server.Url("https", "/x"), "{}", {}, 5000));
    EXPECT_EQ(refused.Code, 0) << "an unknown certificate is refused";
    EXPECT_FALSE(refused.Error.empty());
}

TEST(CurlHttpClientTest, DroppingTheClientCancelsAnExchangeAtOnce) {
    std::mutex mutex;
    std::condition_variable release;
    bool released = false;
    LoopbackServer server;
    server.Http().Post("/slow", [&](const httplib::Request&, httplib::Response& out) {
        std::unique_lock lock(mutex);
        release.wait_for(lock, std::chrono::seconds(5), [&] { return released; });
        out.set_content("{}", "application/json");
    });
    server.Start();
    auto client = std::make_unique<CurlHttpClient>(CurlHttpClient::Options{});
    // The 30-second time-out is far beyond anything measured here, so it cannot be what ends the
    // wait. The pause after it gives the request time to reach the handler.
    auto pending = client->Post(server.Url("http", "/slow"), "{}", {}, 30000);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = Clock::now();
    // Destroying the client must return within 500 ms although the handler may hold its answer for
    // up to five seconds.
    client.reset();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    // The pending exchange can outlive its client, but a cancelled one is not reported as done.
    // Code that polls Done() therefore needs a limit of its own, as Wait has.
    EXPECT_FALSE(pending->Done());
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    release.notify_all();
}

}  // namespace
}  // namespace brackenkit::gameservices
