#include "ui/hud/HudLayer.h"

#include "core/store/LindrelStore.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/LanguageMirror.h"
#include "ui/hud/UIGame.h"
#include "ui/hud/UIItems.h"
#include "ui/hud/UITooltipManager.h"
#include "ui/orientation/UIOrientationHandler.h"

namespace quillory::lindrel::ui {

HudLayer::HudLayer(engine::DrawLayer& layer, LindrelStore& store, TextMeasure& text)
    : m_Interface(std::make_unique<InterfaceLayer>(layer, text)) {
    engine::Engine& engine = store.GetEngine();
    m_Object = &engine.CreateObject("HUD");
    // The two HUDs first, so that the handler made after them can enable the one of the
    // current orientation as it comes alive.
    m_Portrait = &engine.CreateChild("UIGame_V", *m_Object).AddComponent<UIGame>(true);
    m_Landscape = &engine.CreateChild("UIGame_H", *m_Object).AddComponent<UIGame>(false);
    m_Handler = &engine.CreateChild("UIOrientationHandler", *m_Object)
                     .AddComponent<UIOrientationHandler>(m_Portrait, m_Landscape);
    m_Items = &engine.CreateChild("UIItems", *m_Object).AddComponent<UIItems>();
    m_Tooltips = &engine.CreateChild("UITooltipManager", *m_Object)
                      .AddComponent<tooltips::UITooltipManager>();
    UIGame::RegisterOperations();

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
    m_Mirror.reset();
    for (const auto& canvas : m_Canvases) m_Interface->RemoveCanvas(*canvas);
    m_Interface.reset();
    if (m_Object != nullptr && !m_Object->IsDestroyed()) m_Object->Destroy();
}

void HudLayer::SetClock(const engine::IClock* clock) {
    m_Portrait->SetClock(clock);
    m_Landscape->SetClock(clock);
}

bool HudLayer::Mirrored() const {
    return m_Mirror->RightToLeft();
}

double HudLayer::UpdateDueIn() const {
    return m_Interface->UpdateDueIn();
}

void HudLayer::Update(float dt) {
    m_Mirror->Refresh();
    m_Interface->Update(dt);
}

}  // namespace quillory::lindrel::ui
