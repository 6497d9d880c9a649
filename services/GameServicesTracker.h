#pragma once

#include <memory>
#include <string>

#include "services/NetworkManager.h"
#include "services/ServiceRequest.h"

namespace brackenkit::gameservices {

// The single entry point for backend requests; a plain object, created once by start-up.
class GameServicesTracker {
public:
    // Creates the tracker and its network manager unless one exists; logs
    // "[GameServicesTracker] Started Successfully.". Without a base address, a scheduler or an
    // HTTP client in `environment` the client is off: it says so once in the log, and requests
    // are kept in order and never sent.
    static void Initialize(const std::string& locale, const std::string& deviceID,
                           const std::string& appID, const std::string& appVersion,
                           NetworkEnvironment environment = {});
    // Hands the request to the network manager; nothing happens before Initialize.
    static void GetService(std::shared_ptr<IServiceRequest> request, ServiceCallback onComplete);
    // The tracker, or null before Initialize.
    static GameServicesTracker* Instance() { return s_Instance.get(); }
    // Drops the tracker (tests, shut-down).
    static void Shutdown() { s_Instance.reset(); }

    NetworkManager& Network() { return *m_NetworkManager; }

private:
    explicit GameServicesTracker(std::unique_ptr<NetworkManager> manager)
        : m_NetworkManager(std::move(manager)) {}

    inline static std::unique_ptr<GameServicesTracker> s_Instance;
    std::unique_ptr<NetworkManager> m_NetworkManager;
};

}  // namespace brackenkit::gameservices
