/*
 * Controls one remembered voice on a borrowed output, and does nothing audible while the output is
 * unset.
 */
#include "audio/AudioSource.h"

namespace brackenkit::audio {

void AudioSource::SetVolume(float volume) {
    m_Volume = volume;
    if (m_Output && m_Voice) m_Output->SetVolume(m_Voice, volume);
}

void AudioSource::Play() {
    Stop();
    if (m_Output && m_Clip) m_Voice = m_Output->Play(*m_Clip, m_Volume, m_Pitch, m_Loop);
}

void AudioSource::Stop() {
    if (m_Output && m_Voice) m_Output->Stop(m_Voice);
    // Cleared even without an output, so no stale voice is addressed later.
    m_Voice = {};
}

bool AudioSource::IsPlaying() const {
    return m_Output && m_Voice && m_Output->IsPlaying(m_Voice);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    // The voice is not kept, so Stop and SetVolume do not reach a one-shot.
    if (m_Output) m_Output->Play(clip, m_Volume * volumeScale, m_Pitch, false);
}

}  // namespace brackenkit::audio
