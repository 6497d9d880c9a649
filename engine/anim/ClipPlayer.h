#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillory::engine {

// One named clip. What it animates is up to its owner: `sample` receives the clip time in seconds
// (0..length) each time the player samples it.
struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds
    bool loop = false;
    std::function<void(float seconds)> sample;  // may be empty
};

// Plays named clips of known lengths, one at a time, moved on by its owner's frame time.
class ClipPlayer {
public:
    void AddClip(AnimationClip clip);  // replaces a clip of the same name
    bool HasClip(std::string_view name) const;
    float ClipLength(std::string_view name) const;  // seconds; 0 for an unknown clip
    // Starts the clip from time 0 and samples it at 0 (a clip of length 0 has then ended).
    // Unknown clip: returns false, nothing changes.
    bool Play(std::string_view name);
    void Stop();  // stays at the pose last sampled
    bool IsPlaying() const { return m_Playing; }
    const std::string& CurrentClip() const { return m_Current; }  // empty when none played yet
    float Time() const { return m_Time; }                         // seconds into the current clip
    // Moves the playing clip on by dt seconds and samples it. A non-looping clip samples its length
    // exactly once at the end and stops; a looping clip wraps. Does nothing when stopped or dt <=
    // 0.
    void Advance(float dt);

private:
    const AnimationClip* Find(std::string_view name) const;

    std::vector<AnimationClip> m_Clips;
    std::string m_Current;
    float m_Time = 0.0f;
    bool m_Playing = false;
};

}  // namespace quillory::engine
