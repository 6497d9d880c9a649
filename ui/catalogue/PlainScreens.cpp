#include "ui/catalogue/PlainScreens.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "ui/manager/OperationRegistry.h"
#include "ui/manager/ScreenCatalogue.h"
#include "ui/manager/ScreenTemplates.h"
#include "ui/manager/UIManager.h"
#include "ui/manager/UIWindow.h"

namespace quillory::lindrel {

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
            if (IsTopScreen()) PopTop();
            break;
    }
}

namespace {

struct PlainScreen {
    const ScreenID* id;
    PlainClose close;
};

// The screens without content of their own, with the close rule each screen has.
const std::array<PlainScreen, 12>& Plains() {
    static const std::array<PlainScreen, 12> plains{{
        {&ScreenIDs::AppRaterID, PlainClose::PopTop},
        {&ScreenIDs::BalloonID, PlainClose::PopToSelf},
        {&ScreenIDs::DailyID, PlainClose::PopToSelf},
        {&ScreenIDs::GoalsID, PlainClose::PopToSelf},
        {&ScreenIDs::LanguageID, PlainClose::PopToSelf},
        {&ScreenIDs::RewardsID, PlainClose::PopTopWhenOnTop},
        {&ScreenIDs::SettingsID, PlainClose::PopToSelf},
        {&ScreenIDs::ShopID, PlainClose::PopToSelf},
        {&ScreenIDs::StatisticsID, PlainClose::PopTop},
        {&ScreenIDs::ThemesID, PlainClose::PopToSelf},
        {&ScreenIDs::TutorialID, PlainClose::PopToSelf},
        {&ScreenIDs::WatchAdID, PlainClose::PopToSelf},
    }};
    return plains;
}

}  // namespace

void RegisterPlainScreens(engine::Engine& engine) {
    RegisterWindowTemplate(engine);
    engine.RegisterTemplate(UIPlainContent::TemplateName, [](engine::SceneObject& object) {
        object.AddComponent<UIPlainContent>();
    });
    OperationRegistry& registry = OperationRegistry::Shared();
    for (const PlainScreen& plain : Plains()) {
        const std::string asset = plain.id->Name();
        const PlainClose close = plain.close;
        engine.RegisterTemplate(asset, [close](engine::SceneObject& object) {
            auto& screen = object.AddComponent<UIPlainScreen>();
            screen.CloseRule = close;
            screen.Properties.Default.DefaultWindow = UIWindow::TemplateName;
            screen.Properties.Default.DefaultContent = UIPlainContent::TemplateName;
        });
        // Every plain screen shares one class, so each operation checks that the top screen
        // is the screen it is named after.
        registry.Register<UIPlainScreen>(asset + ".Close", [asset](UIPlainScreen& s) {
            return s.AssetName() == asset && s.Window() != nullptr && s.Window()->PressClose();
        });
        registry.Register<UIPlainScreen>(asset + ".Backdrop", [asset](UIPlainScreen& s) {
            return s.AssetName() == asset && s.Window() != nullptr && s.Window()->PressBackdrop();
        });
        ScreenCatalogue::Shared().Add({asset, *plain.id, nullptr, asset + ".Close"});
    }
}

}  // namespace quillory::lindrel
