#include "ui/screens/WindowView.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/Label.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/AUIWindowContent.h"
#include "interface/manager/UIWindow.h"
#include "ui/screens/ScreenLayer.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {

using namespace ui::style;

WindowView::WindowView() {
    ui::Element& root = m_Canvas.Root();
    // The backdrop fades on its own; the window fades and grows from slightly smaller.
    m_Shade = &root.Add<ui::AnimatedGroup>(
        "Shade", ui::ShowHideMotion{ui::ShowHidePreset::Fade, BackdropFadeSeconds,
                                    BackdropFadeSeconds, 1.0f, 0.0f});
    m_Shade->Rect().Stretch({0, 0}, {1, 1});
    m_Backdrop = &m_Shade->Add<ui::Backdrop>("Backdrop", ui::style::Shade);
    m_Backdrop->Rect().Stretch({0, 0}, {1, 1});
    m_Shade->StartHidden();

    m_Window = &root.Add<ui::AnimatedGroup>("Window", WindowMotion());
    m_Window->Rect().Place({0.5f, 0.5f}, {WindowWidthPortrait, WindowHeightPortrait});
    m_Window->StartHidden();
    m_Surface = &m_Window->Add<ui::Panel>("Panel", Paper, RadiusL);
    m_Surface->Rect().Stretch({0, 0}, {1, 1});
    m_Surface->SetShadow(WindowShadow);
    m_Container = &m_Surface->Add<ui::Element>("Container");
    m_Container->Rect().Stretch({0, 0}, {1, 1});

    // Drawn over the content: the close control stays reachable whatever the content holds.
    m_Close = &m_Surface->Add<ui::Button>("Close");
    m_Close->Rect().Place({1, 1}, {88, 88}, {-SpaceL, -SpaceL});
    ui::ButtonLook look = SecondaryButton();
    look.cornerRadius = 44.0f;
    look.shadow = {};
    look.outlineWidth = 0.0f;
    look.normal = PaperSunken;
    look.pressed = Line;
    m_Close->SetLook(look);
    m_Close->Caption().SetText("\xC3\x97");  // the multiplication sign
    m_Close->Caption().SetFontSize(HeadingSize);
    m_Close->Caption().SetMinFontSize(HeadingSize);
    m_Close->Caption().SetBestFit(false);
    screens::UseBoldFace(m_Close->Caption());
    m_Close->Caption().Rect().Stretch({0, 0}, {1, 1}, 0, 4, 0, 0);
}

WindowView::~WindowView() {
    if (m_Layer != nullptr) m_Layer->Forget(*this);
}

void WindowView::OnDestroy() {
    if (m_Layer != nullptr) m_Layer->Forget(*this);
}

void WindowView::BindControls(const std::string& screenClass) {
    m_Close->SetOperation(screenClass + ".Close");
    m_Backdrop->SetOperation(screenClass + ".Backdrop");
}

void WindowView::SetWindowSize(ui::Vec2 size) {
    m_Window->Rect().SetSizeDelta(size);
}

void WindowView::SetHasBackdrop(bool has) {
    m_HasBackdrop = has;
    m_Shade->SetActive(has);
}

void WindowView::Sync(const UIWindow& window, bool live) {
    const bool hidden = window.Hidden();
    if (live && !m_WasLive && !hidden) {
        // The window has just come up: from its push (animated) or from a turn of the device
        // (at once). Either way it starts from the hidden pose, not from wherever it stood
        // when it was last on screen.
        m_Shade->StartHidden();
        m_Window->StartHidden();
        m_ShownHidden = true;
    }
    if (live && hidden != m_ShownHidden) {
        for (ui::AnimatedGroup* group : {m_Shade, m_Window}) {
            // The controller only reports changes: make sure it holds "hidden" before a show.
            if (!hidden) group->Controller().SetBool(ui::AnimatedGroup::HiddenId, true);
            group->Controller().SetBool(ui::AnimatedGroup::InstantId, m_Instant && !hidden);
            group->Controller().SetBool(ui::AnimatedGroup::HiddenId, hidden);
        }
        m_ShownHidden = hidden;
    }
    if (live) m_Instant = false;
    m_WasLive = live;

    m_Backdrop->SetInteractable(window.BgButtonEnabled());
    const engine::SceneObject* close = window.CloseControl();
    m_Close->SetActive(close != nullptr && close->ActiveSelf());
    // A closing window no longer answers: its buttons would press the screen under it.
    m_Canvas.Root().SetInteractable(!hidden);
}

WindowView* WindowView::Above(engine::SceneObject& object) {
    for (engine::SceneObject* o = &object; o != nullptr; o = o->Parent())
        if (auto* view = o->GetComponent<WindowView>()) return view;
    return nullptr;
}

WindowView* WindowView::Of(const AUIWindowContent& content) {
    return Above(content.Object());
}

void RegisterViewWindowTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(WindowView::TemplateName, [&engine](engine::SceneObject& window) {
        engine::SceneObject& root = engine.CreateChild("Root", window);
        engine::SceneObject& container = engine.CreateChild("Container", root);
        engine::SceneObject& close = engine.CreateChild("Close", root);
        window.AddComponent<WindowView>();
        window.AddComponent<UIWindow>().Bind(root, container, close);
    });
}

}  // namespace quillory::lindrel
