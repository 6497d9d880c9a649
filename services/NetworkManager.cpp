/*
 * Sends backend requests one at a time from a single coroutine on the given task scheduler.
 * Dispatch queues a request; DispatchLoop loads the stored tokens, registers the device, starts a
 * session and then hands queued requests to Process. Registration yields the installation key,
 * from which both the device and the session token are derived, so a session needs a registration
 * first. The steps share m_ServiceData and m_InstallationKey, while key loading and HTTP run on
 * other threads and are polled once a frame.
 */
#include "services/NetworkManager.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "essentials/log/Log.h"
#include "essentials/persistence/DataFiles.h"
#include "services/ProtectedKey.h"
#include "services/RegisterDevice.h"
#include "services/ServiceToken.h"
#include "services/StartSession.h"

namespace brackenkit::gameservices {

namespace {

using quillory::engine::NextFrame;
using quillory::engine::Task;
using quillory::engine::WaitSeconds;

// The floor of every request's time-out, in milliseconds.
constexpr int kMinimumTimeoutMs = 3000;

const char* MethodName(HttpMethod method) {
    return method == HttpMethod::GET ? "GET" : "POST";
}

// The token file as the loader thread hands it over.
struct TokenLoad {
    // Set last and with release order, so a reader that sees it true also sees Data.
    std::atomic<bool> Done{false};
    std::optional<ServicePersistentData> Data;
};

}  // namespace

NetworkManager::NetworkManager(std::string locale, std::string deviceID, std::string appID,
                               std::string appVersion, NetworkEnvironment environment)
    : m_Locale(std::move(locale)),
      m_DeviceID(std::move(deviceID)),
      m_AppID(std::move(appID)),
      m_AppVersion(std::move(appVersion)),
      m_Environment(std::move(environment)) {
    // The loop stays unstarted here, so DispatchLoop can rely on Http being set.
    if (m_Environment.Tasks == nullptr || m_Environment.BaseAddress.empty() || !m_Environment.Http)
        return;
    m_Loop.Start(*m_Environment.Tasks, this, DispatchLoop());
}

NetworkManager::~NetworkManager() {
    // The coroutine uses this object, so it must stop before the members go.
    m_Loop.Stop();
}

void NetworkManager::Dispatch(std::shared_ptr<IServiceRequest> request,
                              ServiceCallback onComplete) {
    // A null request is dropped without calling its callback.
    if (request == nullptr) return;
    m_DispathQueue.push_back({std::move(onComplete), std::move(request)});
}

std::string NetworkManager::ComputeHmac(const std::string& input, const std::string& key) {
    // The namespace qualifier is needed: unqualified, the name would find this member and recurse.
    return gameservices::ComputeHmac(input, key);
}

void NetworkManager::FillHeaders(IServiceRequest& request) const {
    HeaderMap& headers = request.Headers();
    const TokenType type = request.GetTokenType();
    const bool signedType = type == TokenType::DEVICE || type == TokenType::SESSION;
    // A request that sets headers of its own must bring its own content type. For signed types the
    // token is written on each call, so a repeated send carries the renewed one.
    if (headers.empty()) headers["Content-Type"] = "application/json";
    if (signedType) headers[HEADER_TOKEN] = m_ServiceData.GetToken(type);
}

Task NetworkManager::DispatchLoop() {
    // LoadTokens must come first, since it replaces m_ServiceData as a whole and would wipe tokens
    // set by registration.
    co_await LoadTokens();
    co_await RegisterDeviceTask();
    // Registration may fail and the queue is served all the same; a 401 in Process then tries it
    // again.
    if (m_Registered) co_await StartSessionTask();
    while (m_Active) {
        if (!m_DispathQueue.empty()) {
            DispatchRequest entry = std::move(m_DispathQueue.front());
            m_DispathQueue.pop_front();
            m_Processing = true;
            co_await Process(std::move(entry));
            m_Processing = false;
        }
        // Waited after a request as well as when idle, so ten queued requests are spread over at
        // least nine waits, 2.25 seconds.
        co_await WaitSeconds(0.25f);
    }
}

Task NetworkManager::LoadTokens() {
    auto load = std::make_shared<TokenLoad>();
    std::shared_ptr<IKeyStore> preferred = m_Environment.PreferredKeys;
    std::shared_ptr<IKeyStore> fallback = m_Environment.FallbackKeys;
    const std::string path = essentials::datafiles::PathFor(FileName, "dat");
    // The key may sit behind a desktop service that answers slowly: the thread holds only what
    // it was given, so the manager may go while it runs.
    std::thread([load, preferred, fallback, path] {
        std::shared_ptr<const DataKey> key;
        std::optional<DataKey> found;
        // A single store is passed as both preferred and fallback; with none, the key stays null.
        if (preferred && fallback)
            found = LoadOrCreateKey(*preferred, *fallback);
        else if (preferred || fallback)
            found = LoadOrCreateKey(preferred ? *preferred : *fallback,
                                    preferred ? *preferred : *fallback);
        if (found) key = std::make_shared<const DataKey>(*found);
        load->Data = ServicePersistentData::LoadPath(path, std::move(key));
        load->Done.store(true, std::memory_order_release);
    }).detach();
    while (!load->Done.load(std::memory_order_acquire)) co_await NextFrame();
    m_ServiceData = std::move(*load->Data);
}

Task NetworkManager::Send(std::shared_ptr<IServiceRequest> request) {
    const std::string address = m_Environment.BaseAddress + request->URL();
    essentials::LogInfo("[NetworkManager] BeginDispatch: " + address);
    // The floor applies here: a Timeout of 1000 is sent as 3000, one of 5000 stays.
    std::shared_ptr<PendingHttp> pending =
        m_Environment.Http->Post(address, request->GetJson(), request->Headers(),
                                 std::max(request->Timeout(), kMinimumTimeoutMs));
    while (!pending->Done()) co_await NextFrame();
    HttpResult& result = pending->Result();
    essentials::LogInfo("[NetworkManager] Response code: " + std::to_string(result.Code));
    if (result.Code == 0 && !result.Error.empty())
        essentials::LogInfo("[NetworkManager] No answer from " + address + ": " + result.Error);
    // Without an answer the code is 0, which the callers treat as a failure like other codes that
    // are not 200.
    request->SetResponseCode(result.Code);
    request->SetResponseBody(std::move(result.Body));
    request->ResponseHeaders() = std::move(result.Headers);
}

Task NetworkManager::RegisterDeviceTask() {
    auto request = std::make_shared<RegisterDevice>(m_DeviceID, m_AppID, m_AppVersion);
    FillHeaders(*request);
    co_await Send(request);
    // Kept after the task ends, for the error text in Process.
    m_RegisterCode = request->ResponseCode();
    // Cleared before the checks, so each early return leaves the device unregistered; the previous
    // installation key and token stay in place.
    m_Registered = false;
    if (m_RegisterCode != 200) co_return;
    std::optional<InstallationKey> key = ParseInstallationKey(request->ResponseBody());
    if (!key || !IsUsable(*key)) {
        // Kept apart from a refusal: the backend said yes but gave nothing that signs.
        essentials::LogError(
            "[GameServices] Device registration answered 200 without usable credentials");
        co_return;
    }
    m_InstallationKey = std::move(key);
    m_ServiceData.SetToken(TokenType::DEVICE,
                           gameservices::DeviceToken(*m_InstallationKey->InstallationID,
                                                     *m_InstallationKey->SecretKey));
    m_Registered = true;
}

Task NetworkManager::StartSessionTask() {
    auto request = std::make_shared<StartSession>(m_Locale, m_Environment.Device);
    FillHeaders(*request);
    co_await Send(request);
    m_SessionCode = request->ResponseCode();
    m_SessionStarted = false;
    // The session token needs the installation's id and secret, so a 200 without an installation
    // key gives no session.
    if (m_SessionCode != 200 || !m_InstallationKey) co_return;
    std::optional<SessionKey> session = ParseSessionKey(request->ResponseBody());
    if (!session || !IsUsable(*session)) {
        essentials::LogError(
            "[GameServices] Session start answered 200 without a usable session id");
        co_return;
    }
    m_ServiceData.SetToken(
        TokenType::SESSION,
        gameservices::SessionToken(*m_InstallationKey->InstallationID, *session->SessionID,
                                   *m_InstallationKey->SecretKey));
    m_SessionStarted = true;
}

Task NetworkManager::Process(DispatchRequest entry) {
    // Refers into `entry`, which lives in the coroutine frame, so it stays valid across the
    // awaits.
    IServiceRequest& request = *entry.Request;
    request.SetServiceState(ServiceState::Processing);
    ProcessState outcome = ProcessState::Try;
    int attempts = 0;
    // A refused token is renewed once per request: a backend that refuses every token would
    // otherwise be asked again for ever.
    bool renewed = false;
    const std::string address = m_Environment.BaseAddress + request.URL();
    while (true) {
        FillHeaders(request);
        co_await Send(entry.Request);
        const int code = request.ResponseCode();
        if (code == 200) {
            outcome = ProcessState::Success;
            break;
        }
        // Waited after each answer other than 200, before a renewal or giving up.
        co_await WaitSeconds(0.5f);
        // The renewal leaves outcome at Try, so the loop can send again with new headers. A 401, a
        // renewal and a 200 end in Success; a second 401 falls to the other branch and ends as
        // Failed.
        if (code == 401 && !renewed) {
            renewed = true;
            co_await RegisterDeviceTask();
            if (!m_Registered) {
                essentials::LogError("[GameServices] Device registration Failed with code " +
                                     std::to_string(m_RegisterCode));
            } else {
                co_await StartSessionTask();
                if (!m_SessionStarted)
                    essentials::LogError("[GameServices] Session start Failed with code " +
                                         std::to_string(m_SessionCode));
            }
        } else {
            outcome = ProcessState::Failed;
            ++attempts;
            if (code == 422)
                essentials::LogError("[GameServices] Service " + address +
                                     " sent invalid data: " + request.GetJson());
            else if (code == 405)
                essentials::LogError("[GameServices] Service " + address +
                                     " is expecting a different HTTP Method. Was sent a " +
                                     MethodName(request.GetHttpMethod()) + ".");
        }
        if (!(outcome == ProcessState::Try && attempts <= request.MaximumTimeoutRetries())) break;
    }
    request.SetServiceState(ServiceState::Complete);
    request.SetSuccessful(outcome == ProcessState::Success);
    // Runs for failures too, so the callback must look at the success flag. It is called inside
    // the loop, and the next request waits until it returns.
    if (entry.OnComplete) entry.OnComplete(request);
}

}  // namespace brackenkit::gameservices
