#pragma once

#include <string>

#include "engine/core/Component.h"

namespace brackenkit::audio {

// Plays an effect when its object is created, if asked to.
class AudioAutoPlay : public quillory::engine::Component {
public:
    bool m_PlayOnCreate = true;
    std::string m_ID;  // the effect's key

protected:
    void Awake() override;
};

// Lets scene animations play effects by key.
class SFXPlay : public quillory::engine::Component {
public:
    // Plays the effect `sfxID` through the audio manager; nothing when there is none.
    void PlayAudio(const std::string& sfxID);
};

}  // namespace brackenkit::audio
