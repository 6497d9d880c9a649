/*
 * Plays one clip at a time from a list searched by name. The current clip is remembered by name,
 * not by pointer, because adding a clip can move the list. Play and Advance update the player's
 * state before they sample, so a sample function that starts another clip is not overwritten on
 * return.
 */
#include "engine/anim/ClipPlayer.h"

#include <cmath>

namespace quillory::engine {

namespace {

// Samples through a copy: a sample function may add clips (moving the list) or play another clip.
void Sample(const AnimationClip& clip, float seconds) {
    if (clip.sample) {
        auto sample = clip.sample;
        sample(seconds);
    }
}

}  // namespace

void ClipPlayer::AddClip(AnimationClip clip) {
    for (auto& existing : m_Clips) {
        if (existing.name == clip.name) {
            // Replacing the playing clip keeps its time; the next Advance measures that time
            // against the new length.
            existing = std::move(clip);
            return;
        }
    }
    m_Clips.push_back(std::move(clip));
}

const AnimationClip* ClipPlayer::Find(std::string_view name) const {
    for (const auto& clip : m_Clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

bool ClipPlayer::HasClip(std::string_view name) const {
    return Find(name) != nullptr;
}

float ClipPlayer::ClipLength(std::string_view name) const {
    const AnimationClip* clip = Find(name);
    return clip ? clip->length : 0.0f;
}

bool ClipPlayer::Play(std::string_view name) {
    const AnimationClip* clip = Find(name);
    if (!clip) return false;
    m_Current = clip->name;
    m_Time = 0.0f;
    // A clip without length has nothing to wait for: its one pose is its end.
    m_Playing = clip->length > 0.0f;
    Sample(*clip, 0.0f);
    return true;
}

void ClipPlayer::Stop() {
    m_Playing = false;
}

void ClipPlayer::Advance(float dt) {
    // The negated test also turns away a NaN step.
    if (!m_Playing || !(dt > 0.0f)) return;
    const AnimationClip* clip = Find(m_Current);
    if (!clip) {
        m_Playing = false;
        return;
    }
    float time = m_Time + dt;
    if (time >= clip->length) {
        if (clip->loop && clip->length > 0.0f) {
            // The remainder copes with steps longer than the clip: with length 2, time 1.5 plus a
            // step of 5 gives 6.5, which wraps to 0.5 and is sampled once.
            time = std::fmod(time, clip->length);
        } else {
            m_Time = clip->length;
            m_Playing = false;
            Sample(*clip, clip->length);
            return;
        }
    }
    m_Time = time;
    Sample(*clip, time);
}

}  // namespace quillory::engine
