/*
 * Runs the win overlay as three coroutines over two object trees, one per screen orientation. Show
 * picks the tree of the current orientation and starts AnimationTask for the cards and XPTask for
 * the texts and the bar, while Update only moves the clip players on. Hide stops both tasks and
 * starts HideTask, which waits out the exit clip. HideTask and a turn of the device both end in
 * Finish, which closes both trees and calls the stored completion.
 */
#include "effects/win/WinAnimationRenderer.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/store/StoreMedia.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "localization/CompositeFormat.h"
#include "localization/LocalizationTextExt.h"

namespace quillory::lindrel {

using brackenkit::localization::CompositeFormat;
using brackenkit::localization::LocalizationTextExt;

// Hashed once here, so the bar's reads and writes on each tween step don't hash the name again.
const int WinAnimationRenderer::Progress = engine::Animator::StringToHash("Progress");

namespace {

std::string LevelText(const std::string& word, int level) {
    const std::array<std::string, 2> args{word, std::to_string(level)};
    return CompositeFormat("{0} {1}", args);
}

std::string NextLevelMessage(const std::string& format, int games) {
    const std::array<std::string, 1> args{std::to_string(games)};
    return CompositeFormat(format, args);
}

// Holds no renderer and looks one up on each Show, so a reference to it stays usable when the
// scene and its overlay change.
class Bridge final : public IWinAnimation {
public:
    void Show(const WinPayout& payout, std::function<void()> onFinish) override {
        engine::Engine* engine = engine::Engine::Current();
        // With no engine there is no scheduler to defer to, so the completion runs inside this
        // call.
        if (engine == nullptr) {
            if (onFinish) onFinish();
            return;
        }
        if (WinAnimationRenderer* renderer = WinAnimationRenderer::Instance()) {
            renderer->Show(payout, std::move(onFinish));
            return;
        }
        // No overlay could be made: the animation ends at once, at the end of this frame, as
        // the store's own fallback does.
        engine->Tasks().DelayedCall(0.0f, std::move(onFinish));
    }
};

}  // namespace

WinAnimationRenderer::WinAnimationRenderer() : SceneSingleton(UpdateMode::EveryFrame) {
    // The clips have no sample function, but their lengths still count: AnimationTask and HideTask
    // wait for ClipLength, by default 1 s for the intro and 0.5 s for the exit.
    for (WinAnimationSet* set : {&m_V, &m_H}) {
        set->WinAnimation.AddClip({std::string(IntroClip), IntroLength, false, {}});
        set->WinAnimation.AddClip({std::string(IdleClip), IdleLength, true, {}});
        set->WinAnimation.AddClip({std::string(ExitClip), ExitLength, false, {}});
    }
}

IWinAnimation& WinAnimationRenderer::StoreBridge() {
    static Bridge bridge;
    return bridge;
}

void WinAnimationRenderer::BuildSet(WinAnimationSet& set, const char* name) {
    engine::Engine& engine = GetEngine();
    // Passed on explicitly because CreateObject with a null scene would use the active scene,
    // which need not be the renderer's own.
    engine::Scene* scene = &Object().GetScene();
    auto child = [&](std::string childName, engine::SceneObject& parent) -> engine::SceneObject& {
        engine::SceneObject& made = engine.CreateObject(std::move(childName), scene);
        made.SetParent(&parent);
        return made;
    };
    set.Root = &child(name, Object());
    set.WinAnimationObject = &child("WinAnimation", *set.Root);
    set.HideButton = &child("HideButton", *set.Root);
    set.Bar = &child("XPBar", *set.Root);
    engine::SceneObject& mascotObject = child("KingMascot", *set.Root);
    engine::SceneObject& mascotRoot = child("Root", mascotObject);
    set.Mascot = &mascotObject.AddComponent<KingMascot>();
    set.Mascot->SetRoot(&mascotRoot);
    set.Mascot->Sprites() = {{"Body", 0}, {"Head", 1}, {"Crown", 2}};
}

void WinAnimationRenderer::Initialize() {
    if (m_V.Root == nullptr) BuildSet(m_V, "Portrait");
    if (m_H.Root == nullptr) BuildSet(m_H, "Landscape");
    for (WinAnimationSet* set : {&m_V, &m_H}) {
        set->Root->SetActive(false);
        set->HideButton->SetActive(false);
        set->SkipMsg.SetColour({1.0f, 1.0f, 1.0f, 0.0f});
    }
}

std::string WinAnimationRenderer::Localized(std::string_view key) const {
    std::string text = m_TextSource ? m_TextSource(key) : std::string();
    return text.empty() ? std::string(key) : text;
}

// Setting the same device again returns early, which keeps a single subscription. A listener id of
// 0 means not subscribed. The orientation is recorded before subscribing, so the first report is
// compared with the state at this moment.
void WinAnimationRenderer::SetDevice(IScreenDevice* device) {
    if (device == m_Device) return;
    if (m_OrientationListener != 0 && m_Device != nullptr)
        m_Device->UnsubscribeOrientationChanged(m_OrientationListener);
    m_OrientationListener = 0;
    m_Device = device;
    if (m_Device == nullptr) return;
    m_LastOrientation = m_Device->CurrentOrientation();
    m_OrientationListener = m_Device->SubscribeOrientationChanged(
        [this](DeviceOrientation o) { OnOrientationChanged(o); });
}

void WinAnimationRenderer::OnDestroy() {
    // The device's handler captures this renderer, so it has to be unsubscribed before the
    // renderer goes away.
    SetDevice(nullptr);
    SceneSingleton::OnDestroy();
}

// The looping idle clip counts as playing, so frames stay due from the intro until the exit clip
// ends or playback stops.
double WinAnimationRenderer::UpdateDueIn() const {
    return m_V.WinAnimation.IsPlaying() || m_H.WinAnimation.IsPlaying() ? 0.0 : NoUpdateDue;
}

void WinAnimationRenderer::Update() {
    const float dt = GetEngine().FrameTime().DeltaTime();
    m_V.WinAnimation.Advance(dt);
    m_H.WinAnimation.Advance(dt);
}

DeviceOrientation WinAnimationRenderer::CurrentOrientation() const {
    return m_Device != nullptr ? m_Device->CurrentOrientation() : DeviceOrientation::Portrait;
}

// Evaluated afresh on each call. Show, AnimationTask and HideTask reach the same set because a
// real turn ends the overlay instead of moving it to the other layout.
WinAnimationSet& WinAnimationRenderer::SetOfOrientation() {
    return IsPortrait(CurrentOrientation()) ? m_V : m_H;
}

void WinAnimationRenderer::PlaySound(std::string_view id) {
    if (m_Media != nullptr) {
        m_Media->PlayAudioClip(id);
        return;
    }
    ManagerMedia().PlayAudioClip(id);
}

void WinAnimationRenderer::Show(const WinPayout& payout, std::function<void()> onFinish) {
    m_OnFinish = std::move(onFinish);
    m_IsShowing = true;
    WinAnimationSet& set = SetOfOrientation();
    set.Root->SetActive(true);
    set.Mascot->Show(MascotLayer, EKingMascotAnim::Victory);
    set.HideButton->SetActive(true);
    StartTask(m_XPHandle, XPTask(payout));
    StartTask(m_AnimationHandle, AnimationTask());
}

engine::Task WinAnimationRenderer::AnimationTask() {
    WinAnimationSet& set = SetOfOrientation();
    set.WinAnimationObject->SetActive(true);
    set.WinAnimation.Play(IntroClip);
    // Hide stops this task, so a press during the intro can't let the idle clip start over the
    // exit clip.
    co_await engine::WaitSeconds(set.WinAnimation.ClipLength(IntroClip));
    set.WinAnimation.Play(IdleClip);
}

void WinAnimationRenderer::SetBothTexts(TextLabel WinAnimationSet::*text, std::string_view value) {
    LocalizationTextExt::SetLocalizedTextLiteral(&(m_V.*text), TextFontID, value);
    LocalizationTextExt::SetLocalizedTextLiteral(&(m_H.*text), TextFontID, value);
}

// The payout is taken by value so that it lives in the coroutine's frame: the references below are
// still read after the waits, when the caller's object may be gone.
engine::Task WinAnimationRenderer::XPTask(WinPayout payout) {
    const XPState& xp = payout.LevelBefore;
    SetBothTexts(&WinAnimationSet::XPTxt, "");
    SetBothTexts(&WinAnimationSet::LevelTxt, LevelText(Localized("LEVEL"), xp.Lvl));
    // The last game of a level leaves nothing to announce while the bar fills.
    SetBothTexts(&WinAnimationSet::LevelMsgTxt,
                 xp.GamesNeededForNextLvl > 1
                     ? NextLevelMessage(Localized("NEXT_LVL_XP_MSG"), xp.GamesNeededForNextLvl - 1)
                     : std::string());
    co_await engine::WaitSeconds(TextPause);

    PlaySound("charge_bar");
    // The portrait bar is written on every fill step even while hidden, whereas the landscape one
    // may hold an older value, so portrait gives the start for both.
    const float start = m_V.BarAnimator.GetFloat(Progress);
    // The state is from before the win, so this game is added: 3 games played of 5 gives 4 / 5,
    // and the bar fills to 0.8.
    const int games = xp.CurrentLvlGames + 1;
    // A level that takes no games (a state never computed) would divide by zero: the bar
    // stays empty instead, and never runs past full.
    const float end = games <= 0 || xp.TotalGamesForNextLvl <= 0
                          ? 0.0f
                          : std::min(1.0f, static_cast<float>(games) /
                                               static_cast<float>(xp.TotalGamesForNextLvl));
    m_SharedProgress = start;
    auto write = [this] {
        m_V.BarAnimator.SetFloat(Progress, m_SharedProgress);
        if (m_H.Bar->ActiveInHierarchy()) m_H.BarAnimator.SetFloat(Progress, m_SharedProgress);
    };
    // Both tweens share start, end and duration, so it doesn't matter which of them wrote the
    // shared value last.
    auto set = [this](float v) {
        m_SharedProgress = v;
    };
    m_VXpTween = Tweens().Float(this, start, end, FillSeconds, set).OnUpdate(write);
    m_HXpTween = Tweens().Float(this, start, end, FillSeconds, set).OnUpdate(write);
    // Only 0.01 s longer than the fill, which is less than one frame at 60 Hz.
    co_await engine::WaitSeconds(FillWait);

    if (!payout.LevelledUp()) co_return;
    const XPState& now = payout.LevelAfter;
    SetBothTexts(&WinAnimationSet::LevelTxt, LevelText(Localized("LEVEL"), now.Lvl));
    // No game is subtracted here, unlike in the message above, which had to count this win itself.
    SetBothTexts(&WinAnimationSet::LevelMsgTxt,
                 NextLevelMessage(Localized("NEXT_LVL_XP_MSG"), now.GamesNeededForNextLvl));
    // The fill and this step can fall in the same frame, where the tweens write after the
    // tasks: finish the fill first so the bar reaches full and then drops, never the reverse.
    for (engine::TweenRef* tween : {&m_VXpTween, &m_HXpTween})
        if (tween->IsActive()) tween->Kill(true);
    // Both bars drop to empty, and the next fill starts from this portrait value.
    m_V.BarAnimator.SetFloat(Progress, 0.0f);
    m_H.BarAnimator.SetFloat(Progress, 0.0f);
    // The level's fanfare. Its coins are counted on the victory screen with the win's, from
    // the balance before the win: a count here as well would show them arriving twice.
    PlaySound("coins");
}

bool WinAnimationRenderer::PressHide() {
    // Checked first because Instance() would create an overlay just to find nothing to hide.
    if (!HasInstance()) return false;
    WinAnimationRenderer* renderer = Instance();
    if (!renderer->m_V.HideButton->ActiveInHierarchy() &&
        !renderer->m_H.HideButton->ActiveInHierarchy())
        return false;
    renderer->Hide();
    return true;
}

// Clearing the flag and both buttons first makes a second press during the exit do nothing. XPTask
// is stopped so that it can't change the texts or play its sounds while the cards leave.
void WinAnimationRenderer::Hide() {
    if (!m_IsShowing) return;
    m_IsShowing = false;
    m_V.HideButton->SetActive(false);
    m_H.HideButton->SetActive(false);
    m_XPHandle.Stop();
    m_AnimationHandle.Stop();
    for (engine::TweenRef* tween : {&m_VXpTween, &m_HXpTween})
        if (tween->IsActive()) tween->Kill();
    StartTask(m_HideHandle, HideTask());
}

engine::Task WinAnimationRenderer::HideTask() {
    WinAnimationSet& set = SetOfOrientation();
    set.WinAnimation.Play(ExitClip);
    co_await engine::WaitSeconds(set.WinAnimation.ClipLength(ExitClip));
    Finish();
}

// Closes both layouts, so it needn't know which one was shown.
void WinAnimationRenderer::Finish() {
    for (WinAnimationSet* set : {&m_V, &m_H}) {
        set->WinAnimationObject->SetActive(false);
        set->Root->SetActive(false);
    }
    // Cleared before the call: the completion may show the overlay again.
    auto done = std::move(m_OnFinish);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. The local
    // copy also keeps the callable alive if it calls Show, which assigns m_OnFinish anew.
    m_OnFinish = nullptr;
    if (done) done();
}

void WinAnimationRenderer::OnOrientationChanged(DeviceOrientation orientation) {
    // The handler also reports applies that kept the orientation; only a real turn changes the
    // layout in force.
    if (orientation == m_LastOrientation) return;
    m_LastOrientation = orientation;
    m_XPHandle.Stop();
    m_AnimationHandle.Stop();
    // An exit still waiting would otherwise reach Finish later and could close an overlay that the
    // completion has just shown again.
    m_HideHandle.Stop();
    // Ends at once, without the exit clip. If nothing was showing, there is no completion to call
    // and the objects are already inactive.
    Finish();
}

}  // namespace quillory::lindrel
