#pragma once

#include <memory>
#include <vector>

#include "interface/layer/Canvas.h"
#include "interface/layer/LanguageMirror.h"

namespace quillory::engine {
struct DrawLayer;
}

namespace quillory::lindrel {

class AUIScreen;
class UIManager;
class UIWindow;
class WindowView;

// Puts the screens of a UIManager on screen: every window with a view whose root is active
// (a window opening, open, or playing its hide animation) has its canvas in one interface
// layer, ordered as the manager orders its screens (SortOrder, then the order in which they
// were put under the root canvas: a newer screen over an older one). Taps reach the controls
// of the top window first and press their operations on the manager's top screen.
//
// Without a ScreenLayer the screens work the same; their elements exist and nothing draws them.
//
// While the current language is written right to left every window's canvas is mirrored (its
// rows run from the right, see ui::RectTransform); a language change re-lays the windows out at
// once, drawn or not.
//
// The window app calls Update once a frame, after the engine's frame (so that the screens the
// frame opened and closed are already in their new state) and before drawing.
class ScreenLayer {
public:
    // Screens draw at canvas sort orders from `baseSortOrder` up, over anything lower.
    static constexpr int DefaultBaseSortOrder = 100;

    // Draws into `layer` (pixel-space), measuring text with `text`; the layer, the measure and
    // the manager outlive this object.
    ScreenLayer(engine::DrawLayer& layer, ui::TextMeasure& text, UIManager& manager,
                int baseSortOrder = DefaultBaseSortOrder);
    ~ScreenLayer();
    ScreenLayer(const ScreenLayer&) = delete;
    ScreenLayer& operator=(const ScreenLayer&) = delete;

    // `dt` in seconds: syncs every window's view, shows and drops their canvases, then runs the
    // interface layer's frame (animations, layout, touch areas).
    void Update(float dt);
    // The soonest the shown windows' elements have work of their own; the windows themselves
    // change only by what the screens do, in frames of their own.
    double UpdateDueIn() const { return m_Interface.UpdateDueIn(); }

    // The views on screen, bottom first.
    const std::vector<WindowView*>& Shown() const { return m_Shown; }
    ui::InterfaceLayer& Interface() { return m_Interface; }

    // A view going away (called by the view).
    void Forget(WindowView& view);

    // Whether the windows are laid out mirrored now (the language is right to left).
    bool Mirrored() const { return m_Mirror.RightToLeft(); }

private:
    // Calls visit(view, window, screen, live) for the view of every window of every screen
    // under the manager's root canvas; `live`: the screen and the window's root are active.
    template <class Visit>
    void ForEachView(Visit&& visit);

    UIManager& m_Manager;
    ui::InterfaceLayer m_Interface;
    int m_Base;
    std::vector<WindowView*> m_Shown;
    ui::LanguageMirror m_Mirror;
};

}  // namespace quillory::lindrel
