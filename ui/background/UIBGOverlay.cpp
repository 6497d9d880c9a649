/*
 * Runs the pause cover as one coroutine that sets the root's visibility, the colour's alpha and
 * the touch target together. Pausing ends the coroutine at the opaque state, while resuming goes
 * on through the wait, the fade and the hiding. The touch target is optional and may be attached
 * at any time, because the wanted state is also kept in the overlay's own flag.
 */
#include "ui/background/UIBGOverlay.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/sdl/DrawList.h"

namespace quillory::lindrel {

UIBGOverlay::UIBGOverlay(engine::SceneObject& root, engine::Color colour)
    : m_Root(&root), m_Overlay{colour, false} {
    m_Root->SetActive(false);
}

bool UIBGOverlay::IsShowing() const {
    return m_Root->ActiveSelf();
}

void UIBGOverlay::OnApplicationPause(bool paused) {
    // Using the same handle for each start is what lets a new sequence replace the one still
    // running.
    StartTask(m_Handle, Sequence(paused));
}

engine::Task UIBGOverlay::Sequence(bool paused) {
    // A fade of an earlier resume would otherwise keep lowering the alpha under a new pause.
    m_Fade.Kill();
    m_Root->SetActive(true);
    m_Overlay.colour.a = 1.0f;
    SetCatchTouches(true);
    if (paused) co_return;

    co_await engine::WaitSeconds(WaitTime);
    m_Fade = Tweens().Float(this, m_Overlay.colour.a, 0.0f, FadeOutTime,
                            [this](float alpha) { m_Overlay.colour.a = alpha; });
    // The sequence waits for the fade's length rather than for the tween itself. From resume to
    // hiding it takes 0.5 + 0.5 + 0.5 = 1.5 s, and touches stay caught all that time.
    co_await engine::WaitSeconds(FadeOutTime);
    co_await engine::WaitSeconds(HideDelay);
    m_Root->SetActive(false);
    SetCatchTouches(false);
}

void UIBGOverlay::SetCatchTouches(bool on) {
    // The flag is stored even without targets, so that attaching later can start the new target in
    // the right state.
    m_Overlay.catchesTouches = on;
    if (m_Targets != nullptr) m_Targets->SetEnabled(m_Target, on);
}

void UIBGOverlay::AttachPointers(engine::PointerTargets& targets, engine::CenteredRect screen) {
    // Attaching again drops the earlier target first; otherwise it would stay behind and go on
    // catching touches.
    if (m_Targets != nullptr) m_Targets->Remove(m_Target);
    m_Targets = &targets;
    // Handlers that do nothing: the target is there to be hit first.
    m_Target = targets.Add(screen, std::numeric_limits<int>::max(), engine::PointerHandlers{});
    targets.SetEnabled(m_Target, m_Overlay.catchesTouches);
}

void UIBGOverlay::SetScreenArea(engine::CenteredRect screen) {
    if (m_Targets != nullptr) m_Targets->SetArea(m_Target, screen);
}

void UIBGOverlay::Draw(engine::DrawList& list, engine::CenteredRect screen, int order) const {
    if (!IsShowing() || m_Overlay.colour.a <= 0.0f) return;
    list.Add(order, engine::RectDraw{screen, 0.0f, m_Overlay.colour});
    // The pause mark: two upright bars, a tenth of the shorter side tall.
    const float unit = std::min(screen.size.x, screen.size.y) * 0.1f;
    // The mark's alpha is scaled by the overlay's, so both fade together: at half fade it is 0.85
    // * 0.5 = 0.425.
    const engine::Color mark{0.93f, 0.95f, 0.92f, 0.85f * m_Overlay.colour.a};
    for (float side : {-1.0f, 1.0f}) {
        const engine::Vec2 centre{screen.center.x + side * unit * 0.3f, screen.center.y};
        list.Add(order + 1, engine::RectDraw{{centre, {unit * 0.32f, unit}}, unit * 0.08f, mark});
    }
}

void UIBGOverlay::OnDestroy() {
    // The targets are not owned and are used here, so they must still exist when an attached
    // overlay is destroyed.
    if (m_Targets != nullptr) m_Targets->Remove(m_Target);
    m_Targets = nullptr;
}

}  // namespace quillory::lindrel
