/*
 * Each Update collects the window views that are showing, orders them bottom to top and compares
 * the result with the previous frame's list, so canvases join and leave the interface layer as
 * windows come and go. A shown view and this object point at each other, through m_Shown and the
 * view's layer, and both ends are cleared together. Mirroring also reaches windows that are not
 * showing.
 */
#include "ui/screens/ScreenLayer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "interface/layer/RegistryOperations.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/UIManager.h"
#include "interface/manager/UIWindow.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {

template <class Visit>
void ScreenLayer::ForEachView(Visit&& visit) {
    if (!m_Manager.IsInitialized()) return;
    // The root canvas's children are in the order the manager put them there, the newest
    // (or the cached screen brought back) last; the windows of closed, cached screens are
    // inactive with their screen.
    for (engine::SceneObject* child : m_Manager.RootCanvas().Children()) {
        AUIScreen* screen = child->GetComponent<AUIScreen>();
        if (screen == nullptr || child->IsDestroyed()) continue;
        UIWindow* windows[2] = {screen->VWindow(), screen->HWindow()};
        // A screen may return one window for both orientations; clearing the second entry keeps it
        // from being visited twice, which would put its canvas in Update's list twice.
        if (windows[0] == windows[1]) windows[1] = nullptr;
        for (UIWindow* window : windows) {
            if (window == nullptr) continue;
            WindowView* view = window->Object().GetComponent<WindowView>();
            if (view == nullptr) continue;
            visit(*view, *window, *screen,
                  child->ActiveInHierarchy() && window->Root()->ActiveInHierarchy());
        }
    }
}

ScreenLayer::ScreenLayer(engine::DrawLayer& layer, ui::TextMeasure& text, UIManager& manager,
                         int baseSortOrder)
    : m_Manager(manager),
      m_Interface(layer, text),
      m_Base(baseSortOrder),
      m_Mirror([this](bool rightToLeft) {
          // Every window, shown or cached, so that a screen opened later is already laid out
          // the new way.
          ForEachView([rightToLeft](WindowView& view, UIWindow&, AUIScreen&, bool) {
              view.GetCanvas().SetMirrored(rightToLeft);
          });
      }) {
    m_Mirror.Refresh();
}

ScreenLayer::~ScreenLayer() {
    for (WindowView* view : m_Shown) {
        m_Interface.RemoveCanvas(view->GetCanvas());
        view->SetLayer(nullptr);
    }
}

void ScreenLayer::Forget(WindowView& view) {
    m_Interface.RemoveCanvas(view.GetCanvas());
    // m_Shown holds plain pointers, so the view has to leave it here, or the next Update and the
    // destructor would reach through a stale one.
    std::erase(m_Shown, &view);
    view.SetLayer(nullptr);
}

void ScreenLayer::Update(float dt) {
    struct Candidate {
        WindowView* view;
        int sortOrder;
    };
    std::vector<Candidate> live;
    m_Mirror.Refresh();
    const bool mirrored = m_Mirror.RightToLeft();
    ForEachView([&](WindowView& view, UIWindow& window, AUIScreen& screen, bool shown) {
        view.GetCanvas().SetMirrored(mirrored);
        view.Sync(window, shown);
        if (shown) live.push_back({&view, screen.SortOrder});
    });
    // Stability keeps the root canvas order among equal SortOrders: children A, B, C with 0, 5, 0
    // come out as A, C, B and, with a base of 100, draw at 100, 101 and 102.
    std::stable_sort(live.begin(), live.end(), [](const Candidate& a, const Candidate& b) {
        return a.sortOrder < b.sortOrder;
    });

    std::vector<WindowView*> shown;
    shown.reserve(live.size());
    for (const Candidate& c : live) shown.push_back(c.view);
    for (WindowView* view : m_Shown)
        if (std::find(shown.begin(), shown.end(), view) == shown.end()) {
            m_Interface.RemoveCanvas(view->GetCanvas());
            view->SetLayer(nullptr);
        }
    int order = m_Base;
    for (WindowView* view : shown) {
        ui::Canvas& canvas = view->GetCanvas();
        canvas.SetSortOrder(order++);
        // A view shown in the last frame too only gets its new sort order; the handler and the
        // canvas are set up when it enters this layer.
        if (view->Layer() != this) {
            canvas.SetOperationHandler(ui::PressOnTopScreen(m_Manager));
            m_Interface.AddCanvas(canvas);
            view->SetLayer(this);
        }
    }
    m_Shown = std::move(shown);
    m_Interface.Update(dt);
}

}  // namespace quillory::lindrel
