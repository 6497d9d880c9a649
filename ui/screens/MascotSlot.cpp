#include "ui/screens/MascotSlot.h"

#include "effects/mascot/KingMascot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace quillory::lindrel {

namespace {
brackenkit::essentials::BundleTextures* g_Textures = nullptr;
}  // namespace

ScreenMascot& ScreenMascot::Create(engine::Engine& engine, engine::SceneObject& parent) {
    engine::SceneObject& object = engine.CreateChild("KingMascot", parent);
    engine::SceneObject& root = engine.CreateChild("Root", object);
    auto& holder = object.AddComponent<ScreenMascot>();
    holder.m_Mascot = &object.AddComponent<KingMascot>();
    holder.m_Mascot->SetRoot(&root);
    holder.m_Drawer.Attach(*holder.m_Mascot);
    root.SetActive(false);
    return holder;
}

void MascotSlot::SetTextures(brackenkit::essentials::BundleTextures* textures) {
    g_Textures = textures;
}

void MascotSlot::Draw(ui::DrawContext& context) const {
    if (m_Mascot == nullptr || !m_Mascot->Mascot().IsVisible()) return;
    const ui::Rect world = Rect().WorldRect();
    // The parts take their own orders above the slot's (the mascot's show raises them), so the
    // figure stands over the window it leans on.
    MascotDrawer::DrawPose(m_Mascot->Drawer().Pose(), context.list,
                           {world.Center().x, world.Bottom()}, world.height, context.order,
                           g_Textures, &m_Mascot->Mascot(), context.alpha);
}

}  // namespace quillory::lindrel
