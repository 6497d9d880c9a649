#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "services/ServiceRequest.h"

namespace brackenkit::gameservices {

using ServiceCallback = std::function<void(IServiceRequest&)>;

// Owns the queue of requests for the backend. The connection itself is not built yet: requests
// are kept, in order, in the Waiting state, and nothing is sent.
class NetworkManager {
public:
    struct DispatchRequest {
        ServiceCallback OnComplete;
        std::shared_ptr<IServiceRequest> Request;
    };

    static constexpr const char* HEADER_TOKEN = "X-AUTH-TOKEN";
    static constexpr const char* AUTH = "QL_V1 ";

    NetworkManager(std::string locale, std::string deviceID, std::string appID,
                   std::string appVersion);

    // Queues the request; returns at once.
    void Dispatch(std::shared_ptr<IServiceRequest> request, ServiceCallback onComplete);
    // Stops the dispatch loop at its next check.
    void Dispose() { m_Active = false; }
    bool Active() const { return m_Active; }

    const std::deque<DispatchRequest>& Queue() const { return m_DispathQueue; }
    const std::string& Locale() const { return m_Locale; }
    const std::string& DeviceID() const { return m_DeviceID; }
    const std::string& AppID() const { return m_AppID; }
    const std::string& AppVersion() const { return m_AppVersion; }

private:
    std::deque<DispatchRequest> m_DispathQueue;
    bool m_Active = true;
    std::string m_Locale, m_DeviceID, m_AppID, m_AppVersion;
};

// The single entry point for backend requests; a plain object, created once by start-up.
class GameServicesTracker {
public:
    // Creates the tracker and its network manager unless one exists; logs
    // "[GameServicesTracker] Started Successfully.".
    static void Initialize(const std::string& locale, const std::string& deviceID,
                           const std::string& appID, const std::string& appVersion);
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
