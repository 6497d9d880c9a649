#pragma once

#include <cstdint>

namespace brackenkit::ads {

enum class AdSource : std::int32_t { AdMob = 0, HMS = 1, Local = 2 };

// RequestFailed: the unit just asked failed and the cascade moves on to the next one.
// Failed: every unit of the cascade failed.
enum class BannerState : std::int32_t {
    None = 0,
    Requesting = 1,
    RequestFailed = 2,
    Showing = 3,
    Failed = 4
};
enum class InterstitialState : std::int32_t {
    None = 0,
    Requesting = 1,
    RequestFailed = 2,
    Ready = 3,
    Showing = 4,
    Failed = 5,
};
enum class RewardedState : std::int32_t {
    None = 0,
    Requesting = 1,
    RequestFailed = 2,
    Ready = 3,
    Showing = 4,
    Rewarded = 5,
    Failed = 6,
};
enum class LVT_SOURCE : std::int32_t { BANNER = 0, INTERSTITIAL = 1, REWARDED = 2 };

}  // namespace brackenkit::ads
