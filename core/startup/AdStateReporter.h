#pragma once

#include <optional>

#include "ads/AdEvent.h"
#include "ads/AdStates.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"

namespace quillory::lindrel {

// The ads manager's state reports, logged to analytics (failures also to crash reporting), with
// the seconds since that ad kind's last request. Listens from when it comes alive (when an ads
// manager exists) to when it goes; lives beside the store.
class AdStateReporter final : public engine::Component {
public:
    // `clock` (null: the system clock) times the requests; not owned.
    explicit AdStateReporter(const engine::IClock* clock = nullptr) : m_Clock(clock) {}

    void OnBannerStateChanged(brackenkit::ads::BannerState state);
    void OnInterstitialStateChanged(brackenkit::ads::InterstitialState state);
    void OnRewardedStateChanged(brackenkit::ads::RewardedState state);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::UtcTime Now() const;
    std::int64_t SecondsSince(engine::UtcTime requestedAt) const;

    const engine::IClock* m_Clock;
    engine::UtcTime m_BannerRequestedAt{};
    engine::UtcTime m_InterstitialRequestedAt{};
    engine::UtcTime m_RewardedRequestedAt{};
    std::optional<brackenkit::ads::AdEvent<brackenkit::ads::BannerState>::ListenerId>
        m_BannerListener;
    std::optional<brackenkit::ads::AdEvent<brackenkit::ads::InterstitialState>::ListenerId>
        m_InterstitialListener;
    std::optional<brackenkit::ads::AdEvent<brackenkit::ads::RewardedState>::ListenerId>
        m_RewardedListener;
};

}  // namespace quillory::lindrel
