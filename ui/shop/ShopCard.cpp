/*
 * Builds the card a shop offer is drawn on, and the coin-and-price line that is laid over a
 * button. Both functions add elements to a parent the caller hands in and give back pointers or a
 * reference to the new parts, so the caller can set texts without searching the tree. The card's
 * own box is left unset; its children follow whatever box it gets through their anchors.
 */
#include "ui/shop/ShopCard.h"

#include "interface/layer/Panel.h"
#include "interface/layer/UiStyle.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel::shop {

using namespace ui::style;

ShopCard AddShopCard(ui::Element& parent, const std::string& name, ui::HudGlyph glyph,
                     const std::string& operation, bool landscape, bool gold) {
    ShopCard card;
    auto& root = parent.Add<ui::Panel>(name, PaperSunken, RadiusM);
    card.root = &root;
    card.icon = &root.Add<ui::HudIcon>("Icon", glyph, glyph == ui::HudGlyph::Coin ? Gold : Ink,
                                       PaperSunken);
    card.amount =
        &screens::AddText(root, "Amount", CounterSize * 1.3f, Ink, ui::HorizontalAlign::Left, true);
    ui::ButtonLook look = PrimaryButton();
    if (gold) {
        look.normal = Gold;
        look.pressed = Hex(0xC99130);
        look.label = OnGold;
    }
    card.button = &screens::AddButton(root, "Buy", operation, look, ButtonSize);
    if (landscape) {
        card.icon->Rect().Place({0.5f, 1.0f}, {120.0f, 120.0f}, {0.0f, -SpaceL});
        card.icon->Rect().SetPivot({0.5f, 1.0f});
        card.amount->SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Middle);
        card.amount->Rect().Stretch({0, 1}, {1, 1}, SpaceM, 0, SpaceM, 0);
        card.amount->Rect().SetPivot({0.5f, 1.0f});
        // Both vertical anchors sit at the card's top, so the height has to come from here: 72,
        // with the width SpaceM short of the card on each side.
        card.amount->Rect().SetSizeDelta({-2 * SpaceM, 72.0f});
        card.amount->Rect().SetAnchoredPosition({0.0f, -(SpaceL + 120.0f + SpaceS)});
        card.button->Rect().Stretch({0, 0}, {1, 0}, SpaceM, 0, SpaceM, 0);
        card.button->Rect().SetPivot({0.5f, 0.0f});
        card.button->Rect().SetSizeDelta({-2 * SpaceM, ButtonHeight});
        card.button->Rect().SetAnchoredPosition({0.0f, SpaceM});
    } else {
        card.icon->Rect().Place({0.0f, 0.5f}, {104.0f, 104.0f}, {SpaceL, 0.0f});
        card.icon->Rect().SetPivot({0.0f, 0.5f});
        // The right inset of 360 keeps the amount clear of the button, which is 320 wide and set
        // in by SpaceM.
        card.amount->Rect().Stretch({0, 0}, {1, 1}, SpaceL + 104.0f + SpaceM, 0, 360.0f, 0);
        card.button->Rect().Place({1.0f, 0.5f}, {320.0f, ButtonHeight}, {-SpaceM, 0.0f});
        card.button->Rect().SetPivot({1.0f, 0.5f});
    }
    return card;
}

ui::Label& AddCoinPrice(ui::Element& parent, float size, engine::Color color) {
    // The coin and the price sit together about the middle: a price of up to four digits.
    const float coin = size * 1.3f;
    auto& icon = parent.Add<ui::HudIcon>("Coin", ui::HudGlyph::Coin, Gold, Gold);
    // With the pivot set below, the coin's right edge lies left of the middle. At size 40 the coin
    // is 52 wide and ends at -14, and the label starts at -8, a gap of 6.
    icon.Rect().Place({0.5f, 0.5f}, {coin, coin}, {-size * 0.35f, 0.0f});
    icon.Rect().SetPivot({1.0f, 0.5f});
    auto& label = screens::AddText(parent, "Price", size, color, ui::HorizontalAlign::Left, true);
    label.Rect().Stretch({0.5f, 0}, {1, 1}, -size * 0.2f, SpaceXS, SpaceS, SpaceXS);
    return label;
}

}  // namespace quillory::lindrel::shop
