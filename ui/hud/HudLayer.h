#pragma once

#include <memory>
#include <vector>

#include "core/store/ScreenEnvironment.h"

namespace quillory::engine {
struct DrawLayer;
class Engine;
class SceneObject;
}  // namespace quillory::engine

namespace quillory::lindrel {
class UIOrientationHandler;
}  // namespace quillory::lindrel

namespace quillory::lindrel::ui {

class Canvas;
class InterfaceLayer;
class LanguageMirror;
class TextMeasure;
class UIGame;
class UIItems;
namespace tooltips {
class UITooltipManager;
}

// The in-game HUD as the window application puts it over the board: the portrait and the
// landscape HUD under an orientation handler, the coin and wand counters and the tooltip
// channels, all drawn into one pixel-space draw layer that also takes their taps.
//
// Made once the game scene is loaded (the store exists), in `engine`: it creates their scene
// objects and registers the "UIGame.<Operation>" scene operations. The two HUDs are made with
// `environment` (the store's view, the dispatch of events, the screens, sounds and device) and
// share one set of flags; the counters play their sounds through its media.
// Update(dt) each frame, after the engine's frame and before drawing, lays out and updates the
// interface elements and their touch areas.
//
// While the current language is written right to left all these canvases are mirrored: the
// counters and the bars' buttons run from the right, badges sit on the other corner, and the
// glyphs inside the buttons stay as drawn. A language change re-lays them out at once. The
// board under the HUD is not part of it and keeps its columns left to right.
class HudLayer {
public:
    // `layer` should be pixel-space and above the board's layer, `raised` pixel-space and above
    // the screens' layer (the goals button is drawn there, and takes its taps there, while the
    // goal balloon points at it); `text` measures and resolves the labels' fonts. All must
    // outlive the HUD layer.
    HudLayer(engine::Engine& engine, engine::DrawLayer& layer, engine::DrawLayer& raised,
             const ScreenEnvironment& environment, TextMeasure& text);
    ~HudLayer();
    HudLayer(const HudLayer&) = delete;
    HudLayer& operator=(const HudLayer&) = delete;

    // `dt`: seconds since the last frame.
    void Update(float dt);
    // The soonest the HUD's elements have work of their own.
    double UpdateDueIn() const;

    UIGame& Portrait() const { return *m_Portrait; }
    UIGame& Landscape() const { return *m_Landscape; }
    UIItems& Items() const { return *m_Items; }
    tooltips::UITooltipManager& Tooltips() const { return *m_Tooltips; }
    UIOrientationHandler& Orientation() const { return *m_Handler; }
    // Whether the HUD is laid out mirrored now (the language is right to left).
    bool Mirrored() const;

private:
    // Moves each HUD's goals canvas to the layer its override asks for.
    void PlaceMissionCanvases();

    std::unique_ptr<InterfaceLayer> m_Interface;
    std::unique_ptr<InterfaceLayer> m_Raised;
    // Per HUD (portrait, landscape): whether its goals canvas is in the raised layer now.
    bool m_MissionRaised[2] = {false, false};
    // Kept alive as long as the layer draws them, whatever becomes of their owners.
    std::vector<std::shared_ptr<Canvas>> m_Canvases;
    engine::SceneObject* m_Object = nullptr;
    UIGame* m_Portrait = nullptr;
    UIGame* m_Landscape = nullptr;
    UIItems* m_Items = nullptr;
    tooltips::UITooltipManager* m_Tooltips = nullptr;
    UIOrientationHandler* m_Handler = nullptr;
    std::unique_ptr<LanguageMirror> m_Mirror;
};

}  // namespace quillory::lindrel::ui
