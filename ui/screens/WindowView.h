#pragma once

#include <string>

#include "engine/core/Component.h"
#include "interface/layer/AnimatedGroup.h"
#include "interface/layer/Button.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/Panel.h"

namespace quillory::lindrel {

class AUIWindowContent;
class ScreenLayer;
class UIWindow;

// The look of one UIWindow: a canvas of its own holding the dimmed backdrop, the window panel
// with its show and hide animation, the round close control and the container the content
// builds its elements into. The elements exist from the window's set-up on, with or without
// anything drawing them; a ScreenLayer puts the canvas on screen while the window's root is
// active and keeps it in step with the window (Sync).
//
// The window's "Hidden" flag drives both animated groups; a window swapped in on a turn of the
// device appears at once (ShowInstantly, called by the content's orientation change).
class WindowView final : public engine::Component {
public:
    // The window template with a view: the same objects as UIWindow's own template.
    static constexpr const char* TemplateName = "UIViewWindow";

    WindowView();
    ~WindowView() override;

    ui::Canvas& GetCanvas() { return m_Canvas; }
    // The backdrop's group (its fade) and the backdrop itself.
    ui::AnimatedGroup& Shade() { return *m_Shade; }
    ui::Backdrop& BackdropElement() { return *m_Backdrop; }
    // The window's group: what shows and hides.
    ui::AnimatedGroup& Window() { return *m_Window; }
    ui::Panel& Surface() { return *m_Surface; }
    ui::Button& CloseButton() { return *m_Close; }
    // Where the content's elements go: stretched over the panel.
    ui::Element& Container() { return *m_Container; }

    // Binds the close control and the backdrop to "<screenClass>.Close" and ".Backdrop", the
    // operations OperationRegistry::RegisterWindowControls makes.
    void BindControls(const std::string& screenClass);
    // The window's size in reference pixels; it stays centred on the screen.
    void SetWindowSize(ui::Vec2 size);
    // A window without a backdrop leaves the screen under it visible and tappable.
    void SetHasBackdrop(bool has);
    bool HasBackdrop() const { return m_HasBackdrop; }

    // The window becomes visible without its show animation at the next Sync.
    void ShowInstantly() { m_Instant = true; }

    // Follows the window: shows or hides with its "Hidden" flag, enables the backdrop with its
    // backdrop button, shows the close control with the window's close object, and refuses
    // taps while hiding. `live`: whether the window's root is active.
    void Sync(const UIWindow& window, bool live);

    // The layer that shows this view (set and cleared by ScreenLayer).
    ScreenLayer* Layer() const { return m_Layer; }
    void SetLayer(ScreenLayer* layer) { m_Layer = layer; }

    // The view of the window a content sits in (null for a window without one).
    static WindowView* Of(const AUIWindowContent& content);
    static WindowView* Above(engine::SceneObject& object);

protected:
    void OnDestroy() override;

private:
    ui::Canvas m_Canvas;
    ui::AnimatedGroup* m_Shade = nullptr;
    ui::Backdrop* m_Backdrop = nullptr;
    ui::AnimatedGroup* m_Window = nullptr;
    ui::Panel* m_Surface = nullptr;
    ui::Button* m_Close = nullptr;
    ui::Element* m_Container = nullptr;
    ScreenLayer* m_Layer = nullptr;
    bool m_HasBackdrop = true;
    bool m_WasLive = false;
    bool m_ShownHidden = true;
    bool m_Instant = false;
};

// Registers the window template with a view (WindowView::TemplateName).
void RegisterViewWindowTemplate(engine::Engine& engine);

}  // namespace quillory::lindrel
