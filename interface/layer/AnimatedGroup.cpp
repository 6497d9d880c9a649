/*
 * Turns changes of animator parameters into played clips and callbacks. A change of "Hidden"
 * reaches OnParameter, which plays a clip; Update advances that clip, and its sampler turns the
 * clip time into a shown fraction, which Pose applies to alpha and to scale or position. Bound
 * bool and float callbacks run inside the notice of the change, while triggers wait for Update.
 */
#include "interface/layer/AnimatedGroup.h"

#include <limits>

#include "engine/core/Easing.h"

namespace quillory::lindrel::ui {

const int AnimatedGroup::HiddenId = engine::Animator::StringToHash("Hidden");
const int AnimatedGroup::InstantId = engine::Animator::StringToHash("Instant");
const int AnimatedGroup::SelectionId = engine::Animator::StringToHash("Selection");
const int AnimatedGroup::ProgressId = engine::Animator::StringToHash("Progress");
const int AnimatedGroup::FlashId = engine::Animator::StringToHash("Flash");

AnimatedGroup::AnimatedGroup(std::string name, ShowHideMotion motion) : Element(std::move(name)) {
    SetMotion(motion);
    m_Animator.SetOnChanged([this](int id) { OnParameter(id); });
}

AnimatedGroup::~AnimatedGroup() {
    // The callback holds this, and the bound maps are destroyed before the animator, so a notice
    // during teardown would reach dead members.
    m_Animator.SetOnChanged(nullptr);
}

void AnimatedGroup::SetMotion(ShowHideMotion motion) {
    m_Motion = motion;
    // The samplers divide by the seconds in m_Motion, so these must match the clip lengths given
    // here for t to end at 1.
    m_Clips.AddClip({"Show", motion.showSeconds, false, [this](float s) {
                         SampleShow(s);
                     }});
    m_Clips.AddClip({"Hide", motion.hideSeconds, false, [this](float s) {
                         SampleHide(s);
                     }});
}

void AnimatedGroup::BindBool(std::string_view parameter, std::function<void(bool)> callback) {
    m_Bools[engine::Animator::StringToHash(parameter)] = std::move(callback);
}
void AnimatedGroup::BindFloat(std::string_view parameter, std::function<void(float)> callback) {
    m_Floats[engine::Animator::StringToHash(parameter)] = std::move(callback);
}
void AnimatedGroup::BindTrigger(std::string_view parameter, std::function<void()> callback) {
    m_Triggers[engine::Animator::StringToHash(parameter)] = std::move(callback);
}

void AnimatedGroup::StartHidden() {
    m_Hidden = true;
    m_Clips.Play("Hide");
    m_Clips.Advance(m_Clips.ClipLength("Hide"));
}

void AnimatedGroup::OnParameter(int id) {
    if (id == HiddenId) {
        const bool hidden = m_Animator.GetBool(HiddenId);
        // A group that has played nothing has m_Hidden false, so without this test a first notice
        // with Hidden false would be dropped and Show not played.
        const bool playing = m_Clips.IsPlaying() || !m_Clips.CurrentClip().empty();
        if (hidden == m_Hidden && playing) return;
        m_Hidden = hidden;
        const std::string_view clip = hidden ? "Hide" : "Show";
        m_Clips.Play(clip);
        // Instant has to be true before Hidden changes. A notice from clearing it carries
        // InstantId, so it cannot start the clip again.
        if (m_Animator.GetBool(InstantId)) {
            m_Clips.Advance(m_Clips.ClipLength(clip));
            // Used up by the change it applies to, so a later open animates again.
            m_Animator.SetBool(InstantId, false);
        }
        // Both ways out of this branch return, so a callback bound to "Hidden" is never called.
        return;
    }
    if (auto it = m_Bools.find(id); it != m_Bools.end() && it->second) {
        it->second(m_Animator.GetBool(id));
    }
    if (auto it = m_Floats.find(id); it != m_Floats.end() && it->second) {
        it->second(m_Animator.GetFloat(id));
    }
}

double AnimatedGroup::UpdateDueIn() const {
    return m_Clips.IsPlaying() ? 0.0 : std::numeric_limits<double>::infinity();
}

void AnimatedGroup::Update(float dt) {
    // Triggers are taken by the frame, as a controller's transitions take them.
    for (auto& [id, callback] : m_Triggers) {
        // Consuming comes first, so a trigger with an empty callback is still used up.
        if (m_Animator.ConsumeTrigger(id) && callback) callback();
    }
    m_Clips.Advance(dt);
}

void AnimatedGroup::SampleShow(float seconds) {
    // A zero length counts as finished instead of dividing by zero. At 0.125 of 0.25 seconds t is
    // 0.5, and OutCubic gives a shown of 0.875.
    const float t = m_Motion.showSeconds > 0.0f ? seconds / m_Motion.showSeconds : 1.0f;
    Pose(engine::Evaluate(engine::Ease::OutCubic, t));
}

void AnimatedGroup::SampleHide(float seconds) {
    const float t = m_Motion.hideSeconds > 0.0f ? seconds / m_Motion.hideSeconds : 1.0f;
    Pose(1.0f - engine::Evaluate(engine::Ease::InCubic, t));
}

void AnimatedGroup::Pose(float shown) {
    // The slide is measured from where the layout put the group when it was first posed, so
    // a slide never accumulates.
    if (!m_HaveRest) {
        m_RestPosition = Rect().AnchoredPosition();
        m_HaveRest = true;
    }
    SetAlpha(shown);
    m_Visible = shown > 0.0f;
    const float away = 1.0f - shown;
    switch (m_Motion.preset) {
        case ShowHidePreset::Fade:
            break;
        case ShowHidePreset::FadeScale: {
            const float s = m_Motion.scaleFrom + (1.0f - m_Motion.scaleFrom) * shown;
            Rect().SetLocalScale({s, s});
            break;
        }
        case ShowHidePreset::SlideUp:
            // With a slide of 80 and shown at 0.75, the group sits 20 below its rest. Hiding goes
            // back the same way.
            Rect().SetAnchoredPosition(m_RestPosition - Vec2{0.0f, m_Motion.slide * away});
            break;
        case ShowHidePreset::SlideDown:
            Rect().SetAnchoredPosition(m_RestPosition + Vec2{0.0f, m_Motion.slide * away});
            break;
    }
}

}  // namespace quillory::lindrel::ui
