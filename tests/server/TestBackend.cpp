/*
 * Runs requests through the server's real routes by handing them straight to the router, over a
 * store opened on a test database. Register sends the registration and then calls StartSession,
 * each going through Send, and the credentials collected on the way produce the tokens for later
 * calls. The body builders at the end are shared with the tests that use real sockets.
 */
#include "tests/server/TestBackend.h"

#include <nlohmann/json.hpp>

#include "services/ServiceToken.h"

namespace quillory::lindrel::server::testing {

namespace gs = brackenkit::gameservices;

TestBackend::TestBackend(const TestDatabase& database, std::string configFile)
    : m_Store(database.Open()) {
    // Without a store there is no router either, so Send must not be called until Ready() has been
    // checked.
    if (!m_Store) return;
    if (!configFile.empty()) m_Config = std::make_unique<RemoteConfigFile>(std::move(configFile));
    m_Router = std::make_unique<Router>(Authenticator(*m_Store));
    GameServicesOptions options;
    // This is a borrowed pointer, null when no file was given. m_Config is declared before
    // m_Router and so outlives the routes that use it.
    options.Config = m_Config.get();
    // The clock is read through `this`, so a test that changes NowMs moves the time the routes
    // see. The object must stay at its address for as long as the routes exist.
    options.NowMs = [this] {
        return NowMs;
    };
    AddGameServicesRoutes(*m_Router, *m_Store, std::move(options));
}

HttpResponse TestBackend::Send(const std::string& method, const std::string& path,
                               const std::string& body, const std::string& token) const {
    HttpRequest request;
    request.Method = method;
    request.Path = path;
    request.Body = body;
    request.Headers["content-type"] = "application/json";
    // An empty token leaves the header out altogether, which is how a request without credentials
    // is made.
    if (!token.empty()) request.Headers["x-auth-token"] = token;
    return m_Router->Handle(request);
}

std::string TestBackend::Client::DeviceToken() const {
    return gs::DeviceToken(InstallationID, SecretKey);
}

std::string TestBackend::Client::SessionToken() const {
    return gs::SessionToken(InstallationID, SessionID, SecretKey);
}

std::optional<TestBackend::Client> TestBackend::Register(const std::string& udid) const {
    const HttpResponse response = Send("POST", "/auth/registerdevice/", RegisterBody(udid));
    if (response.Status != 200) return std::nullopt;
    const auto json = nlohmann::json::parse(response.Body, nullptr, false);
    // A body that is not JSON parses to a discarded value, which is not an object either, so one
    // check covers both cases.
    if (!json.is_object()) return std::nullopt;
    Client client;
    client.InstallationID = json.value("InstallationID", "");
    client.SecretKey = json.value("SecretKey", "");
    if (!StartSession(client)) return std::nullopt;
    return client;
}

bool TestBackend::StartSession(Client& client) const {
    const HttpResponse response =
        Send("POST", "/auth/startsession/", SessionBody(), client.DeviceToken());
    if (response.Status != 200) return false;
    const auto json = nlohmann::json::parse(response.Body, nullptr, false);
    if (!json.is_object()) return false;
    client.SessionID = json.value("SessionID", "");
    // An answer without a SessionID counts as refused, but by then the client's old SessionID has
    // already been overwritten with an empty one.
    return !client.SessionID.empty();
}

std::string RegisterBody(const std::string& udid) {
    return nlohmann::json{{"app_version", "2.1.0"},
                          {"app_platform", "0"},
                          {"device_udid", udid},
                          {"app_id", "SolitaireLindrel"}}
        .dump();
}

std::string SessionBody() {
    return R"({"network_status":"wifi","device_model":"Model X","device_vendor":"Vendor Y",)"
           R"("screen_width":"1080","os_version":"Linux 6.1","locale":"pt",)"
           R"("screen_height":"1920","os_name":"Linux 6.1"})";
}

std::string ScoreBody(int deck, bool success) {
    return R"({"deck_id":)" + std::to_string(deck) +
           R"(,"deck_type_id":1,"time":125000,"points":1480,"number_suits":2,"moves":211,)"
           R"("platform":"0","success":)" +
           (success ? "true" : "false") + R"(,"is_debug":false})";
}

}  // namespace quillory::lindrel::server::testing
