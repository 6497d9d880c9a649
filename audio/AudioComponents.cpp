/*
 * Forwards effect keys from scene objects to the live audio manager, and does nothing while there
 * is no manager.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioManager.h"

namespace brackenkit::audio {

void AudioAutoPlay::Awake() {
    if (!m_PlayOnCreate) return;
    if (AudioManager* manager = AudioManager::Existing()) manager->PlayAudioClip(m_ID);
}

void SFXPlay::PlayAudio(const std::string& sfxID) {
    if (AudioManager* manager = AudioManager::Existing()) manager->PlayAudioClip(sfxID);
}

}  // namespace brackenkit::audio
