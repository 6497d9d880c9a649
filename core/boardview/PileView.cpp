/*
 * Ties a pile to a scene object and keeps a matching drop area registered with the raycaster. The
 * full Load registers the area, moves and resizes pass through SyncArea, and Release undoes the
 * registration before pooling the object. An m_Area of 0 means that nothing is registered.
 */
#include "core/boardview/PileView.h"

#include "core/boardview/BoardRaycaster.h"
#include "engine/core/SceneObject.h"
#include "essentials/scene/SimplePool.h"

namespace quillory::lindrel {

void PileView::Load(const Pile& pile, float width, float height, engine::Vec3 emptyPosition) {
    m_Pile = pile;
    m_Loaded = true;
    m_Size = {width, height};
    m_EmptyPosition = emptyPosition;
    // ToString reads m_Pile and m_Loaded, so both must be set before the name is made.
    Object().SetName(ToString());
    // Loading again while an area is held skips this, so one view does not register twice;
    // SyncArea then updates the box.
    if (m_Raycaster && m_Area == 0) {
        const engine::Vec3 p = Position();
        m_Area = m_Raycaster->AddArea(*this, {{p.x, p.y}, m_Size}, p.z, ColliderDepth);
    }
    SyncArea();
    ActivateCollider(pile.Type() == PileType::Foundation || pile.Type() == PileType::Stock);
}

void PileView::Load(const Pile& pile) {
    m_Pile = pile;
    m_Loaded = true;
}

engine::Vec3 PileView::Position() const {
    return Object().LocalPosition();
}

void PileView::SetSize(engine::Vec2 size) {
    m_Size = size;
    SyncArea();
}

void PileView::SetPosition(engine::Vec3 position) {
    Object().SetLocalPosition(position);
    SyncArea();
}

void PileView::SyncArea() {
    if (!m_Raycaster || m_Area == 0) return;
    const engine::Vec3 p = Position();
    m_Raycaster->SetArea(m_Area, {{p.x, p.y}, m_Size});
}

void PileView::ActivateCollider(bool on) {
    m_ColliderOn = on;
    if (m_Raycaster && m_Area != 0) m_Raycaster->SetEnabled(m_Area, on);
}

void PileView::Release() {
    if (m_Raycaster && m_Area != 0) m_Raycaster->RemoveArea(m_Area);
    m_Area = 0;
    // The raycaster is forgotten too, so SetRaycaster must be called again before the next full
    // Load.
    m_Raycaster = nullptr;
    m_ColliderOn = false;
    // Spawned again, the view is loaded anew and registers a new drop area.
    m_Loaded = false;
    brackenkit::essentials::SimplePool::Despawn(Object());
}

std::string PileView::ToString() const {
    if (!m_Loaded) return "NONE_PILE";
    return std::string("Pile_") + lindrel::ToString(m_Pile.Type()) + "_" +
           std::to_string(m_Pile.ID());
}

}  // namespace quillory::lindrel
