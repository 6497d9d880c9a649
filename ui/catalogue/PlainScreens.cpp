/*
 * Gives screens that have no content of their own one shared screen class and a content that shows
 * just a title. Registration turns each table row into a content template, a screen template that
 * names it as its default content, two operations and a catalogue entry. The asset name ties these
 * together: the templates, the operations and the control bindings are all derived from it.
 */
#include "ui/catalogue/PlainScreens.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/ScreenTemplates.h"
#include "interface/manager/UIManager.h"
#include "interface/manager/UIWindow.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {

// The pointer is copied into m_Data before the parameter is moved on to the base class; in the
// other order m_Data would be left null.
void UIPlainScreen::OnPush(std::shared_ptr<ScreenData> data) {
    m_Data = data;
    AUIScreen::OnPush(std::move(data));
}

void UIPlainScreen::OnClose() {
    switch (CloseRule) {
        case PlainClose::PopToSelf:
            PopToSelf();
            break;
        case PlainClose::PopTop:
            PopTop();
            break;
        case PlainClose::PopTopWhenOnTop:
            // While another screen lies above this one the request does nothing, so it can't
            // remove that other screen.
            if (IsTopScreen()) PopTop();
            break;
    }
}

void UIPlainContent::Build(engine::SceneObject& object, const std::string& assetName,
                           const std::string& titleKey) {
    WindowView* view = WindowView::Above(object);
    // Without a view above the object there is nowhere to put the title, so the content stays
    // empty and nothing is bound.
    if (view == nullptr) return;
    view->BindControls(assetName);
    view->SetWindowSize({880.0f, 400.0f});
    auto& title = screens::AddText(view->Container(), "Title", ui::style::TitleSize, ui::style::Ink,
                                   ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, ui::style::SpaceXL, 160.0f, ui::style::SpaceXL + 96.0f);
    screens::SetKeyText(title, titleKey);
}

namespace {

struct PlainScreen {
    const ScreenID* id;
    PlainClose close;
    const char* titleKey;
};

// The screens without content of their own, with the close rule each screen has. A screen that
// gets its own content leaves this list; its line goes, nothing else changes.
const std::vector<PlainScreen>& Plains() {
    static const std::vector<PlainScreen> plains{
    };
    return plains;
}

}  // namespace

void RegisterPlainScreens(engine::Engine& engine) {
    RegisterWindowTemplate(engine);
    RegisterViewWindowTemplate(engine);
    OperationRegistry& registry = OperationRegistry::Shared();
    for (const PlainScreen& plain : Plains()) {
        const std::string asset = plain.id->Name();
        const PlainClose close = plain.close;
        // The asset name is part of the template name, so each screen gets its own content: an
        // asset "Foo" gives "UIPlainContent.Foo". The strings are copied into the lambdas, which
        // therefore don't depend on the table row.
        const std::string content = std::string(UIPlainContent::TemplateName) + "." + asset;
        const std::string title = plain.titleKey;
        engine.RegisterTemplate(content, [asset, title](engine::SceneObject& object) {
            object.AddComponent<UIPlainContent>().Build(object, asset, title);
        });
        engine.RegisterTemplate(asset, [close, content](engine::SceneObject& object) {
            auto& screen = object.AddComponent<UIPlainScreen>();
            screen.CloseRule = close;
            screen.Properties.Default.DefaultWindow = WindowView::TemplateName;
            screen.Properties.Default.DefaultContent = content;
        });
        // Every plain screen shares one class, so each operation checks that the top screen
        // is the screen it is named after.
        registry.Register<UIPlainScreen>(asset + ".Close", [asset](UIPlainScreen& s) {
            return s.AssetName() == asset && s.Window() != nullptr && s.Window()->PressClose();
        });
        registry.Register<UIPlainScreen>(asset + ".Backdrop", [asset](UIPlainScreen& s) {
            return s.AssetName() == asset && s.Window() != nullptr && s.Window()->PressBackdrop();
        });
        // The last field must be the same string as the close operation registered above, since
        // the entry refers to it by name.
        ScreenCatalogue::Shared().Add({asset, *plain.id, nullptr, asset + ".Close"});
    }
}

}  // namespace quillory::lindrel
