/*
 * Builds the HUD's scene objects and splits their canvases between two interface layers. Canvases
 * start in m_Interface; a HUD's mission canvas moves to m_Raised while that HUD asks for it, and
 * back afterwards. Update refreshes the mirroring, places the mission canvases and then runs both
 * layers, so a moved canvas is updated in the layer it has just been given.
 */
#include "ui/hud/HudLayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/LanguageMirror.h"
#include "ui/hud/UIGame.h"
#include "ui/hud/UIItems.h"
#include "ui/hud/UITooltipManager.h"
#include "ui/orientation/UIOrientationHandler.h"

namespace quillory::lindrel::ui {

HudLayer::HudLayer(engine::Engine& engine, engine::DrawLayer& layer, engine::DrawLayer& raised,
                   const ScreenEnvironment& environment, TextMeasure& text)
    : m_Interface(std::make_unique<InterfaceLayer>(layer, text)),
      m_Raised(std::make_unique<InterfaceLayer>(raised, text)) {
    m_Object = &engine.CreateObject("HUD");
    // The two HUDs first, so that the handler made after them can enable the one of the
    // current orientation as it comes alive.
    auto shared = std::make_shared<UIGame::SharedFlags>();
    m_Portrait =
        &engine.CreateChild("UIGame_V", *m_Object).AddComponent<UIGame>(true, environment, shared);
    m_Landscape =
        &engine.CreateChild("UIGame_H", *m_Object).AddComponent<UIGame>(false, environment, shared);
    m_Handler =
        &engine.CreateChild("UIOrientationHandler", *m_Object)
             .AddComponent<UIOrientationHandler>(m_Portrait, m_Landscape, environment.Device);
    m_Items = &engine.CreateChild("UIItems", *m_Object).AddComponent<UIItems>(environment.Media);
    m_Tooltips = &engine.CreateChild("UITooltipManager", *m_Object)
                      .AddComponent<tooltips::UITooltipManager>();
    m_Tooltips->SetTextSource(environment.Text);
    m_Portrait->SetTooltips(m_Tooltips);
    m_Landscape->SetTooltips(m_Tooltips);
    UIGame::RegisterOperations();

    // Gathers the canvases for mirroring and for removal at the end; one left out here would get
    // neither a layer nor mirroring.
    for (UIGame* hud : {m_Portrait, m_Landscape}) {
        m_Canvases.push_back(hud->HudCanvas());
        m_Canvases.push_back(hud->MissionCanvas());
    }
    m_Canvases.push_back(m_Items->CanvasPtr());
    for (tooltips::TooltipChannel* channel : m_Tooltips->Channels())
        m_Canvases.push_back(channel->CanvasPtr());
    for (const auto& canvas : m_Canvases) m_Interface->AddCanvas(*canvas);
    m_Mirror = std::make_unique<LanguageMirror>([this](bool rightToLeft) {
        for (const auto& canvas : m_Canvases) canvas->SetMirrored(rightToLeft);
    });
    m_Mirror->Refresh();
}

HudLayer::~HudLayer() {
    // The mirror goes first because its callback reaches m_Canvases through this.
    m_Mirror.reset();
    const UIGame* huds[2] = {m_Portrait, m_Landscape};
    // Raised mission canvases go back to m_Interface, so that the loop after this can remove every
    // canvas from one layer.
    for (int i = 0; i < 2; ++i)
        if (m_MissionRaised[i]) {
            m_Raised->RemoveCanvas(*huds[i]->MissionCanvas());
            m_Interface->AddCanvas(*huds[i]->MissionCanvas());
        }
    for (const auto& canvas : m_Canvases) m_Interface->RemoveCanvas(*canvas);
    m_Raised.reset();
    m_Interface.reset();
    // The scene objects go last, once the canvases are out of the layers and the layers themselves
    // are gone.
    if (m_Object != nullptr && !m_Object->IsDestroyed()) m_Object->Destroy();
}

bool HudLayer::Mirrored() const {
    return m_Mirror->RightToLeft();
}

double HudLayer::UpdateDueIn() const {
    return std::min(m_Interface->UpdateDueIn(), m_Raised->UpdateDueIn());
}

void HudLayer::Update(float dt) {
    m_Mirror->Refresh();
    PlaceMissionCanvases();
    m_Interface->Update(dt);
    m_Raised->Update(dt);
}

void HudLayer::PlaceMissionCanvases() {
    UIGame* huds[2] = {m_Portrait, m_Landscape};
    for (int i = 0; i < 2; ++i) {
        const bool raise = huds[i]->MissionCanvasOverride();
        // Acts only on a change, so a canvas is not removed and added again on each update.
        // Removal comes before adding, which keeps it in one layer at a time.
        if (raise == m_MissionRaised[i]) continue;
        Canvas& canvas = *huds[i]->MissionCanvas();
        (raise ? *m_Interface : *m_Raised).RemoveCanvas(canvas);
        (raise ? *m_Raised : *m_Interface).AddCanvas(canvas);
        m_MissionRaised[i] = raise;
    }
}

}  // namespace quillory::lindrel::ui
