#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioClipSettings.h"
#include "audio/AudioOutput.h"
#include "audio/AudioSource.h"
#include "audio/SoundBytes.h"
#include "engine/core/Task.h"
#include "essentials/scene/SceneSingleton.h"

namespace brackenkit::audio {

// The bytes of a sound asset of the "sounds" bundle (a view that keeps its bundle mapped), or
// nothing when the bundle lacks it.
using AudioAssetLoader = std::function<std::optional<SoundBytes>(const std::string& assetName)>;

// The player's two switches (the settings record's Sound and Music). An empty function reads as
// off: without the application store nothing plays.
struct AudioSwitches {
    std::function<bool()> sound;
    std::function<bool()> music;
};

// A music track: its own source and its settings.
struct AudioTrack {
    AudioSource* Source = nullptr;
    MusicClip Clip;
};

// A sound whose pitch climbs with quick repeats.
struct PitchTrack {
    AudioSource* Source = nullptr;
    PitchClip Clip;
    float Pitch = 0.0f;           // pitch of the next play (reset to 1 before the first)
    float PitchFrequency = 0.1f;  // added after each play
    float PitchReset = 8.0f;      // seconds without a play that reset the pitch to 1
    float PitchTime = 0.0f;       // frame-clock seconds of the last play
    bool HasPlayed = false;
};

// Plays the game's sounds by key: music tracks that fade in and out, one-shot effects (rapid
// repeats of one effect dropped), and pitch tracks. All timing is on the engine's frame clock.
// A scene singleton; start-up adds it, gives it its data with Setup, then calls Init.
class AudioManager final : public essentials::SceneSingleton<AudioManager> {
public:
    // Effects of one key closer together than this (seconds) play once.
    static constexpr float kRepeatInterval = 0.1f;
    // A faded stop ends the sound this long after the call (seconds), whatever the fade time.
    static constexpr float kFadeOutStopDelay = 2.0f;

    // The authored settings, where sounds come from, where they go and the player's switches.
    void Setup(AudioClipSettings settings, AudioAssetLoader loader,
               std::unique_ptr<IAudioOutput> output, AudioSwitches switches);
    // The live instance, or nullptr; never makes one.
    static AudioManager* Existing() { return HasInstance() ? Instance() : nullptr; }

    // Builds a source per music and pitch track, under child objects named after their keys.
    void Init();

    // Plays an effect once at its volume. Nothing when the sound switch is off, the key is
    // unknown, its clip is missing, or it played less than kRepeatInterval ago.
    void PlayAudioClip(std::string_view id);
    // Starts a music track after `delay` seconds (fading in over its FadeInTime when `fadeIn`);
    // a track already playing restarts at once from the start at its current volume. Needs the
    // music switch.
    void PlayAudioTrack(std::string_view trackID, bool fadeIn, float delay = 0.0f);
    // Stops a playing track: at once, or fading out and stopping kFadeOutStopDelay later.
    void StopAudioTrack(std::string_view trackID, bool fadeOut);
    bool IsTrackPlaying(std::string_view trackID) const;
    // Plays a pitch track once after `delay` seconds. Needs the sound switch.
    void PlayPitchClip(std::string_view trackID, float delay = 0.0f);
    // Stops every playing music track at once.
    void ShutOffMusic();
    // Silences the playing music tracks (they keep playing) and remembers them.
    void PauseTracks();
    // Restores the remembered tracks' volume, unless the music switch is off (they stay
    // remembered for a later call).
    void ResumeTracks();

    // The player's switches as they read now: effects and pitch tracks sound only with the
    // first, music only with the second.
    bool SoundOn() const { return m_Switches.sound && m_Switches.sound(); }
    bool MusicOn() const { return m_Switches.music && m_Switches.music(); }

    IAudioOutput* Output() const { return m_Output.get(); }
    AudioSource* SfxSource() const { return m_SFXSource; }
    const AudioTrack* FindTrack(std::string_view trackID) const;
    const PitchTrack* FindPitchTrack(std::string_view trackID) const;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<AudioClip> GetAudioAsset(const std::string& assetName);
    AudioSource& MakeSource(const std::string& key);
    float Now() const;
    quillory::engine::Task StartTrack(std::string trackID, bool fadeIn, float delay);
    quillory::engine::Task StartPitch(std::string trackID, float delay);

    // Declared first so that it is destroyed last, after every clip and source it serves.
    std::unique_ptr<IAudioOutput> m_Output;
    AudioAssetLoader m_Loader;
    AudioSwitches m_Switches;

    AudioSource* m_SFXSource = nullptr;
    MusicDict m_MusicDict;
    SFXDict m_SfxDict;
    PitchDict m_PitchDict;
    std::map<std::string, AudioTrack, std::less<>> m_Tracks;
    std::map<std::string, AudioTrack, std::less<>> m_ResumeTracks;
    std::map<std::string, PitchTrack, std::less<>> m_PitchTracks;
    std::map<std::string, float, std::less<>> m_SfxLastPlayed;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> m_LoadedAssets;
};

}  // namespace brackenkit::audio
