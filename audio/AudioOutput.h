#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "audio/SoundBytes.h"

namespace quillory::engine {
class Time;
}

namespace brackenkit::audio {

// A sound the output that made it can play; its samples may be decoded only when first played.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    const std::string& Name() const { return m_Name; }
    // Seconds at pitch 1.
    double Length() const { return m_Length; }

protected:
    AudioClip(std::string name, double length) : m_Name(std::move(name)), m_Length(length) {}

private:
    std::string m_Name;
    double m_Length;
};

// A playing sound as the output knows it. Stays a valid name after the sound has ended; an
// ended or stopped voice is never reused for another sound.
struct VoiceId {
    std::uint64_t value = 0;  // 0: no voice
    explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(VoiceId, VoiceId) = default;
};

// Where sounds go: the sound device through the mixer, or nowhere when there is none.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;

    // A clip of WAV bytes, its length read from the header; the clip keeps the bytes and an
    // output that needs samples decodes them on the clip's first play. nullptr when the header
    // is not a readable WAV.
    virtual std::shared_ptr<AudioClip> LoadClip(std::string name, SoundBytes bytes) = 0;
    // Starts `clip` from its beginning at `volume` (0..1) and `pitch` (1 = as recorded; the
    // speed changes with it). A looping voice plays until stopped. No voice when the output
    // has no room for another sound.
    virtual VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // True when sound reaches a device.
    virtual bool Audible() const = 0;
};

// Opens the sound device through the mixer (SDL_mixer, 44.1 kHz stereo, buffers of `bufferFrames`
// sample frames). When there is no device, returns an output that plays silently on the frame
// clock `time`, so the game goes on without sound.
std::unique_ptr<IAudioOutput> OpenAudioOutput(const quillory::engine::Time& time,
                                              int bufferFrames = 512);

// An output without a device: voices last as long as their clips would sound (frame clock),
// looping ones until stopped.
std::unique_ptr<IAudioOutput> MakeSilentAudioOutput(const quillory::engine::Time& time);

}  // namespace brackenkit::audio
