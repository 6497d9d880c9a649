/*
 * Shows the themes in one scrolling list with a section per category, and lets each tile be
 * pressed by a named operation. Build must come first: it keeps the environment pointer and makes
 * the empty list and sections, while the tiles wait until the window is first shown.
 * LoadThumbnails then makes the tiles once and starts a task that hands out finished pictures
 * frame by frame, and Refresh reads price and selection state from the store. The element map
 * m_Themes ties these steps together: while it is empty, no tiles have been made and Refresh and
 * Find have nothing to work on.
 */
#include "ui/themes/UIThemesScreen.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/config/GameConfig.h"
#include "core/images/ImageProvider.h"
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
using screens::PlaceBox;

namespace {

constexpr float kListTop = 176.0f;
constexpr float kHeading = 72.0f;
// The exact gap between rows, but only the least gap between columns, since BuildElements spreads
// the columns over the full width.
constexpr float kGap = 16.0f;

// The order of the sections from top to bottom.
constexpr ThemeCategory kCategories[] = {ThemeCategory::BG, ThemeCategory::Front,
                                         ThemeCategory::Back};

const char* HeadingKey(ThemeCategory category) {
    switch (category) {
        case ThemeCategory::BG:
            return "THEMES_BACKGROUNDS";
        case ThemeCategory::Front:
            return "THEMES_FRONTS";
        case ThemeCategory::Back:
            return "THEMES_BACKS";
    }
    return "";
}

// BG leaves the switch and shares the final return, so a reference comes back for any value.
const std::vector<RC_Theme>& ListOf(const RC_Themes& themes, ThemeCategory category) {
    switch (category) {
        case ThemeCategory::Front:
            return themes.front_cards;
        case ThemeCategory::Back:
            return themes.back_cards;
        case ThemeCategory::BG:
            break;
    }
    return themes.backgrounds;
}

// Compares ids byte by byte without regard to case, so "Forest" matches "forest". The lengths are
// compared first because std::equal reads as many characters from b as a has. The casts keep
// negative char values out of std::tolower, where they are undefined.
bool SameId(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

const std::string& Current(const ConfigData& config, ThemeCategory category) {
    switch (category) {
        case ThemeCategory::Front:
            return config.CurFrontCardTheme();
        case ThemeCategory::Back:
            return config.CurBackCardTheme();
        case ThemeCategory::BG:
            break;
    }
    return config.CurBGTheme();
}

// Presses the element of theme `id` as a tap would: only on the window shown, while it takes
// taps.
bool PressTheme(UIThemesScreen& screen, const std::string& id) {
    UIThemesContent* content = screen.Content();
    // A content was found, so Window() is not null here.
    if (content == nullptr || !screen.Window()->Root()->ActiveInHierarchy()) return false;
    UIThemeElement* element = content->Find(id);
    if (element == nullptr || !element->Root().CanPress()) return false;
    element->SelectItem();
    return true;
}

}  // namespace

void UIThemesContent::Build(WindowView* view, bool landscape,
                            const ScreenEnvironment& environment) {
    m_Landscape = landscape;
    m_Env = &environment;
    ui::Element* container = nullptr;
    if (view != nullptr) {
        view->BindControls("UIThemesScreen");
        container = &view->Container();
    } else {
        // Without a view the controls hang under an element this content owns, so the rest of
        // Build runs the same way.
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }
    const float width = landscape ? WindowWidthLandscape : WindowWidthPortrait;
    const float height = landscape ? WindowHeightLandscape : WindowHeightPortrait;
    if (view != nullptr) view->SetWindowSize({width, height});

    auto& title =
        screens::AddText(*container, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, SpaceXL - 8.0f, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    screens::SetKeyText(title, "THEMES");

    m_List = &container->Add<ui::ScrollList>("List");
    PlaceBox(*m_List, SpaceXL, kListTop, width - 2 * SpaceXL, height - kListTop - SpaceL);
    ui::Element& content = m_List->Content();
    m_BgContainer = &content.Add<ui::Element>("Backgrounds");
    m_FrontContainer = &content.Add<ui::Element>("Fronts");
    m_BackContainer = &content.Add<ui::Element>("Backs");
}

const std::vector<std::unique_ptr<UIThemeElement>>& UIThemesContent::Themes(
    ThemeCategory category) const {
    // The result is a reference, so a category without elements needs an empty vector that
    // outlives the call.
    static const std::vector<std::unique_ptr<UIThemeElement>> none;
    auto found = m_Themes.find(category);
    return found != m_Themes.end() ? found->second : none;
}

// Unlike SameId, this match is case-sensitive. It gives null until this window has made its
// elements.
UIThemeElement* UIThemesContent::Find(const std::string& id) const {
    for (const auto& [category, elements] : m_Themes)
        for (const auto& element : elements)
            if (element->ThemeID() == id) return element.get();
    return nullptr;
}

UIThemesContent* UIThemesScreen::Content() const {
    return Window() != nullptr ? dynamic_cast<UIThemesContent*>(Window()->Content()) : nullptr;
}

void UIThemesContent::OnPush(const std::shared_ptr<ScreenData>&) {
    // Only the window shown makes its elements and asks for their thumbnails, at its own
    // sizes; the other does when the device turns to it.
    if (Object().ActiveInHierarchy()) LoadThumbnails();
    Refresh();
}

void UIThemesContent::OnOrientationChanged(DeviceOrientation, bool state) {
    if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
    if (state) {
        LoadThumbnails();
        Refresh();
    }
}

// Can be called at every showing: the elements are built only once, and a second pump is not
// started while one runs. The check on Images also covers PumpThumbnails, which uses it unchecked.
void UIThemesContent::LoadThumbnails() {
    if (m_Themes.empty()) BuildElements();
    if (m_Env->Images != nullptr && !m_PumpHandle.IsRunning())
        m_PumpHandle.Start(*this, PumpThumbnails());
}

void UIThemesContent::BuildElements() {
    const RC_Themes& themes = GameConfig::Themes();
    WindowView* view = WindowView::Of(*this);
    const float scale = view != nullptr ? view->GetCanvas().ScaleFactor() : 1.0f;
    const float inner = m_List->Rect().SizeDelta().x;
    OperationRegistry& registry = OperationRegistry::Shared();
    float top = 0.0f;
    for (const ThemeCategory category : kCategories) {
        ui::Element& section = category == ThemeCategory::BG      ? *m_BgContainer
                               : category == ThemeCategory::Front ? *m_FrontContainer
                                                                  : *m_BackContainer;
        const std::vector<RC_Theme>& list = ListOf(themes, category);
        const ui::Vec2 size = UIThemeElement::Size(category, !m_Landscape);
        // As many columns as fit, spread over the list's whole width, so that every section
        // starts and ends at the same edges as its heading.
        const int columns = std::max(1, static_cast<int>((inner + kGap) / (size.x + kGap)));
        // Rounds up: 7 themes in 5 columns give (7 + 4) / 5 = 2 rows, and an empty list gives 0.
        const int rows = (static_cast<int>(list.size()) + columns - 1) / columns;
        // With an inner width of 900 and tiles 160 wide, (900 + 16) / (160 + 16) gives 5 columns
        // and a step of 160 + 100 / 4 = 185, so the last tile runs from 740 to 900. A single
        // column would divide by zero here, so it is centred through `left` instead.
        const float step =
            columns > 1 ? size.x + (inner - columns * size.x) / (columns - 1) : size.x;
        const float left = columns > 1 ? 0.0f : (inner - size.x) / 2;

        // An empty list has no rows, and max keeps its gap count from going negative, leaving just
        // the heading's height.
        const float sectionHeight = kHeading + rows * size.y + std::max(0, rows - 1) * kGap;
        PlaceBox(section, 0.0f, top, inner, sectionHeight);

        auto& heading =
            screens::AddText(section, "Heading", BodySize, Accent, ui::HorizontalAlign::Left, true);
        heading.SetWrap(false);
        PlaceBox(heading, 0.0f, 0.0f, inner, kHeading - SpaceS);
        screens::SetKeyText(heading, HeadingKey(category));

        // Indexing creates the entry even for an empty list, so m_Themes is no longer empty and
        // LoadThumbnails will not build again.
        std::vector<std::unique_ptr<UIThemeElement>>& elements = m_Themes[category];
        int index = 0;
        for (const RC_Theme& theme : list) {
            auto element = std::make_unique<UIThemeElement>(section, *m_Env, !m_Landscape);
            PlaceBox(element->Root(), left + (index % columns) * step,
                     kHeading + (index / columns) * (size.y + kGap), size.x, size.y);
            element->LoadTheme(theme.id, theme.cost, category, scale);
            // The handler holds its own copy of the id and looks the element up at each press, so
            // it keeps no pointer to an element or a window.
            const std::string id = theme.id;
            registry.Register<UIThemesScreen>(
                UIThemeElement::OperationFor(id),
                [id](UIThemesScreen& s) { return PressTheme(s, id); });
            elements.push_back(std::move(element));
            ++index;
        }
        top += sectionHeight + SpaceL;
    }
    // Takes off the space added after the last section.
    m_List->SetContentHeight(std::max(0.0f, top - SpaceL));
}

// New elements do not know their state until this runs, so it follows LoadThumbnails. An element
// that is both current and locked shows its price, not the mark.
void UIThemesContent::Refresh() {
    const IStoreView& store = m_Env->View();
    for (const auto& [category, elements] : m_Themes) {
        const std::string& current = Current(store.ConfigData(), category);
        for (const auto& element : elements)
            element->Refresh(!store.UserData().IsThemeUnlocked(element->ThemeID()),
                             SameId(element->ThemeID(), current));
    }
}

engine::Task UIThemesContent::PumpThumbnails() {
    for (;;) {
        const bool pending = m_Env->Images->Pump();
        bool applied = true;
        // ApplyPicture stands before the && so that it runs for every element, even after one has
        // reported that it is still waiting.
        for (const auto& [category, elements] : m_Themes)
            for (const auto& element : elements) applied = element->ApplyPicture() && applied;
        // Ends once the provider has nothing pending and no element waits. A failed picture counts
        // as done, so it cannot keep the loop going.
        if (applied && !pending) co_return;
        co_await engine::NextFrame();
    }
}

// The build callback holds `environment` by reference and each content keeps its address, so it
// must outlive both.
void RegisterThemesScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    screens::RegisterTwoWindowScreen<UIThemesScreen, UIThemesContent>(
        engine, std::string(Constants::ThemesScreen),
        [&environment](engine::SceneObject& object, UIThemesContent& content, bool landscape) {
            content.Build(WindowView::Above(object), landscape, environment);
        });
    // The same name is passed to BindControls in Build, so the two must change together. The
    // operations of single themes are added later, in BuildElements.
    OperationRegistry::Shared().RegisterWindowControls<UIThemesScreen>("UIThemesScreen");
    ScreenCatalogue::Shared().Add({std::string(Constants::ThemesScreen), ScreenIDs::ThemesID,
                                   nullptr, "UIThemesScreen.Close"});
}

}  // namespace quillory::lindrel
