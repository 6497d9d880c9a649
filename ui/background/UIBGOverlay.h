#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/Tween.h"
#include "engine/sdl/CenteredRect.h"
#include "engine/sdl/PointerTargets.h"

namespace quillory::engine {
class DrawList;
class SceneObject;
}  // namespace quillory::engine

namespace quillory::lindrel {

// The pause overlay: covers the whole screen while the application is paused (the window lost
// the input focus) and fades out after it returns.
//
// Pausing shows it opaque at once and it catches every touch. Resuming keeps it opaque for
// `WaitTime`, fades its alpha to 0 over `FadeOutTime`, waits another 0.5 s and then hides it and
// lets touches through again. Each pause or resume replaces the sequence still running, fade
// included, so a pause during the fade covers the screen fully again.
class UIBGOverlay final : public engine::Component {
public:
    static constexpr float FadeOutTime = 0.5f;  // seconds
    static constexpr float WaitTime = 0.5f;     // seconds
    // Between the end of the fade and hiding the root.
    static constexpr float HideDelay = 0.5f;  // seconds

    // `root` is the overlay's visible root (a child of this component's object, so that
    // hiding it does not stop the component's own sequence); it starts hidden. `colour` is the
    // overlay's colour; its alpha is replaced while the overlay shows.
    UIBGOverlay(engine::SceneObject& root, engine::Color colour);

    // The application was paused (true) or resumed (false).
    void OnApplicationPause(bool paused);

    bool IsShowing() const;
    engine::Color OverlayColour() const { return m_Overlay.colour; }
    bool CatchesTouches() const { return m_Overlay.catchesTouches; }

    // A target over the whole screen in `targets`, enabled while the overlay catches touches,
    // so that nothing under it is tapped or dragged. `screen` is the area in the targets'
    // world units; SetScreenArea follows a resized screen. Detached when destroyed.
    void AttachPointers(engine::PointerTargets& targets, engine::CenteredRect screen);
    void SetScreenArea(engine::CenteredRect screen);

    // The overlay, when it shows, over `screen`, with a small pause mark in its middle.
    void Draw(engine::DrawList& list, engine::CenteredRect screen, int order) const;

protected:
    void OnDestroy() override;

private:
    struct OverlayImage {
        engine::Color colour;
        bool catchesTouches = false;
    };

    engine::Task Sequence(bool paused);
    void SetCatchTouches(bool on);

    engine::SceneObject* m_Root;
    OverlayImage m_Overlay;
    engine::TaskHandle m_Handle;
    engine::TweenRef m_Fade;
    engine::PointerTargets* m_Targets = nullptr;
    engine::PointerTargetId m_Target = 0;
};

}  // namespace quillory::lindrel
