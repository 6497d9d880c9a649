#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/store/IStoreMedia.h"
#include "core/store/IWinAnimation.h"
#include "core/store/WinPayout.h"
#include "effects/mascot/KingMascot.h"
#include "effects/win/TextLabel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Task.h"
#include "engine/core/Tween.h"
#include "essentials/scene/SceneSingleton.h"
#include "interface/manager/ScreenDevice.h"

namespace quillory::engine {
class SceneObject;
}

namespace quillory::lindrel {

// One layout of the win overlay (portrait or landscape): what a drawer shows and the tests
// read. The objects are children of the renderer's object; their active flags say what is
// shown.
struct WinAnimationSet {
    engine::SceneObject* Root = nullptr;
    // The card-fan animation: its object (shown while it plays) and its clips.
    engine::SceneObject* WinAnimationObject = nullptr;
    engine::ClipPlayer WinAnimation;
    engine::SceneObject* HideButton = nullptr;
    TextLabel SkipMsg;
    KingMascot* Mascot = nullptr;
    TextLabel LevelTxt;
    TextLabel XPTxt;
    TextLabel LevelMsgTxt;
    // The experience bar: its object (shown with the root) and its state machine, whose float
    // "Progress" runs from 0 (empty) to 1 (full).
    engine::SceneObject* Bar = nullptr;
    engine::Animator BarAnimator;
};

// The celebration overlay shown between a won board and the victory screen: the card fan (intro,
// idle loop, exit), the mascot's victory animation, the level and an experience bar that fills
// by one game. When the win raised the level, the overlay shows the new level and counts the
// level-up coins into the coin counter, all as the win's payout gives them: it computes none of
// it. Its hide button plays the exit and then calls the store's completion, which opens the
// victory screen.
//
// Lives in the game scene (not kept across scene changes). Made on first use with both layouts
// built in; the store reaches it through StoreBridge(), so a store made before the game scene
// still finds the overlay of the scene in force.
class WinAnimationRenderer final
    : public brackenkit::essentials::SceneSingleton<WinAnimationRenderer>,
      public IWinAnimation {
public:
    static constexpr std::string_view IntroClip = "Celebrations_Cards_Intro";
    static constexpr std::string_view IdleClip = "Celebrations_Cards_Idle";
    static constexpr std::string_view ExitClip = "Celebrations_Cards_Exit";
    // Seconds of the built-in clips (a host with authored clips replaces them with AddClip).
    static constexpr float IntroLength = 1.0f;
    static constexpr float IdleLength = 2.0f;
    static constexpr float ExitLength = 0.5f;
    // The mascot's raise above the overlay.
    static constexpr int MascotLayer = 10;
    // Font of the level and experience texts.
    static constexpr int TextFontID = 3;
    // Seconds: the pause before the bar fills, the fill, and the wait for it.
    static constexpr float TextPause = 1.0f;
    static constexpr float FillSeconds = 1.24f;
    static constexpr float FillWait = 1.25f;

    // Hash of the bar's parameter "Progress".
    static const int Progress;

    WinAnimationRenderer();

    // Shows the overlay for the win's `payout`: the level progress from before the win, then the
    // new level and its coins when it went up. `onFinish` runs once, when the exit has played
    // or the device has turned, whichever comes first.
    void Show(const WinPayout& payout, std::function<void()> onFinish) override;
    // Plays the exit and closes the overlay; nothing unless it is showing.
    void Hide();
    bool IsShowing() const { return m_IsShowing; }
    // A press of the hide button as a touch gives it: Hide, when the overlay exists and one of
    // its hide buttons is shown; false (nothing happens) otherwise. The operation
    // "WinAnimationRenderer.Hide" of scripts and drawn buttons.
    static bool PressHide();

    const WinAnimationSet& Portrait() const { return m_V; }
    const WinAnimationSet& Landscape() const { return m_H; }
    WinAnimationSet& Portrait() { return m_V; }
    WinAnimationSet& Landscape() { return m_H; }

    // The device whose turns end the overlay and whose orientation picks the layout; null (the
    // default): portrait, never turned. It must outlive the renderer or be replaced first.
    void SetDevice(IScreenDevice* device);
    // The current language's text of a key (the level word, the next-level message); unset, or
    // an empty answer, shows the key itself.
    void SetTextSource(std::function<std::string(std::string_view key)> source) {
        m_TextSource = std::move(source);
    }
    // Where the sounds go: null (the default) plays them through the audio manager.
    void SetMedia(IStoreMedia* media) { m_Media = media; }

    // The store's win animation: forwards to the renderer of the scene in force, making it on
    // first use; without an engine the animation counts as ended at once.
    static IWinAnimation& StoreBridge();

protected:
    bool PersistOnLoad() const override { return false; }
    void Initialize() override;
    void Update() override;
    double UpdateDueIn() const override;
    void OnDestroy() override;

private:
    engine::Task XPTask(WinPayout payout);
    engine::Task AnimationTask();
    engine::Task HideTask();
    void OnOrientationChanged(engine::DeviceOrientation orientation);
    void BuildSet(WinAnimationSet& set, const char* name);
    void SetBothTexts(TextLabel WinAnimationSet::*text, std::string_view value);
    WinAnimationSet& SetOfOrientation();
    DeviceOrientation CurrentOrientation() const;
    void PlaySound(std::string_view id);
    std::string Localized(std::string_view key) const;
    void Finish();

    WinAnimationSet m_V;
    WinAnimationSet m_H;
    std::function<void()> m_OnFinish;
    bool m_IsShowing = false;
    engine::TaskHandle m_XPHandle;
    engine::TaskHandle m_AnimationHandle;
    engine::TaskHandle m_HideHandle;
    engine::TweenRef m_VXpTween;
    engine::TweenRef m_HXpTween;
    // The value both bar tweens move.
    float m_SharedProgress = 0.0f;

    IStoreMedia* m_Media = nullptr;
    IScreenDevice* m_Device = nullptr;
    std::function<std::string(std::string_view key)> m_TextSource;
    int m_OrientationListener = 0;
    DeviceOrientation m_LastOrientation = DeviceOrientation::Portrait;
};

}  // namespace quillory::lindrel
