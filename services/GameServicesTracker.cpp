/*
 * Keeps one tracker for the process and passes backend requests through it. Static calls reach the
 * instance, which owns the network manager, and each accepted request joins the back of the
 * manager's queue with its callback.
 */
#include "services/GameServicesTracker.h"

#include "essentials/log/Log.h"

namespace brackenkit::gameservices {

NetworkManager::NetworkManager(std::string locale, std::string deviceID, std::string appID,
                               std::string appVersion)
    : m_Locale(std::move(locale)),
      m_DeviceID(std::move(deviceID)),
      m_AppID(std::move(appID)),
      m_AppVersion(std::move(appVersion)) {}

void NetworkManager::Dispatch(std::shared_ptr<IServiceRequest> request,
                              ServiceCallback onComplete) {
    // A null request is dropped with its callback, so queue entries always hold a request.
    if (request == nullptr) return;
    m_DispathQueue.push_back({std::move(onComplete), std::move(request)});
}

void GameServicesTracker::Initialize(const std::string& locale, const std::string& deviceID,
                                     const std::string& appID, const std::string& appVersion) {
    // A second call changes nothing: its values are ignored until Shutdown has dropped the
    // tracker.
    if (s_Instance) return;
    // The constructor is private, so std::make_unique could not call it.
    s_Instance.reset(new GameServicesTracker(
        std::make_unique<NetworkManager>(locale, deviceID, appID, appVersion)));
    essentials::LogInfo("[GameServicesTracker] Started Successfully.");
}

void GameServicesTracker::GetService(std::shared_ptr<IServiceRequest> request,
                                     ServiceCallback onComplete) {
    if (!s_Instance || !s_Instance->m_NetworkManager) return;
    s_Instance->m_NetworkManager->Dispatch(std::move(request), std::move(onComplete));
}

}  // namespace brackenkit::gameservices
