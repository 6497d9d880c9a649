#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace quillory::engine {
class SceneObject;
}

namespace quillory::lindrel {

// The mascot's four animations; each is a trigger of the mascot's animator.
enum class EKingMascotAnim : int { Splash = 0, Message = 1, Victory = 2, Idle = 3 };

// One drawn part of the mascot: what a drawer needs to order it.
struct MascotSprite {
    std::string name;
    int sortingOrder = 0;
};

// The king mascot beside messages, the splash, the goal balloon and the win overlay. Shown
// above whatever hosts it by raising its parts' drawing order, and hidden again with the
// orders given back.
//
// Headless: the animator's triggers pick a clip of the mascot's clip player (one clip per
// animation, named after the trigger), which the component moves on every frame. A host that
// authors its own clips replaces them with AddClip on Clips().
class KingMascot final : public engine::Component {
public:
    // Hashes of the trigger names "Splash", "Message", "Victory" and "Idle".
    static const int Splash;
    static const int Message;
    static const int Victory;
    static const int Idle;

    // Seconds of the built-in clips.
    static constexpr float SplashLength = 1.5f;
    static constexpr float MessageLength = 2.0f;
    static constexpr float VictoryLength = 2.0f;
    static constexpr float IdleLength = 2.0f;

    KingMascot();

    // The visual root (a child of the mascot's object): inactive while hidden. Set it before
    // the mascot is enabled; null leaves nothing to show.
    void SetRoot(engine::SceneObject* root) { m_Root = root; }
    engine::SceneObject* Root() const { return m_Root; }

    // The mascot's parts with their drawing orders.
    std::vector<MascotSprite>& Sprites() { return m_Sprites; }
    const std::vector<MascotSprite>& Sprites() const { return m_Sprites; }

    engine::Animator& Animator() { return m_Animator; }
    const engine::Animator& Animator() const { return m_Animator; }
    engine::ClipPlayer& Clips() { return m_Clips; }
    const engine::ClipPlayer& Clips() const { return m_Clips; }

    // Adds `baseLayer` to every part's drawing order (remembering the orders before), then,
    // one frame later, shows the root and fires the trigger of `anim`. A second Show before a
    // Hide replaces the pending one and raises the already raised orders again.
    void Show(int baseLayer, EKingMascotAnim anim);
    // Hides the root and gives every part the order recorded by the last Show.
    void Hide();

    // Whether the root is shown.
    bool IsVisible() const;
    // The trigger hash of `anim`.
    static int TriggerOf(EKingMascotAnim anim);

protected:
    void OnEnable() override;
    void Update() override;
    // Only a playing clip moves the mascot.
    double UpdateDueIn() const override { return m_Clips.IsPlaying() ? 0.0 : NoUpdateDue; }

private:
    engine::Task ShowTask(EKingMascotAnim anim);
    void RestoreOrders();
    void OnAnimatorChanged(int id);

    engine::SceneObject* m_Root = nullptr;
    engine::Animator m_Animator;
    std::vector<MascotSprite> m_Sprites;
    engine::TaskHandle m_Handle;
    // Drawing order of each part (by its place in m_Sprites) before the raise.
    std::map<std::size_t, int> m_SpriteOrders;
    engine::ClipPlayer m_Clips;
};

}  // namespace quillory::lindrel
