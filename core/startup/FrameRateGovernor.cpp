/*
 * Maps the battery level to a target of 30 or 60 and calls the engine's setter only on a
 * difference.
 */
#include "core/startup/FrameRateGovernor.h"

#include "engine/core/Engine.h"

namespace quillory::lindrel {

void FrameRateGovernor::Update() {
    if (!m_Battery) return;
    const float level = m_Battery();
    const int target = level <= 0.3f ? 30 : 60;
    if (GetEngine().TargetFrameRate() != target) GetEngine().SetTargetFrameRate(target);
}

}  // namespace quillory::lindrel
