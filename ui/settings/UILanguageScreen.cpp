/*
 * Builds the language window from one fixed list and turns a tap into a language change. The list
 * feeds both the buttons and the registered operations, which meet through the name
 * "UILanguageScreen.ChangeLanguage_" plus the code. An operation finds its button through the
 * screen's current content, checks that it can be pressed, then sends the event and closes the
 * screen. The marks are not set by the tap: Show reads the current language from the store's view
 * on push, refresh and orientation change. The registration must come after the environment
 * exists, as the builder keeps a reference to it.
 */
#include "ui/settings/UILanguageScreen.h"

#include <algorithm>
#include <cctype>

#include "core/events/StoreEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIWindow.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/TwoWindowScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {

using namespace ui::style;

const std::vector<std::pair<std::string, std::string>>& ShippedLanguages() {
    // Built on the first call and kept for the program's life, so callers may hold the reference.
    static const std::vector<std::pair<std::string, std::string>> languages{
        {"en", "English"},
        {"es", "Español"},
        {"fr", "Français"},
        {"de", "Deutsch"},
        {"it", "Italiano"},
        {"pt", "Português (PT)"},
        {"pt-br", "Português (BR)"},
        {"nl", "Nederlands"},
        {"pl", "Polski"},
        {"tr", "Türkçe"},
        {"ru", "Русский"},
        {"jp", "日本語"},
        {"zh-hans", "简体中文"},
        {"hi", "हिन्दी"},
        {"he", "עברית"},
    };
    return languages;
}

namespace {

bool SameCode(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because this form of std::equal reads as many characters
    // from b as a has. "pt-BR" matches "pt-br", while "pt" does not. The casts keep tolower within
    // its defined range.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void UILanguageContent::Build(WindowView* view, bool landscape, ScreenEnvironment environment) {
    m_Env = std::move(environment);
    ui::Element* container = nullptr;
    if (view != nullptr) {
        view->BindControls("UILanguageScreen");
        container = &view->Container();
    } else {
        // Without a view the controls hang under an element this content owns, and binding and
        // window size are skipped.
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }
    const float width = landscape ? WindowWidthLandscape : WindowWidthPortrait;
    const int columns = landscape ? 3 : 2;
    const float buttonHeight = 88.0f;
    const float step = buttonHeight + SpaceS;
    const float top = 152.0f;

    auto& title =
        screens::AddText(*container, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, SpaceL, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    m_Title = UITextLoc(&title, "LANGUAGE");

    const auto& languages = ShippedLanguages();
    const float inner = width - 2 * SpaceXL;
    // The columns and the gaps between them fill the inner width exactly.
    const float each = (inner - SpaceS * static_cast<float>(columns - 1)) / columns;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const auto& [code, name] = languages[i];
        // Buttons fill row by row. In landscape, index 7 ("nl") lands in column 1 of row 2,
        // counted from zero.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // The operation name must match the one RegisterLanguageScreen registers for this code.
        auto& button = container->Add<UISelectionButton>("Language_" + code,
                                                         "UILanguageScreen.ChangeLanguage_" + code);
        screens::PlaceBox(button, SpaceXL + static_cast<float>(column) * (each + SpaceS),
                          top + static_cast<float>(row) * step, each, buttonHeight);
        ui::Label& caption = button.Caption();
        caption.SetFontSize(BodySize);
        caption.SetMinFontSize(BodySize * MinFitShare);
        // Each name in its own script, whatever the current language's fonts cover.
        if (m_Env.LanguageFont) {
            // An empty path means no special font, and the caption keeps its own.
            const std::string font = m_Env.LanguageFont(code, caption.FontId());
            if (!font.empty()) caption.SetFontPath(font);
        }
        caption.SetText(name);
        // Right-to-left names read as their language reads.
        caption.SetRightToLeft(code == "he");
        m_Languages.emplace_back(code, &button);
    }
    // Rounds up, so 15 languages take 5 rows in landscape and 8 in portrait. The height then drops
    // the gap after the last row and adds the bottom margin.
    const int rows = static_cast<int>((languages.size() + columns - 1) / columns);
    const float height = top + static_cast<float>(rows) * step - SpaceS + SpaceXL;
    if (view != nullptr) view->SetWindowSize({width, height});
    m_Title.Apply();
}

UILanguageContent* UILanguageScreen::Content() const {
    return Window() != nullptr ? dynamic_cast<UILanguageContent*>(Window()->Content()) : nullptr;
}

UISelectionButton* UILanguageContent::Button(std::string_view code) const {
    for (const auto& [known, button] : m_Languages)
        if (known == code) return button;
    return nullptr;
}

void UILanguageContent::OnPush(const std::shared_ptr<ScreenData>&) {
    Show();
}

void UILanguageContent::OnRefresh() {
    Show();
}

void UILanguageContent::Show() {
    // The title is applied again here, so a refresh after a language change shows it in the new
    // language.
    m_Title.Apply();
    const std::string& current = m_Env.View().ConfigData().CurLanguageISO();
    for (const auto& [code, button] : m_Languages) button->SetData(SameCode(code, current));
}

void UILanguageContent::OnOrientationChanged(DeviceOrientation, bool state) {
    Show();
    // Both states refresh the marks, but only a window being switched on is shown, without its
    // opening animation.
    if (!state) return;
    if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
}

void UILanguageContent::ChangeLanguage(const std::string& iso) {
    m_Env.Send(ChangeLanguageEvent(iso));
    CloseScreen();
}

void RegisterLanguageScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    screens::RegisterTwoWindowScreen<UILanguageScreen, UILanguageContent>(
        engine, std::string(Constants::LanguageScreen),
        [&environment](engine::SceneObject& object, UILanguageContent& content, bool landscape) {
            content.Build(WindowView::Above(object), landscape, environment);
        });

    OperationRegistry& registry = OperationRegistry::Shared();
    for (const auto& [code, name] : ShippedLanguages()) {
        // The capture copies the code, so the operation owns its string. The null content test
        // must come first: Content is null without a window, and Window() is dereferenced right
        // after it.
        registry.Register<UILanguageScreen>(
            "UILanguageScreen.ChangeLanguage_" + code, [code = code](UILanguageScreen& s) {
                UILanguageContent* content = s.Content();
                if (content == nullptr || !s.Window()->Root()->ActiveInHierarchy()) return false;
                UISelectionButton* button = content->Button(code);
                if (button == nullptr || !button->CanPress()) return false;
                content->ChangeLanguage(code);
                return true;
            });
    }
    registry.RegisterWindowControls<UILanguageScreen>("UILanguageScreen");

    ScreenCatalogue::Shared().Add({std::string(Constants::LanguageScreen), ScreenIDs::LanguageID,
                                   nullptr, "UILanguageScreen.Close"});
}

}  // namespace quillory::lindrel
