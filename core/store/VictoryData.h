#pragma once

#include <cstdint>

#include "core/store/WinPayout.h"

namespace quillory::lindrel {

// The records a won game set, for the victory screen. A field keeps its zero value unless the
// game set that record. `Payout` carries the coins and the level of the win as the game flow
// credited them.
struct VictoryData {
    std::int32_t MovesRecord = 0;
    float TimeRecord = 0.0f;  // seconds
    std::int32_t ScoreRecord = 0;
    std::int32_t RecordCoins = 0;
    WinPayout Payout;

    friend bool operator==(const VictoryData&, const VictoryData&) = default;
};

}  // namespace quillory::lindrel
