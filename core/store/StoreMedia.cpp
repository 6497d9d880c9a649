/*
 * Passes each store media request to the audio or localization manager. The manager is looked up
 * anew on every call and no pointer is kept, so one that appears or goes away between calls is
 * handled. A request made while its manager is absent is dropped, not queued for later.
 */
#include "core/store/StoreMedia.h"

#include <optional>

#include "audio/AudioManager.h"
#include "localization/LocalizationManager.h"

namespace quillory::lindrel {

using brackenkit::audio::AudioManager;

void ManagerMedia::PlayAudioClip(std::string_view id) {
    if (AudioManager* audio = AudioManager::Existing()) audio->PlayAudioClip(id);
}
void ManagerMedia::PlayAudioTrack(std::string_view trackID, bool fadeIn, float delay) {
    if (AudioManager* audio = AudioManager::Existing())
        audio->PlayAudioTrack(trackID, fadeIn, delay);
}
void ManagerMedia::StopAudioTrack(std::string_view trackID, bool fadeOut) {
    if (AudioManager* audio = AudioManager::Existing()) audio->StopAudioTrack(trackID, fadeOut);
}
bool ManagerMedia::IsTrackPlaying(std::string_view trackID) const {
    // Without an audio manager the answer is false; the null test has to come first.
    AudioManager* audio = AudioManager::Existing();
    return audio != nullptr && audio->IsTrackPlaying(trackID);
}
void ManagerMedia::ShutOffMusic() {
    if (AudioManager* audio = AudioManager::Existing()) audio->ShutOffMusic();
}
void ManagerMedia::PauseTracks() {
    if (AudioManager* audio = AudioManager::Existing()) audio->PauseTracks();
}
void ManagerMedia::ResumeTracks() {
    if (AudioManager* audio = AudioManager::Existing()) audio->ResumeTracks();
}
void ManagerMedia::ChangeLanguage(std::string_view isoCode) {
    using brackenkit::localization::LocalizationManager;
    // The code is wrapped in a filled optional, so even an empty one arrives as a given value.
    if (LocalizationManager* localization = LocalizationManager::Existing())
        localization->ChangeLanguage(std::optional<std::string_view>(isoCode));
}

}  // namespace quillory::lindrel
