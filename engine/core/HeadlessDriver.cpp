#include "engine/core/HeadlessDriver.h"

#include "engine/core/Engine.h"

namespace quillory::engine {

void HeadlessDriver::Step(double seconds) {
    m_Engine.RunFrame(seconds);
}

void HeadlessDriver::Steps(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) m_Engine.RunFrame(seconds);
}

int HeadlessDriver::RunFor(double totalSeconds, double frameSeconds) {
    if (!(frameSeconds > 0.0)) return 0;
    // Counted in the clock's whole nanoseconds so that 1 s of 0.1 s frames is exactly 10
    // frames; unscaled, so that a time scale of 0 still ends the run.
    const std::int64_t total = Time::ToNanoseconds(totalSeconds);
    const std::int64_t step = Time::ToNanoseconds(frameSeconds);
    int frames = 0;
    for (std::int64_t elapsed = 0; elapsed < total; elapsed += step) {
        m_Engine.RunFrame(frameSeconds);
        ++frames;
    }
    return frames;
}

int HeadlessDriver::RunUntil(const std::function<bool()>& done, double frameSeconds,
                             int maxFrames) {
    for (int frames = 1; frames <= maxFrames; ++frames) {
        m_Engine.RunFrame(frameSeconds);
        if (done()) return frames;
    }
    return -1;
}

}  // namespace quillory::engine
