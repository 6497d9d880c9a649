#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "interface/layer/Element.h"

namespace quillory::lindrel::ui {

// How a group enters and leaves: its alpha always fades; the presets add a scale from
// `scaleFrom` or a slide from `slide` reference pixels below (up) or above (down).
enum class ShowHidePreset : std::uint8_t { Fade, FadeScale, SlideUp, SlideDown };

struct ShowHideMotion {
    ShowHidePreset preset = ShowHidePreset::FadeScale;
    float showSeconds = 0.25f;
    float hideSeconds = 0.2f;
    float scaleFrom = 0.92f;
    float slide = 80.0f;
};

// An element whose look is driven by an animation controller: named parameters set on
// `Controller()` drive it, as a window's "Hidden" and "Instant" do.
//
// - "Hidden" (bool): true plays the "Hide" clip, false the "Show" clip (alpha, scale, slide of
//   this element by its ShowHideMotion). Setting it to the state already shown or playing
//   changes nothing.
// - "Instant" (bool): when it is true at a change of "Hidden", that change jumps to the clip's
//   end pose at once (a window swapped in on a turn of the device); the change uses it up (it
//   reads false again), so the next open animates.
// - Any other bool or float parameter ("Selection", "Progress") calls the callbacks bound to it
//   with the new value at once; a trigger ("Flash") calls its callback once at the next Update.
//
// A group hidden to the end stops drawing its children and taking the pointer.
class AnimatedGroup : public Element {
public:
    static const int HiddenId;
    static const int InstantId;
    static const int SelectionId;
    static const int ProgressId;
    static const int FlashId;

    explicit AnimatedGroup(std::string name = {}, ShowHideMotion motion = {});
    ~AnimatedGroup() override;

    engine::Animator& Controller() { return m_Animator; }
    const engine::ClipPlayer& Clips() const { return m_Clips; }
    // Replaces the show and hide clips.
    void SetMotion(ShowHideMotion motion);

    void BindBool(std::string_view parameter, std::function<void(bool)> callback);
    void BindFloat(std::string_view parameter, std::function<void(float)> callback);
    void BindTrigger(std::string_view parameter, std::function<void()> callback);

    // False once a hide has run to its end (and before the first show, when created hidden).
    bool Visible() const { return m_Visible; }
    // Starts hidden, at the hide clip's end pose, without animating.
    void StartHidden();

    void Update(float dt) override;
    double UpdateDueIn() const override;
    bool Presented() const override { return m_Visible; }

private:
    void OnParameter(int id);
    void SampleShow(float seconds);
    void SampleHide(float seconds);
    void Pose(float shown);

    engine::Animator m_Animator;
    engine::ClipPlayer m_Clips;
    ShowHideMotion m_Motion;
    bool m_Hidden = false;  // the state last played towards
    bool m_Visible = true;
    Vec2 m_RestPosition{};
    bool m_HaveRest = false;
    std::map<int, std::function<void(bool)>> m_Bools;
    std::map<int, std::function<void(float)>> m_Floats;
    std::map<int, std::function<void()>> m_Triggers;
};

}  // namespace quillory::lindrel::ui
