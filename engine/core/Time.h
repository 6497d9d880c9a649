#pragma once

#include <cstdint>

namespace quillory::engine {

// The frame clock. The frame function advances it once at the start of every frame; everything
// that runs during the frame reads the same values. Frame time is kept in whole nanoseconds so
// that waits and tweens add up exactly however the frame times are chosen.
class Time {
public:
    // Seconds of scaled frame time since the previous frame.
    float DeltaTime() const { return m_DeltaTime; }
    // Seconds since the previous frame, ignoring the time scale.
    float UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    // Seconds of scaled frame time since the clock started.
    double TotalTime() const { return static_cast<double>(m_TotalNanoseconds) * 1e-9; }
    // Scaled frame time since the clock started, in nanoseconds.
    std::int64_t TotalNanoseconds() const { return m_TotalNanoseconds; }
    // Number of frames begun so far; 0 before the first frame.
    std::uint64_t FrameCount() const { return m_FrameCount; }

    // Factor applied to frame time (1 by default; 0 freezes waits and tweens). Negative values
    // are taken as 0.
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale > 0.0f ? scale : 0.0f; }

    // Begins a frame that lasted `unscaledSeconds` (negative values count as 0).
    void BeginFrame(double unscaledSeconds);

    // Converts seconds to the clock's nanoseconds, rounding to the nearest.
    static std::int64_t ToNanoseconds(double seconds);
    // How much earlier than its exact end a wait or tween of `waitNs` counts as ended: absorbs
    // frame times that do not divide a second exactly and the rounding of float seconds.
    static std::int64_t Slack(std::int64_t waitNs) { return 1000 + waitNs / 4'000'000; }

private:
    float m_DeltaTime = 0.0f;
    float m_UnscaledDeltaTime = 0.0f;
    float m_TimeScale = 1.0f;
    std::int64_t m_TotalNanoseconds = 0;
    std::uint64_t m_FrameCount = 0;
};

}  // namespace quillory::engine
