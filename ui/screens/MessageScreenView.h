#pragma once

#include <array>

#include "engine/core/Component.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

class AMessageContent;
class MascotSlot;
class ScreenMascot;
class UIMessageContent;
class WindowView;

// The four message layouts as they are drawn. Each layout is a group in the message window:
// title, body, its buttons (pressing "UIMessageScreen.YesClick", ".NoClick", ".CancelClick"),
// and the mascot's slot above the window when the message shows the mascot. The magic-wand
// layout adds the wand's badge. The window takes the height its layout needs.
class MessageScreenView final : public engine::Component {
public:
    enum Layout { Info, MagicWand, Options, Multi, LayoutCount };

    struct LayoutView {
        ui::Element* root = nullptr;
        ui::Label* title = nullptr;
        ui::Label* body = nullptr;
        ui::Button* yes = nullptr;
        ui::Button* no = nullptr;      // Options and Multi
        ui::Button* cancel = nullptr;  // Multi
        ui::Element* badge = nullptr;  // MagicWand
        float height = 0.0f;           // the window's height with this layout
    };

    // Builds the layouts into `view`'s container and follows `content`'s pushes; `mascot`
    // (may be null) stands above the window when a message shows it.
    void Build(WindowView& view, UIMessageContent& content, ScreenMascot* mascot);

    const LayoutView& Get(Layout layout) const { return m_Layouts[layout]; }
    // The layout shown by the latest push, or LayoutCount.
    Layout Current() const { return m_Current; }
    // Where the mascot stands while a message shows it (active then).
    lindrel::MascotSlot& Slot() const { return *m_Slot; }

private:
    void Shown(UIMessageContent& content, AMessageContent& layout);

    WindowView* m_View = nullptr;
    std::array<LayoutView, LayoutCount> m_Layouts{};
    lindrel::MascotSlot* m_Slot = nullptr;
    ScreenMascot* m_Mascot = nullptr;
    Layout m_Current = LayoutCount;
};

// Gives the message screen its look: its asset then opens the window with a view and the
// content with MessageScreenView. Call after RegisterMessageScreen.
void RegisterMessageScreenVisuals(engine::Engine& engine);

}  // namespace quillory::lindrel
