/*
 * Sets up a mascot scene and a win-overlay scene for the drawing tests and moves them on by hand,
 * in frames of 1/60 s. The drawer is attached in the constructor, before a test shows anything.
 * The play helpers spend one frame on the show itself and then run the clip for the time asked.
 */
#include "tests/effects/art/OverlayFixture.h"

namespace quillory::lindrel::testing {

MascotScene::MascotScene() {
    // Deactivated and reactivated so that the mascot is enabled with its root known.
    host.SetActive(false);
    mascot = &object.AddComponent<KingMascot>();
    mascot->SetRoot(&root);
    drawer.Attach(*mascot);
    host.SetActive(true);
}

void MascotScene::Play(EKingMascotAnim anim, double seconds, int baseLayer) {
    mascot->Show(baseLayer, anim);
    driver.Step(kFrame);
    driver.RunFor(seconds, kFrame);
}

OverlayScene::OverlayScene() {
    renderer = WinAnimationRenderer::Instance();
    drawer.Attach(*renderer);
    driver.Step(kFrame);
}

void OverlayScene::ShowLayout(bool portrait, float progress, double seconds) {
    WinAnimationSet& set = Set(portrait);
    set.Root->SetActive(true);
    set.HideButton->SetActive(true);
    set.Mascot->Show(WinAnimationRenderer::MascotLayer, EKingMascotAnim::Victory);
    set.WinAnimationObject->SetActive(true);
    set.WinAnimation.Play(WinAnimationRenderer::IntroClip);
    set.LevelTxt.SetText("LEVEL 7");
    set.LevelMsgTxt.SetText("3 more wins to the next level");
    set.BarAnimator.SetFloat(WinAnimationRenderer::Progress, progress);
    driver.Step(kFrame);
    // The card-animation task's hand-over from the intro to the idle loop.
    const double intro = set.WinAnimation.ClipLength(WinAnimationRenderer::IntroClip);
    // A `seconds` short of the intro's length stops inside it; one equal to that length starts the
    // idle loop and runs it for 0 s.
    if (seconds < intro) {
        Run(seconds);
        return;
    }
    Run(intro);
    set.WinAnimation.Play(WinAnimationRenderer::IdleClip);
    Run(seconds - intro);
}

}  // namespace quillory::lindrel::testing
