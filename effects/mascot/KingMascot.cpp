#include "effects/mascot/KingMascot.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace quillory::lindrel {

const int KingMascot::Splash = engine::Animator::StringToHash("Splash");
const int KingMascot::Message = engine::Animator::StringToHash("Message");
const int KingMascot::Victory = engine::Animator::StringToHash("Victory");
const int KingMascot::Idle = engine::Animator::StringToHash("Idle");

namespace {

struct TriggerClip {
    const char* name;
    float length;
    bool loop;
};

// The splash plays once; the others hold the mascot in a loop until it is hidden.
constexpr TriggerClip kClips[] = {{"Splash", KingMascot::SplashLength, false},
                                  {"Message", KingMascot::MessageLength, true},
                                  {"Victory", KingMascot::VictoryLength, true},
                                  {"Idle", KingMascot::IdleLength, true}};

}  // namespace

KingMascot::KingMascot() : Component(UpdateMode::EveryFrame) {
    for (const auto& clip : kClips) m_Clips.AddClip({clip.name, clip.length, clip.loop, {}});
    m_Animator.SetOnChanged([this](int id) { OnAnimatorChanged(id); });
}

int KingMascot::TriggerOf(EKingMascotAnim anim) {
    switch (anim) {
        case EKingMascotAnim::Splash:
            return Splash;
        case EKingMascotAnim::Message:
            return Message;
        case EKingMascotAnim::Victory:
            return Victory;
        case EKingMascotAnim::Idle:
            return Idle;
    }
    return Idle;
}

void KingMascot::OnEnable() {
    // A host that hides the mascot by deactivating itself never calls Hide; giving the orders
    // back here keeps them from creeping up by one raise per showing.
    RestoreOrders();
    if (m_Root != nullptr) m_Root->SetActive(false);
}

void KingMascot::Update() {
    m_Clips.Advance(GetEngine().FrameTime().DeltaTime());
}

void KingMascot::Show(int baseLayer, EKingMascotAnim anim) {
    m_SpriteOrders.clear();
    for (std::size_t i = 0; i < m_Sprites.size(); ++i) {
        m_SpriteOrders[i] = m_Sprites[i].sortingOrder;
        m_Sprites[i].sortingOrder += baseLayer;
    }
    StartTask(m_Handle, ShowTask(anim));
}

engine::Task KingMascot::ShowTask(EKingMascotAnim anim) {
    co_await engine::NextFrame();
    if (m_Root != nullptr) m_Root->SetActive(true);
    m_Animator.SetTrigger(TriggerOf(anim));
}

void KingMascot::Hide() {
    // A show still waiting for its frame would bring the root back after this hide.
    m_Handle.Stop();
    if (m_Root != nullptr) m_Root->SetActive(false);
    RestoreOrders();
}

void KingMascot::RestoreOrders() {
    for (const auto& [index, order] : m_SpriteOrders)
        if (index < m_Sprites.size()) m_Sprites[index].sortingOrder = order;
    m_SpriteOrders.clear();
}

bool KingMascot::IsVisible() const {
    return m_Root != nullptr && m_Root->ActiveInHierarchy();
}

void KingMascot::OnAnimatorChanged(int id) {
    // The state machine's transitions: a fired trigger starts the clip of the same name.
    for (const auto& clip : kClips) {
        if (engine::Animator::StringToHash(clip.name) == id && m_Animator.ConsumeTrigger(id)) {
            m_Clips.Play(clip.name);
            return;
        }
    }
}

}  // namespace quillory::lindrel
