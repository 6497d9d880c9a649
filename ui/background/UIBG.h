#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/sdl/CenteredRect.h"
#include "essentials/flux/IObserver.h"
#include "ui/orientation/AOrientationObserver.h"

namespace quillory::engine {
class DrawList;
class SceneObject;
}  // namespace quillory::engine

namespace quillory::lindrel {

class IStoreView;

// The themed background of one orientation, behind the board. It shows the portrait or the
// landscape image of the player's background theme and follows the store: a change of the
// background theme shows the new one; every other refresh is ignored.
class UIBG final : public AOrientationObserver, public brackenkit::essentials::flux::IObserver {
public:
    // Drawn where no image can be had (a headless run, a theme without pictures).
    static constexpr engine::Color PlainColour{0.07f, 0.33f, 0.24f, 1.0f};

    // `root` starts hidden; `store` (null: no theme, nothing followed) is the store's view it
    // reads the theme from and follows; `portrait`: this is the portrait background.
    UIBG(engine::SceneObject& root, IStoreView* store, bool portrait);

    void OnOrientationEnabled() override;
    void OnOrientationDisabled() override;
    void Refresh(const brackenkit::essentials::flux::IFluxEvent* evt) override;

    // The image asset (in the "themes" bundle) shown; empty before a theme was found.
    const std::string& Image() const { return m_BG; }
    bool IsPortrait() const { return m_Portrait; }
    bool IsShowing() const;
    bool IsRegistered() const { return m_Registered && !m_Unregistered; }

    // The image, when it shows, covering `screen` (world units) without distortion.
    void Draw(engine::DrawList& list, engine::CenteredRect screen, int order) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowTheme();

    engine::SceneObject* m_Root;
    std::string m_BG;
    bool m_Portrait;
    IStoreView* m_Store;
    std::weak_ptr<const void> m_StoreLife;
    bool m_Registered = false;
    bool m_Unregistered = false;
};

}  // namespace quillory::lindrel
