/*
 * Lays out the shop window, keeps its figures current and connects its buttons to purchases.
 * Registration hands the screen system a builder that runs Build for a window and its orientation;
 * Build creates the wand pack cards and the ad card, and later push, refresh and rotation calls
 * bring them up to date. A press travels by operation name through the registry to a handler,
 * which finds the screen's content and passes the purchase to the matching element. The order of
 * Packs ties the two sides together, giving both the cards' places and the indices the handlers
 * use.
 */
#include "ui/shop/UIShopScreen.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/Panel.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIWindow.h"
#include "ui/hud/HudIcon.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/TwoWindowScreen.h"
#include "ui/screens/WindowView.h"
#include "ui/shop/UIWandPackShopElement.h"

namespace quillory::lindrel {

using namespace ui::style;
using screens::PlaceBox;

namespace {

constexpr float kTitleTop = SpaceXL - 8.0f;
constexpr float kBalanceTop = 168.0f;
constexpr float kBalanceHeight = 96.0f;
constexpr float kCardsTop = kBalanceTop + kBalanceHeight + SpaceL;
constexpr float kRowHeight = 200.0f;
constexpr float kColumnHeight = 400.0f;

// One balance: its picture and its count.
ui::Label& AddBalance(ui::Element& parent, const char* name, ui::HudGlyph glyph, float from,
                      float to) {
    auto& half = parent.Add<ui::Element>(name);
    half.Rect().Stretch({from, 0}, {to, 1});
    auto& icon =
        half.Add<ui::HudIcon>("Icon", glyph, glyph == ui::HudGlyph::Coin ? Gold : Ink, PaperSunken);
    icon.Rect().Place({0.5f, 0.5f}, {64.0f, 64.0f}, {-56.0f, 0.0f});
    auto& count =
        screens::AddText(half, "Count", CounterSize, Ink, ui::HorizontalAlign::Left, true);
    count.Rect().Stretch({0.5f, 0}, {1, 1}, -16.0f, 0, SpaceS, 0);
    return count;
}

}  // namespace

// A position here is also an index into m_InGameElements, because Build appends one element per
// pack in this order and the buy handlers look elements up by it. Keep the two in step when adding
// a pack.
const std::vector<UIShopContent::Pack>& UIShopContent::Packs() {
    static const std::vector<Pack> packs{
        {"ingame.wands.1", "UIShopScreen.BuyProduct1", "1x", "200"},
        {"ingame.wands.2", "UIShopScreen.BuyProduct2", "5x", "800"},
    };
    return packs;
}

// Has to run once, before a push, refresh or rotation reaches the content: those calls dereference
// the labels and the ad element made here, and the pack elements are appended to the list, not
// replaced.
void UIShopContent::Build(WindowView* view, bool landscape, const ScreenEnvironment& environment,
                          std::shared_ptr<UIWatchAdShopElement::SharedOffer> sharedOffer) {
    m_Env = &environment;
    ui::Element* container = nullptr;
    if (view != nullptr) {
        view->BindControls("UIShopScreen");
        container = &view->Container();
    } else {
        // With no view the tree hangs on an element the content owns itself, so the labels and
        // cards exist and can be used without a window.
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }
    const int offers = static_cast<int>(Packs().size()) + 1;
    const float width = landscape ? WindowWidthLandscape : WindowWidthPortrait;
    const float inner = width - 2 * SpaceXL;
    // Two packs and the ad make three offers: portrait needs 3 * 200 = 600 plus two gaps of
    // SpaceM, while landscape is one row of 400 whatever the count.
    const float cardsHeight =
        landscape ? kColumnHeight : offers * kRowHeight + (offers - 1) * SpaceM;
    if (view != nullptr) view->SetWindowSize({width, kCardsTop + cardsHeight + SpaceXL});

    auto& title =
        screens::AddText(*container, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, kTitleTop, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    screens::SetKeyText(title, "BT_SHOP");

    // What the player holds: coins and wands.
    auto& balance = container->Add<ui::Panel>("Balance", PaperSunken, kBalanceHeight * 0.5f);
    const float balanceWidth = landscape ? 640.0f : inner;
    PlaceBox(balance, (width - balanceWidth) * 0.5f, kBalanceTop, balanceWidth, kBalanceHeight);
    m_CoinsTxt = &AddBalance(balance, "Coins", ui::HudGlyph::Coin, 0.0f, 0.5f);
    m_WandsTxt = &AddBalance(balance, "Wands", ui::HudGlyph::Wand, 0.5f, 1.0f);

    auto& cards = container->Add<ui::Element>("Offers");
    PlaceBox(cards, SpaceXL, kCardsTop, inner, cardsHeight);
    // Gaps lie between the columns and not outside them, so three columns share the inner width
    // less 2 * SpaceM.
    const float columnWidth = (inner - (offers - 1) * SpaceM) / static_cast<float>(offers);
    auto place = [&](ui::Element& card, int index) {
        if (landscape)
            PlaceBox(card, static_cast<float>(index) * (columnWidth + SpaceM), 0.0f, columnWidth,
                     kColumnHeight);
        else
            PlaceBox(card, 0.0f, static_cast<float>(index) * (kRowHeight + SpaceM), inner,
                     kRowHeight);
    };
    int index = 0;
    for (const Pack& pack : Packs()) {
        auto element = std::make_unique<UIWandPackShopElement>(
            cards, pack.id, pack.operation, landscape, pack.layoutItem, pack.layoutPrice, *m_Env);
        place(element->Root(), index++);
        m_InGameElements.push_back(std::move(element));
    }
    m_WatchAd = std::make_unique<UIWatchAdShopElement>(cards, "UIShopScreen.WatchAd", landscape,
                                                       *m_Env, std::move(sharedOffer));
    // The loop leaves index one past the last pack, 2 for two packs, so the ad card takes the
    // final slot.
    place(m_WatchAd->Root(), index);
}

// Null when there is no window or its content is of another type; the handlers below test for that
// before use.
UIShopContent* UIShopScreen::Content() const {
    return Window() != nullptr ? dynamic_cast<UIShopContent*>(Window()->Content()) : nullptr;
}

void UIShopContent::ShowBalances() {
    const UserData& user = m_Env->View().UserData();
    screens::SetLiteralText(*m_CoinsTxt, std::to_string(user.Coins()));
    screens::SetLiteralText(*m_WandsTxt, std::to_string(user.MagicWands()));
}

void UIShopContent::OnPush(const std::shared_ptr<ScreenData>&) {
    for (const auto& element : m_InGameElements) element->Show();
    m_WatchAd->Show();
    ShowBalances();
}

void UIShopContent::OnRefresh() {
    for (const auto& element : m_InGameElements) element->Refresh();
    m_WatchAd->Show();
    ShowBalances();
}

void UIShopContent::OnOrientationChanged(DeviceOrientation, bool) {
    for (const auto& element : m_InGameElements) element->Show();
    m_WatchAd->Show();
    ShowBalances();
    if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
}

void RegisterShopScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    // One ad offer at a time across the shop's windows.
    auto offer = std::make_shared<UIWatchAdShopElement::SharedOffer>();
    // The offer is captured by value, so the builder and the contents it builds share ownership of
    // one flag. The environment is captured by reference and its address is kept by the content,
    // so later changes to it are seen.
    screens::RegisterTwoWindowScreen<UIShopScreen, UIShopContent>(
        engine, std::string(Constants::ShopScreen),
        [&environment, offer](engine::SceneObject& object, UIShopContent& content, bool landscape) {
            content.Build(WindowView::Above(object), landscape, environment, offer);
        });

    OperationRegistry& registry = OperationRegistry::Shared();
    for (std::size_t i = 0; i < UIShopContent::Packs().size(); ++i) {
        // The index is copied into the handler, which runs after the loop has ended; a reference
        // to it would dangle.
        registry.Register<UIShopScreen>(UIShopContent::Packs()[i].operation, [i](UIShopScreen& s) {
            UIShopContent* content = s.Content();
            // A press with no content or on a window that is not active ends here, before an
            // element is touched.
            if (content == nullptr || !s.Window()->Root()->ActiveInHierarchy()) return false;
            AUIInGameShopElement& element = *content->InGameElements()[i];
            // Asking the button again keeps the operation from starting a purchase while the
            // button itself cannot be pressed.
            if (!element.BuyButton().CanPress()) return false;
            element.BuyProduct();
            return true;
        });
    }
    registry.Register<UIShopScreen>("UIShopScreen.WatchAd", [](UIShopScreen& s) {
        UIShopContent* content = s.Content();
        if (content == nullptr || !s.Window()->Root()->ActiveInHierarchy()) return false;
        if (!content->WatchAdElement().Button().CanPress()) return false;
        content->WatchAdElement().WatchAd();
        return true;
    });
    registry.RegisterWindowControls<UIShopScreen>("UIShopScreen");

    ScreenCatalogue::Shared().Add(
        {std::string(Constants::ShopScreen), ScreenIDs::ShopID, nullptr, "UIShopScreen.Close"});
}

}  // namespace quillory::lindrel
