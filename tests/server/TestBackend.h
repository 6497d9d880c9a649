#pragma once

#include <memory>
#include <optional>
#include <string>

#include "server/GameServicesRoutes.h"
#include "server/RemoteConfigFile.h"
#include "server/Router.h"
#include "tests/server/TestStores.h"

namespace quillory::lindrel::server::testing {

// The server's routes over a test database, called without a socket.
class TestBackend {
public:
    explicit TestBackend(const TestDatabase& database, std::string configFile = {});

    HttpResponse Send(const std::string& method, const std::string& path, const std::string& body,
                      const std::string& token = {}) const;

    // A registration and a session through the routes; the credentials they gave.
    struct Client {
        std::string InstallationID, SecretKey, SessionID;
        std::string DeviceToken() const;
        std::string SessionToken() const;
    };
    std::optional<Client> Register(const std::string& udid = "udid-1") const;
    // Opens a new session for `client` (its SessionID replaced); false when refused.
    bool StartSession(Client& client) const;

    IGameStore& Store() { return *m_Store; }
    bool Ready() const { return m_Store != nullptr; }
    // The clock the routes read, in ms since 1970.
    std::int64_t NowMs = 1'793'620'800'000;  // 2026-11-02 12:00 UTC

private:
    std::unique_ptr<IGameStore> m_Store;
    std::unique_ptr<RemoteConfigFile> m_Config;
    std::unique_ptr<Router> m_Router;
};

// Bodies as the game writes them.
std::string RegisterBody(const std::string& udid = "udid-1");
std::string SessionBody();
std::string ScoreBody(int deck = 343, bool success = true);

}  // namespace quillory::lindrel::server::testing
