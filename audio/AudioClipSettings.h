#pragma once

#include <string>
#include <tuple>
#include <type_traits>

#include "engine/json/Record.h"
#include "essentials/collections/UDictionary.h"

namespace brackenkit::audio {

namespace json = quillory::engine::json;

// How one sound plays.
struct AudioClipSetting {
    std::string m_AssetName;   // the clip's asset in the "sounds" bundle
    float m_MaxVolume = 1.0f;  // 0..1, the volume it plays at

    const std::string& AssetName() const { return m_AssetName; }
    float MaxVolume() const { return m_MaxVolume; }
};

// A music track.
struct MusicClip : AudioClipSetting {
    bool m_Loop = true;
    float m_FadeInTime = 1.0f;   // seconds
    float m_FadeOutTime = 1.0f;  // seconds

    bool Loop() const { return m_Loop; }
    float FadeInTime() const { return m_FadeInTime; }
    float FadeOutTime() const { return m_FadeOutTime; }

    friend constexpr auto RecordFields(std::type_identity<MusicClip>) {
        return std::tuple{json::Field<MusicClip, std::string>{"AssetName", &MusicClip::m_AssetName},
                          json::Field<MusicClip, float>{"MaxVolume", &MusicClip::m_MaxVolume},
                          json::Field{"Loop", &MusicClip::m_Loop},
                          json::Field{"FadeInTime", &MusicClip::m_FadeInTime},
                          json::Field{"FadeOutTime", &MusicClip::m_FadeOutTime}};
    }
};

// A sound whose pitch climbs with each quick repeat.
struct PitchClip : AudioClipSetting {
    float m_PitchFrequency = 0.1f;  // added to the pitch after each play
    float m_PitchReset = 8.0f;      // seconds without a play after which the pitch is 1 again

    float PitchFrequency() const { return m_PitchFrequency; }
    float PitchReset() const { return m_PitchReset; }

    friend constexpr auto RecordFields(std::type_identity<PitchClip>) {
        return std::tuple{json::Field<PitchClip, std::string>{"AssetName", &PitchClip::m_AssetName},
                          json::Field<PitchClip, float>{"MaxVolume", &PitchClip::m_MaxVolume},
                          json::Field{"PitchFrequency", &PitchClip::m_PitchFrequency},
                          json::Field{"PitchReset", &PitchClip::m_PitchReset}};
    }
};

// A one-shot effect.
struct SFXClip : AudioClipSetting {
    friend constexpr auto RecordFields(std::type_identity<SFXClip>) {
        return std::tuple{json::Field<SFXClip, std::string>{"AssetName", &SFXClip::m_AssetName},
                          json::Field<SFXClip, float>{"MaxVolume", &SFXClip::m_MaxVolume}};
    }
};

using MusicDict = essentials::UDictionary<std::string, MusicClip>;
using SFXDict = essentials::UDictionary<std::string, SFXClip>;
using PitchDict = essentials::UDictionary<std::string, PitchClip>;

// The clip-settings asset: every sound key the manager knows, by kind.
struct AudioClipSettings {
    MusicDict m_MusicDict;
    SFXDict m_SfxDict;
    PitchDict m_PitchDict;

    friend constexpr auto RecordFields(std::type_identity<AudioClipSettings>) {
        return std::tuple{json::Field{"_MusicDict", &AudioClipSettings::m_MusicDict},
                          json::Field{"_SfxDict", &AudioClipSettings::m_SfxDict},
                          json::Field{"_PitchDict", &AudioClipSettings::m_PitchDict}};
    }
};

}  // namespace brackenkit::audio
