/*
 * Scales each frame's seconds and adds them to a running total kept in whole nanoseconds.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace quillory::engine {

std::int64_t Time::ToNanoseconds(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * 1e9));
}

void Time::BeginFrame(double unscaledSeconds) {
    // The negated test also turns NaN into 0, which `unscaledSeconds <= 0.0` would let through.
    if (!(unscaledSeconds > 0.0)) unscaledSeconds = 0.0;
    const double scaled = unscaledSeconds * static_cast<double>(m_TimeScale);
    m_UnscaledDeltaTime = static_cast<float>(unscaledSeconds);
    m_DeltaTime = static_cast<float>(scaled);
    m_TotalNanoseconds += ToNanoseconds(scaled);
    ++m_FrameCount;
}

}  // namespace quillory::engine
