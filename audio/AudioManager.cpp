/*
 * Plays music, effects and pitch sounds by key through one output, with a source per music and
 * pitch track and a single shared source for effects. Setup must come before Init, because Init
 * hands the output to the sources and loads their clips through the loader. Delayed starts run as
 * tasks that look their track up again after the wait. Volume fades are tweens owned by the
 * track's source, so StartTrack, StopAudioTrack and ShutOffMusic can cancel them by that owner.
 */
#include "audio/AudioManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"

namespace brackenkit::audio {

using quillory::engine::Task;
using quillory::engine::WaitSeconds;

void AudioManager::Setup(AudioClipSettings settings, AudioAssetLoader loader,
                         std::unique_ptr<IAudioOutput> output, AudioSwitches switches) {
    m_MusicDict = std::move(settings.m_MusicDict);
    m_SfxDict = std::move(settings.m_SfxDict);
    m_PitchDict = std::move(settings.m_PitchDict);
    m_Loader = std::move(loader);
    m_Output = std::move(output);
    m_Switches = std::move(switches);
}

// The source gets a bare pointer to the output, which this manager owns; OnDestroy takes it back
// before the output goes.
AudioSource& AudioManager::MakeSource(const std::string& key) {
    auto& object = GetEngine().CreateChild(key, Object());
    auto& source = object.AddComponent<AudioSource>();
    source.SetOutput(m_Output.get());
    return source;
}

void AudioManager::Init() {
    // Only the per-track state is emptied; m_LoadedAssets is kept, so clips already loaded are not
    // read again.
    m_Tracks.clear();
    m_ResumeTracks.clear();
    m_PitchTracks.clear();
    m_SfxLastPlayed.clear();

    if (!m_SFXSource) {
        m_SFXSource = &Object().AddComponent<AudioSource>();
        m_SFXSource->SetOutput(m_Output.get());
    }
    for (const auto& [key, clip] : m_MusicDict) {
        AudioSource& source = MakeSource(key);
        source.SetLoop(clip.Loop());
        source.SetVolume(0.0f);  // silent until played
        source.SetClip(GetAudioAsset(clip.AssetName()));
        m_Tracks.emplace(key, AudioTrack{&source, clip});
    }
    for (const auto& [key, clip] : m_PitchDict) {
        AudioSource& source = MakeSource(key);
        source.SetLoop(false);
        source.SetVolume(0.0f);
        source.SetPitch(1.0f);
        source.SetClip(GetAudioAsset(clip.AssetName()));
        PitchTrack track;
        track.Source = &source;
        track.Clip = clip;
        track.PitchFrequency = clip.PitchFrequency();
        track.PitchReset = clip.PitchReset();
        m_PitchTracks.emplace(key, track);
    }
}

void AudioManager::OnDestroy() {
    // The sources' objects may outlive this component by a moment during teardown: cut them off
    // from the output before it goes.
    auto detach = [](AudioSource* source) {
        if (!source) return;
        source->Stop();
        source->SetOutput(nullptr);
    };
    detach(m_SFXSource);
    for (auto& [key, track] : m_Tracks) detach(track.Source);
    for (auto& [key, track] : m_PitchTracks) detach(track.Source);
    SceneSingleton::OnDestroy();
}

float AudioManager::Now() const {
    return static_cast<float>(GetEngine().FrameTime().TotalTime());
}

std::shared_ptr<AudioClip> AudioManager::GetAudioAsset(const std::string& assetName) {
    if (auto it = m_LoadedAssets.find(assetName); it != m_LoadedAssets.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    // Without a loader or an output the clip stays null, and that null is cached below like any
    // other miss.
    if (m_Loader && m_Output) {
        if (std::optional<SoundBytes> bytes = m_Loader(assetName))
            clip = m_Output->LoadClip(assetName, std::move(*bytes));
    }
    // A miss is remembered too, so a missing asset is looked for once.
    m_LoadedAssets.emplace(assetName, clip);
    return clip;
}

void AudioManager::PlayAudioClip(std::string_view id) {
    if (!SoundOn() || id.empty() || !m_SFXSource) return;
    const std::string key(id);
    const SFXClip* entry = m_SfxDict.Find(key);
    if (!entry) return;
    const float now = Now();
    // Only plays that went through set the time, so dropped repeats do not extend the wait: after
    // a play at 5.00 s, a call at 5.06 is dropped and one at 5.12 plays.
    if (auto last = m_SfxLastPlayed.find(key);
        last != m_SfxLastPlayed.end() && now - last->second < kRepeatInterval)
        return;
    const std::shared_ptr<AudioClip> clip = GetAudioAsset(entry->AssetName());
    if (!clip) return;
    m_SFXSource->PlayOneShot(*clip, entry->MaxVolume());
    m_SfxLastPlayed[key] = now;
}

void AudioManager::PlayAudioTrack(std::string_view trackID, bool fadeIn, float delay) {
    if (!MusicOn()) return;
    auto it = m_Tracks.find(trackID);
    if (it == m_Tracks.end()) return;
    AudioSource& source = *it->second.Source;
    if (source.IsPlaying()) {
        source.Stop();
        source.Play();  // from the start, at the volume it has now
        return;
    }
    // The key is copied into a string because the task outlives this call and the caller's view
    // may not.
    StartTask(StartTrack(std::string(trackID), fadeIn, delay));
}

Task AudioManager::StartTrack(std::string trackID, bool fadeIn, float delay) {
    co_await WaitSeconds(delay);
    // Looked up only now, since Init may have emptied the map during the wait.
    auto it = m_Tracks.find(trackID);
    if (it == m_Tracks.end()) co_return;
    AudioSource* source = it->second.Source;
    const MusicClip& clip = it->second.Clip;
    // A newer volume change supersedes any fade still running on this source.
    Tweens().KillOwner(source);
    if (fadeIn) {
        source->SetVolume(0.0f);
        source->Play();
        Tweens().Volume(source, 0.0f, clip.MaxVolume(), clip.FadeInTime(),
                        [source](float volume) { source->SetVolume(volume); });
    } else {
        source->SetVolume(clip.MaxVolume());
        source->Play();
    }
}

void AudioManager::StopAudioTrack(std::string_view trackID, bool fadeOut) {
    auto it = m_Tracks.find(trackID);
    if (it == m_Tracks.end() || !it->second.Source->IsPlaying()) return;
    AudioSource* source = it->second.Source;
    Tweens().KillOwner(source);
    if (fadeOut) {
        // Fades from the volume reached so far, so stopping halfway through a fade-in makes no
        // jump.
        Tweens().Volume(source, source->Volume(), 0.0f, it->second.Clip.FadeOutTime(),
                        [source](float volume) { source->SetVolume(volume); });
        // With the default FadeOutTime of 1 s the track runs on silently for about another second
        // before it stops; a fade longer than 2 s is cut off.
        DelayedCall(kFadeOutStopDelay, [source] { source->Stop(); });
    } else {
        source->SetVolume(0.0f);
        source->Stop();
    }
}

bool AudioManager::IsTrackPlaying(std::string_view trackID) const {
    auto it = m_Tracks.find(trackID);
    // A track muted by PauseTracks still counts as playing; one waiting out its start delay does
    // not.
    return it != m_Tracks.end() && it->second.Source->IsPlaying();
}

void AudioManager::PlayPitchClip(std::string_view trackID, float delay) {
    if (!SoundOn()) return;
    auto it = m_PitchTracks.find(trackID);
    if (it == m_PitchTracks.end()) return;
    // The old sound is cut at once, even when the new one has a delay to wait out.
    if (it->second.Source->IsPlaying()) it->second.Source->Stop();
    StartTask(StartPitch(std::string(trackID), delay));
}

Task AudioManager::StartPitch(std::string trackID, float delay) {
    co_await WaitSeconds(delay);
    auto it = m_PitchTracks.find(trackID);
    if (it == m_PitchTracks.end()) co_return;
    PitchTrack& track = it->second;
    // Read after the wait, so the gap is measured between actual starts, not between calls.
    const float now = Now();
    // The first play counts as after a pause: the pitch starts at 1, not at the 0 a fresh
    // track holds.
    if (!track.HasPlayed || now - track.PitchTime > track.PitchReset) track.Pitch = 1.0f;
    track.Source->SetVolume(track.Clip.MaxVolume());
    track.Source->SetPitch(track.Pitch);
    track.Source->Play();
    // With the default step of 0.1, quick repeats play at 1, 1.1, 1.2; a gap of exactly PitchReset
    // seconds still climbs, a longer one starts over at 1.
    track.Pitch += track.PitchFrequency;
    track.PitchTime = now;
    track.HasPlayed = true;
}

void AudioManager::ShutOffMusic() {
    for (auto& [key, track] : m_Tracks) {
        if (!track.Source->IsPlaying()) continue;
        // A fade left running would write its own volume over the zero below.
        Tweens().KillOwner(track.Source);
        track.Source->SetVolume(0.0f);
        track.Source->Stop();
    }
}

void AudioManager::PauseTracks() {
    m_ResumeTracks.clear();
    for (auto& [key, track] : m_Tracks) {
        if (!track.Source->IsPlaying()) continue;
        track.Source->SetVolume(0.0f);
        m_ResumeTracks.emplace(key, track);
    }
}

void AudioManager::ResumeTracks() {
    if (m_ResumeTracks.empty() || !MusicOn()) return;
    // Tracks stopped since the pause are skipped; the rest return to their MaxVolume, not to the
    // volume they had before.
    for (auto& [key, track] : m_ResumeTracks)
        if (track.Source->IsPlaying()) track.Source->SetVolume(track.Clip.MaxVolume());
    m_ResumeTracks.clear();
}

const AudioTrack* AudioManager::FindTrack(std::string_view trackID) const {
    auto it = m_Tracks.find(trackID);
    // The pointer leads into the map and holds until Init clears it.
    return it == m_Tracks.end() ? nullptr : &it->second;
}

const PitchTrack* AudioManager::FindPitchTrack(std::string_view trackID) const {
    auto it = m_PitchTracks.find(trackID);
    return it == m_PitchTracks.end() ? nullptr : &it->second;
}

}  // namespace brackenkit::audio
