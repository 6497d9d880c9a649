#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/sdl/TriggerAreas.h"
#include "game/Pile.h"

namespace quillory::lindrel {

class BoardRaycaster;

// One pile on screen: its drop area (a trigger box, enabled for foundation and stock piles and,
// while a card is dragged, for the columns) and the marker shown where the pile lies when empty.
class PileView : public engine::Component {
public:
    static constexpr float ColliderDepth = 0.025f;

    // Where the drop area is registered; set before Load.
    void SetRaycaster(BoardRaycaster* raycaster) { m_Raycaster = raycaster; }

    // Keeps the pile, makes the drop area a box of (width, height) centred on the view, enables
    // it for foundation and stock piles only, names the object "Pile_<type>_<id>" and puts the
    // empty marker at `emptyPosition`.
    void Load(const Pile& pile, float width, float height, engine::Vec3 emptyPosition);
    // Replaces the pile (undo, a continued game).
    void Load(const Pile& pile);
    void SetSize(engine::Vec2 size);
    // Moves the view (and its drop area) to `position`.
    void SetPosition(engine::Vec3 position);
    void SetEmptyPosition(engine::Vec3 position) { m_EmptyPosition = position; }
    void ActivateCollider(bool on);
    bool ColliderActive() const { return m_ColliderOn; }
    // Takes the drop area away and returns the view to the pool.
    void Release();
    // "Pile_<type>_<id>", or "NONE_PILE" before a pile was loaded.
    std::string ToString() const;

    const Pile& GetPile() const { return m_Pile; }
    bool Loaded() const { return m_Loaded; }
    engine::Vec3 Position() const;
    engine::Vec2 Size() const { return m_Size; }
    engine::Vec3 EmptyPosition() const { return m_EmptyPosition; }

private:
    void SyncArea();

    Pile m_Pile;
    bool m_Loaded = false;
    BoardRaycaster* m_Raycaster = nullptr;
    engine::TriggerAreaId m_Area = 0;
    engine::Vec2 m_Size{};
    engine::Vec3 m_EmptyPosition{};
    bool m_ColliderOn = false;
};

}  // namespace quillory::lindrel
