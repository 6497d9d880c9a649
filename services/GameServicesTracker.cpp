/*
 * Holds the process-wide tracker and passes requests through it to the network manager it owns,
 * which queues them.
 */
#include "services/GameServicesTracker.h"

#include "essentials/log/Log.h"

namespace brackenkit::gameservices {

void GameServicesTracker::Initialize(const std::string& locale, const std::string& deviceID,
                                     const std::string& appID, const std::string& appVersion,
                                     NetworkEnvironment environment) {
    // The first call wins: the arguments of later ones are ignored until Shutdown.
    if (s_Instance) return;
    if (environment.BaseAddress.empty())
        essentials::LogInfo(
            "[GameServices] No game-services address is set: scores are not reported (see "
            "--services-url)");
    // The constructor is private, so make_unique could not call it.
    s_Instance.reset(new GameServicesTracker(std::make_unique<NetworkManager>(
        locale, deviceID, appID, appVersion, std::move(environment))));
    essentials::LogInfo("[GameServicesTracker] Started Successfully.");
}

void GameServicesTracker::GetService(std::shared_ptr<IServiceRequest> request,
                                     ServiceCallback onComplete) {
    // A request made too early is dropped, not queued, and its callback never runs.
    if (!s_Instance || !s_Instance->m_NetworkManager) return;
    s_Instance->m_NetworkManager->Dispatch(std::move(request), std::move(onComplete));
}

}  // namespace brackenkit::gameservices
