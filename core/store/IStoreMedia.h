#pragma once

#include <string_view>

namespace quillory::lindrel {

// Sounds, music and the interface language as the store drives them. The default one forwards
// to the audio and localization managers when they exist; a test gives one that records.
class IStoreMedia {
public:
    virtual ~IStoreMedia() = default;
    virtual void PlayAudioClip(std::string_view id) = 0;
    virtual void PlayAudioTrack(std::string_view trackID, bool fadeIn, float delay) = 0;
    virtual void StopAudioTrack(std::string_view trackID, bool fadeOut) = 0;
    virtual bool IsTrackPlaying(std::string_view trackID) const = 0;
    virtual void ShutOffMusic() = 0;
    virtual void PauseTracks() = 0;
    virtual void ResumeTracks() = 0;
    virtual void ChangeLanguage(std::string_view isoCode) = 0;
};

}  // namespace quillory::lindrel
