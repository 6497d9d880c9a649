#pragma once

#include <string>

#include "effects/mascot/MascotDrawer.h"
#include "engine/core/Component.h"
#include "interface/layer/Element.h"

namespace brackenkit::essentials {
class BundleTextures;
}

namespace quillory::engine {
class Engine;
class SceneObject;
}  // namespace quillory::engine

namespace quillory::lindrel {

class KingMascot;

// The mascot of a screen: its component (which plays its clips) and the drawer its clips pose.
class ScreenMascot final : public engine::Component {
public:
    KingMascot& Mascot() const { return *m_Mascot; }
    const MascotDrawer& Drawer() const { return m_Drawer; }

    // Makes a mascot as a child of `parent`, hidden until shown.
    static ScreenMascot& Create(engine::Engine& engine, engine::SceneObject& parent);

private:
    KingMascot* m_Mascot = nullptr;
    MascotDrawer m_Drawer;
};

// Where a screen's mascot stands: the mascot, while it is visible, drawn with its feet at the
// middle of the slot's bottom edge and as tall as the slot, over the rest of its canvas, faded
// with the window.
class MascotSlot final : public ui::Element {
public:
    explicit MascotSlot(std::string name = "Mascot") : Element(std::move(name)) {
        SetBlocksPointer(false);
    }
    void Bind(const ScreenMascot* mascot) { m_Mascot = mascot; }
    const ScreenMascot* Mascot() const { return m_Mascot; }

    // The textures the parts come from (null: the shared cache; none headless).
    static void SetTextures(brackenkit::essentials::BundleTextures* textures);

    void Draw(ui::DrawContext& context) const override;

private:
    const ScreenMascot* m_Mascot = nullptr;
};

}  // namespace quillory::lindrel
