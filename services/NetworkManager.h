#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "services/DeviceDescription.h"
#include "services/IHttpClient.h"
#include "services/IKeyStore.h"
#include "services/ServiceKeys.h"
#include "services/ServicePersistentData.h"
#include "services/ServiceRequest.h"

namespace brackenkit::gameservices {

using ServiceCallback = std::function<void(IServiceRequest&)>;

// What the network manager works with, handed in when it is made.
struct NetworkEnvironment {
    // Runs the dispatch loop at the frames; null: no loop (requests are kept, nothing is sent).
    quillory::engine::TaskScheduler* Tasks = nullptr;
    // The checked base address (CheckServicesAddress); empty: no loop either.
    std::string BaseAddress;
    std::shared_ptr<IHttpClient> Http;
    // Where the key of the token file is kept: the first that can be reached, else the second.
    // Both null: the tokens are kept for this run only.
    std::shared_ptr<IKeyStore> PreferredKeys;
    std::shared_ptr<IKeyStore> FallbackKeys;
    DeviceDescription Device;
};

// Owns the queue of backend requests, the dispatch loop that sends them one after another, and
// the stored tokens. The loop is a frame task on the main thread: each exchange runs on the
// HTTP client's thread and the loop resumes at the first frame after it completed, so a frame
// never waits on the network.
class NetworkManager {
public:
    enum class ProcessState : std::int32_t { Try = 0, Failed = 1, Success = 2 };

    struct DispatchRequest {
        ServiceCallback OnComplete;
        std::shared_ptr<IServiceRequest> Request;
    };

    static constexpr const char* HEADER_TOKEN = "X-AUTH-TOKEN";
    static constexpr const char* AUTH = "QL_V1 ";
    static constexpr const char* FileName = "ServiceData";

    // Loads the token file (off the main thread) and starts the dispatch loop, which first
    // registers the device and opens a session; returns at once.
    NetworkManager(std::string locale, std::string deviceID, std::string appID,
                   std::string appVersion, NetworkEnvironment environment = {});
    ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // Queues the request; returns at once. A null request is ignored.
    void Dispatch(std::shared_ptr<IServiceRequest> request, ServiceCallback onComplete);
    // Stops the dispatch loop at its next check.
    void Dispose() { m_Active = false; }
    bool Active() const { return m_Active; }
    // Whether the dispatch loop runs (false when the client is off or after Dispose took).
    bool LoopRunning() const { return m_Loop.IsRunning(); }
    // Whether nothing is queued or on its way.
    bool Idle() const { return m_DispathQueue.empty() && !m_Processing; }

    // Base64 of the hex digits of HMAC-SHA1(key, input), as the token scheme signs.
    static std::string ComputeHmac(const std::string& input, const std::string& key);

    const std::optional<InstallationKey>& GetInstallationKey() const { return m_InstallationKey; }
    const std::string& DeviceToken() const { return m_ServiceData.GetToken(TokenType::DEVICE); }
    const std::string& SessionToken() const { return m_ServiceData.GetToken(TokenType::SESSION); }

    const std::deque<DispatchRequest>& Queue() const { return m_DispathQueue; }
    const std::string& Locale() const { return m_Locale; }
    const std::string& DeviceID() const { return m_DeviceID; }
    const std::string& AppID() const { return m_AppID; }
    const std::string& AppVersion() const { return m_AppVersion; }
    const std::string& BaseAddress() const { return m_Environment.BaseAddress; }

    // Gives the request its headers: "Content-Type" on a new map, and the stored token its
    // type asks for under HEADER_TOKEN (replacing an older one).
    void FillHeaders(IServiceRequest& request) const;

private:
    quillory::engine::Task DispatchLoop();
    quillory::engine::Task LoadTokens();
    quillory::engine::Task Send(std::shared_ptr<IServiceRequest> request);
    quillory::engine::Task RegisterDeviceTask();
    quillory::engine::Task StartSessionTask();
    quillory::engine::Task Process(DispatchRequest entry);

    std::optional<InstallationKey> m_InstallationKey;
    std::deque<DispatchRequest> m_DispathQueue;
    bool m_Active = true;
    ServicePersistentData m_ServiceData;
    std::string m_Locale, m_DeviceID, m_AppID, m_AppVersion;

    NetworkEnvironment m_Environment;
    quillory::engine::TaskHandle m_Loop;
    bool m_Processing = false;
    // The outcome of the latest registration and session start: the code, and whether the
    // answer gave usable credentials.
    int m_RegisterCode = 0;
    bool m_Registered = false;
    int m_SessionCode = 0;
    bool m_SessionStarted = false;
};

}  // namespace brackenkit::gameservices
