/*
 * Shows a fixed list of games as a grid of tiles, where a tap logs the click and opens the game's
 * address. Registration ties a portrait and a landscape content to one cached screen. Build runs
 * when a content is made and sizes the window for the whole grid, but leaves the grid empty; the
 * first OnPush fills it with tiles. Both steps work out the grid from the same tile size, gap and
 * column count, so these have to change together.
 */
#include "ui/screens/UIGamesScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/UrlOpener.h"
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

namespace {

// Not owned: whoever sets it keeps the opener alive until it is replaced or set back to null.
engine::IUrlOpener* g_Opener = nullptr;

// Build sizes the grid from these and OnPush places the tiles by them.
constexpr float kTile = 360.0f;
constexpr float kTileHeight = 380.0f;

// The icon ids and the colours their tiles are drawn in.
engine::Color IconColor(const std::string& icon) {
    if (icon == "icon_tidewick") return Hex(0x3F7FBF);
    if (icon == "icon_pebblefold") return Hex(0xB34A35);
    if (icon == "icon_skyloom") return Hex(0x7A5BA6);
    // An id that matches none of the tests ends here, as "icon_marrow" from the list below does.
    return Hex(0x276B54);
}

}  // namespace

const std::vector<UIGamesContent::Game>& UIGamesContent::Games() {
    static const std::vector<Game> games{
        {"Tidewick", "https://games.quillory.example/tidewick", "icon_tidewick"},
        {"Pebblefold", "https://games.quillory.example/pebblefold", "icon_pebblefold"},
        {"Skyloom", "https://games.quillory.example/skyloom", "icon_skyloom"},
        {"Marrow Lane", "https://games.quillory.example/marrow-lane", "icon_marrow"},
    };
    return games;
}

void UIGamesContent::SetUrlOpener(engine::IUrlOpener* opener) {
    g_Opener = opener;
}

engine::IUrlOpener& UIGamesContent::UrlOpener() {
    static engine::SystemUrlOpener system;
    // The choice is made on each call, so an opener set later also serves tiles that already
    // exist.
    return g_Opener != nullptr ? *g_Opener : system;
}

UIOurGameThumb::UIOurGameThumb(ui::Element& parent, const ScreenEnvironment& environment)
    : m_Env(&environment) {
    m_Root = &parent.Add<ui::Element>("Game");
    m_Button = &m_Root->Add<ui::Button>("Button");
    ui::ButtonLook look = SecondaryButton();
    look.normal = PaperSunken;
    look.pressed = Line;
    look.outlineWidth = 0.0f;
    look.shadow = {};
    m_Button->SetLook(look);
    m_Button->Rect().Stretch({0, 0}, {1, 1});
    m_Button->Caption().SetActive(false);
    // The handler keeps this object's address, so a tile must not be copied or moved once built;
    // the content holds its tiles by unique_ptr, which keeps them in place while the vector grows.
    m_Button->onClick = [this] {
        Click();
    };

    m_Image = &m_Button->Add<ui::Panel>("Image", Accent, RadiusL);
    m_Image->Rect().Place({0.5f, 1.0f}, {220.0f, 220.0f}, {0.0f, -SpaceL});
    m_Image->Rect().SetPivot({0.5f, 1.0f});
    m_Image->SetShadow(ButtonShadow);
    m_Letter =
        &screens::AddText(*m_Image, "Letter", 120.0f, OnAccent, ui::HorizontalAlign::Center, true);
    m_Letter->Rect().Stretch({0, 0}, {1, 1}, 0, 8, 0, 0);
    m_Title =
        &screens::AddText(*m_Button, "Title", BodySize, Ink, ui::HorizontalAlign::Center, true);
    m_Title->Rect().Stretch({0, 0}, {1, 0}, SpaceS, SpaceM, SpaceS, 0);
    m_Title->Rect().SetPivot({0.5f, 0.0f});
    // The label is anchored to both sides of the button, so its width is given as a difference:
    // the button's width less SpaceS on each side, with a fixed height of 88.
    m_Title->Rect().SetSizeDelta({-2 * SpaceS, 88.0f});

    auto& reward = m_Button->Add<ui::Panel>("Reward", Gold, 28.0f);
    reward.Rect().Place({1.0f, 1.0f}, {140.0f, 56.0f}, {-SpaceS, -SpaceS});
    reward.Rect().SetPivot({1.0f, 1.0f});
    m_Reward = &reward;
    m_RewardTxt = &screens::AddText(reward, "RewardTxt", CaptionSize, OnGold,
                                    ui::HorizontalAlign::Center, true);
    m_RewardTxt->Rect().Stretch({0, 0}, {1, 1}, SpaceS, 0, SpaceS, 0);
    m_Reward->SetActive(false);
}

void UIOurGameThumb::SetData(const std::string& gameName, const std::string& uri,
                             const std::string& icon, int coins) {
    m_Image->SetColor(IconColor(icon));
    // The letter on the icon is the first char of the name, "T" for "Tidewick"; an empty name
    // leaves it blank.
    m_Letter->SetText(gameName.empty() ? std::string() : gameName.substr(0, 1));
    m_Uri = uri;
    screens::SetLiteralText(*m_Title, gameName);
    // With 0 or fewer coins the badge is hidden and its old text stays; 5 coins show "+5".
    m_Reward->SetActive(coins > 0);
    if (coins > 0) screens::SetLiteralText(*m_RewardTxt, "+" + std::to_string(coins));
}

void UIOurGameThumb::Click() {
    if (m_Uri.empty()) return;
    m_Env->Log("OurGameClicked", "MainMenu", m_Title->Text());
    UIGamesContent::UrlOpener().OpenUrl(m_Uri);
}

void UIGamesContent::Build(WindowView* view, bool landscape, const ScreenEnvironment& environment) {
    m_Landscape = landscape;
    m_Env = &environment;
    ui::Element* container = nullptr;
    if (view != nullptr) {
        view->BindControls("UIGamesScreen");
        container = &view->Container();
    } else {
        // Without a window view the elements hang under a root the content owns itself, so OnPush
        // finds a container to fill either way.
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }
    const int columns = landscape ? 4 : 2;
    // Rounds up so that a part-filled last row still counts: four games give (4 + 1) / 2 = 2 rows
    // in portrait and (4 + 3) / 4 = 1 in landscape. The gaps lie only between tiles, hence one
    // fewer than the columns or rows.
    const int rows = (static_cast<int>(Games().size()) + columns - 1) / columns;
    const float gridWidth = columns * kTile + (columns - 1) * SpaceM;
    const float gridHeight = rows * kTileHeight + (rows - 1) * SpaceM;
    const float top = 176.0f;
    if (view != nullptr) view->SetWindowSize({gridWidth + 2 * SpaceXL, top + gridHeight + SpaceXL});

    auto& title =
        screens::AddText(*container, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, SpaceXL - 8.0f, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    screens::SetKeyText(title, "MORE_GAMES");
    m_Container = &container->Add<ui::Element>("Games");
    screens::PlaceBox(*m_Container, SpaceXL, top, gridWidth, gridHeight);
}

UIGamesContent* UIGamesScreen::Content() const {
    // Null until the screen has a window, and also when the window's content is of another type.
    return Window() != nullptr ? dynamic_cast<UIGamesContent*>(Window()->Content()) : nullptr;
}

void UIGamesContent::OnPush(const std::shared_ptr<ScreenData>&) {
    // Built once per content: a cached page opened again keeps its tiles.
    if (!m_GameCells.empty()) return;
    // Has to match the column count in Build, or the tiles would not fit the size reserved for
    // them.
    const int columns = m_Landscape ? 4 : 2;
    int index = 0;
    for (const Game& game : Games()) {
        auto cell = std::make_unique<UIOurGameThumb>(*m_Container, *m_Env);
        // Fills row by row: in portrait, index 3 lands in column 1 of row 1, at x = 360 + SpaceM
        // and y = 380 + SpaceM.
        screens::PlaceBox(cell->Root(), static_cast<float>(index % columns) * (kTile + SpaceM),
                          static_cast<float>(index / columns) * (kTileHeight + SpaceM), kTile,
                          kTileHeight);
        // Zero coins keep the reward badge hidden on this page.
        cell->SetData(game.name, game.uri, game.icon, 0);
        m_GameCells.push_back(std::move(cell));
        ++index;
    }
}

void UIGamesContent::OnOrientationChanged(DeviceOrientation, bool) {
    if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
}

void RegisterGamesScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    screens::RegisterTwoWindowScreen<UIGamesScreen, UIGamesContent>(
        engine, std::string(Constants::GamesScreen),
        [&environment](engine::SceneObject& object, UIGamesContent& content, bool landscape) {
            // The template keeps only a reference to the environment and hands it on each time a
            // content is made, which may be long after this function has returned.
            content.Build(WindowView::Above(object), landscape, environment);
        },
        [](UIGamesScreen& screen) { screen.KeepCached = true; });
    // The name is the same one Build passes to BindControls, so the two have to be changed
    // together.
    OperationRegistry::Shared().RegisterWindowControls<UIGamesScreen>("UIGamesScreen");
    ScreenCatalogue::Shared().Add(
        {std::string(Constants::GamesScreen), ScreenIDs::GamesID, nullptr, "UIGamesScreen.Close"});
}

}  // namespace quillory::lindrel
