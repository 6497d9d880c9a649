#pragma once

#include <memory>

#include "audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace brackenkit::audio {

// A scene object's player of one sound at a time (Play), plus any number of overlapping
// one-shots (PlayOneShot). Volume and pitch apply to the sound it plays; changing the volume
// changes the sound already playing. Stops its sound when disabled or destroyed.
class AudioSource : public quillory::engine::Component {
public:
    void SetOutput(IAudioOutput* output) { m_Output = output; }

    std::shared_ptr<AudioClip> Clip() const { return m_Clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { m_Clip = std::move(clip); }
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);
    // 1 = as recorded; applies from the next Play.
    float Pitch() const { return m_Pitch; }
    void SetPitch(float pitch) { m_Pitch = pitch; }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }

    // Plays the clip from its start, ending the sound this source was playing.
    void Play();
    void Stop();
    // Whether the sound started by Play still sounds (one-shots do not count).
    bool IsPlaying() const;
    // Plays `clip` once at Volume() * `volumeScale`, beside whatever already sounds.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

protected:
    void OnDisable() override { Stop(); }

private:
    IAudioOutput* m_Output = nullptr;
    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    VoiceId m_Voice;
};

}  // namespace brackenkit::audio
