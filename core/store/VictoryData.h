#pragma once

#include <cstdint>

namespace quillory::lindrel {

// The records a won game set, for the victory screen. A field keeps its zero value unless the
// game set that record.
struct VictoryData {
    std::int32_t MovesRecord = 0;
    float TimeRecord = 0.0f;  // seconds
    std::int32_t ScoreRecord = 0;
    std::int32_t RecordCoins = 0;

    friend bool operator==(const VictoryData&, const VictoryData&) = default;
};

}  // namespace quillory::lindrel
