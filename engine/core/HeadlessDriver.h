#pragma once

#include <functional>

namespace quillory::engine {

class Engine;

// Runs an engine's frames without a window, each with a frame time the caller gives, so that
// a run is the same every time. Tests and tools use it.
class HeadlessDriver {
public:
    explicit HeadlessDriver(Engine& engine) : m_Engine(engine) {}

    // Runs one frame that lasted `seconds`.
    void Step(double seconds);
    // Runs `frames` frames of `seconds` each.
    void Steps(int frames, double seconds);
    // Runs frames of `frameSeconds` until they add up to `totalSeconds` (unscaled, so a time
    // scale of 0 still ends the run). Returns the number of frames run.
    int RunFor(double totalSeconds, double frameSeconds);
    // Runs frames of `frameSeconds` until `done` holds (tested after each frame) or `maxFrames`
    // have run. Returns the number of frames run, or -1 when `done` never held.
    int RunUntil(const std::function<bool()>& done, double frameSeconds, int maxFrames);

private:
    Engine& m_Engine;
};

}  // namespace quillory::engine
