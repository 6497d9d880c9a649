#pragma once

#include <cstdint>

#include "interface/manager/ScreenData.h"

namespace quillory::lindrel {

// What the goal balloon is opened with (under "MB_DATA"): how many goals wait to be collected
// and which button its hand points at (1: the goals button of the HUD).
struct MissionBalloonData : ScreenData {
    std::int32_t MissionsCompleted = 0;
    std::int32_t HandBtnId = 0;
};

}  // namespace quillory::lindrel
