#pragma once

#include <string_view>

#include "core/store/LindrelStore.h"

namespace quillory::lindrel {

// The running application's media: the audio and localization managers, each only while it
// exists (nothing is played or switched otherwise).
class ManagerMedia final : public IStoreMedia {
public:
    void PlayAudioClip(std::string_view id) override;
    void PlayAudioTrack(std::string_view trackID, bool fadeIn, float delay) override;
    void StopAudioTrack(std::string_view trackID, bool fadeOut) override;
    bool IsTrackPlaying(std::string_view trackID) const override;
    void ShutOffMusic() override;
    void PauseTracks() override;
    void ResumeTracks() override;
    void ChangeLanguage(std::string_view isoCode) override;
};

}  // namespace quillory::lindrel
