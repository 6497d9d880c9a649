/*
 * Stands in for a real output in tests: it plays nothing and keeps the calls it gets in public
 * members. Play hands out a new voice number each time, and that number is the key under which
 * volume and playing state are kept. A voice ends through Stop, or through Finish, which does not
 * count as a stop.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioOutput.h"

namespace brackenkit::audio::testing {

// An output that records what it is asked to do. Voices play until stopped or finished by the
// test.
class RecordingAudioOutput final : public IAudioOutput {
public:
    // The arguments as given to Play; a later SetVolume changes `volumes`, not this entry.
    struct PlayCall {
        std::string clip;
        float volume;
        float pitch;
        bool loop;
        VoiceId voice;
    };

    std::shared_ptr<AudioClip> LoadClip(std::string name, SoundBytes bytes) override {
        // Counted before the test for empty bytes, so refused loads count too.
        ++loads;
        if (bytes.Empty()) return nullptr;
        return std::make_shared<Clip>(std::move(name));
    }
    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override {
        // Raised before use, so the first voice is 1 and numbers are not reused.
        const VoiceId voice{++m_Last};
        plays.push_back({clip.Name(), volume, pitch, loop, voice});
        volumes[voice.value] = volume;
        m_Playing[voice.value] = true;
        return voice;
    }
    void Stop(VoiceId voice) override {
        ++stops;
        m_Playing[voice.value] = false;
    }
    void SetVolume(VoiceId voice, float volume) override { volumes[voice.value] = volume; }
    bool IsPlaying(VoiceId voice) const override {
        // Looked up with find, as operator[] would add an entry and cannot be used in a const
        // method.
        auto it = m_Playing.find(voice.value);
        return it != m_Playing.end() && it->second;
    }
    bool Audible() const override { return false; }

    // Ends a voice as if its sound had run out.
    void Finish(VoiceId voice) { m_Playing[voice.value] = false; }

    std::vector<PlayCall> plays;
    std::map<std::uint64_t, float> volumes;
    int stops = 0;
    int loads = 0;

private:
    struct Clip final : AudioClip {
        explicit Clip(std::string name) : AudioClip(std::move(name), 1.0) {}
    };
    std::map<std::uint64_t, bool> m_Playing;
    std::uint64_t m_Last = 0;
};

}  // namespace brackenkit::audio::testing
