/*
 * Keeps time in place of making sound. LoadClip keeps only the length from the WAV header, Play
 * turns it into an end time on the engine's clock, and IsPlaying compares that end with the
 * current time. No update step is needed: a voice ends when the clock passes its end.
 */
#include <algorithm>
#include <unordered_map>

#include "audio/AudioOutput.h"
#include "audio/WavHeader.h"
#include "engine/core/Time.h"

namespace brackenkit::audio {

namespace {

class SilentClip final : public AudioClip {
public:
    SilentClip(std::string name, double length) : AudioClip(std::move(name), length) {}
};

class SilentAudioOutput final : public IAudioOutput {
public:
    explicit SilentAudioOutput(const quillory::engine::Time& time) : m_Time(time) {}

    // Nothing is ever heard, so the header's length is all a clip needs: the bytes are let go.
    std::shared_ptr<AudioClip> LoadClip(std::string name, SoundBytes bytes) override {
        const std::optional<WavHeader> header = ReadWavHeader(bytes.Bytes());
        if (!header) return nullptr;
        return std::make_shared<SilentClip>(std::move(name), header->Seconds());
    }

    VoiceId Play(const AudioClip& clip, float, float pitch, bool loop) override {
        // A pitch of 0.01 or less, negative ones included, counts as 0.01, so the division below
        // stays finite and positive. A 2 s clip at pitch 0.5 ends after 4 s.
        const double speed = pitch > 0.01f ? pitch : 0.01;
        const double now = m_Time.TotalTime();
        // Finished voices are dropped only here, so the map does not grow with every sound played;
        // looping ones stay until Stop.
        std::erase_if(m_Voices,
                      [now](const auto& v) { return !v.second.loop && now >= v.second.end; });
        // Ids count up from 1 and are not reused, so an old id cannot stop a later sound.
        const VoiceId id{++m_LastVoice};
        m_Voices[id.value] = {m_Time.TotalTime() + clip.Length() / speed, loop};
        return id;
    }
    void Stop(VoiceId voice) override { m_Voices.erase(voice.value); }
    void SetVolume(VoiceId, float) override {}
    bool IsPlaying(VoiceId voice) const override {
        auto it = m_Voices.find(voice.value);
        return it != m_Voices.end() && (it->second.loop || m_Time.TotalTime() < it->second.end);
    }
    bool Audible() const override { return false; }

private:
    struct Voice {
        double end;
        bool loop;
    };
    const quillory::engine::Time& m_Time;
    std::unordered_map<std::uint64_t, Voice> m_Voices;
    std::uint64_t m_LastVoice = 0;
};

}  // namespace

std::unique_ptr<IAudioOutput> MakeSilentAudioOutput(const quillory::engine::Time& time) {
    return std::make_unique<SilentAudioOutput>(time);
}

}  // namespace brackenkit::audio
