/*
 * Sells one wand pack: it draws the card, fills in the amount and price from the game
 * configuration, and carries out the purchase. Show copies the product's figures into m_Wands and
 * m_CoinCost, and BuyProduct works from those two numbers, not from the label texts. A purchase
 * goes out through the environment as counter animations, store events, a log line and a screen
 * refresh.
 */
#include "ui/shop/UIWandPackShopElement.h"

#include <algorithm>
#include <string>

#include "core/config/GameConfig.h"
#include "core/events/StoreEvents.h"
#include "interface/layer/UiStyle.h"
#include "interface/messages/UIMessageHelper.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/shop/ShopCard.h"

namespace quillory::lindrel {

namespace {

// The four-iterator std::equal also compares lengths, so a mere prefix is no match. The unsigned
// char casts matter because std::tolower is undefined for negative values other than EOF.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

UIWandPackShopElement::UIWandPackShopElement(ui::Element& parent, std::string id,
                                             const std::string& operation, bool landscape,
                                             const std::string& layoutItem,
                                             const std::string& layoutPrice,
                                             const ScreenEnvironment& environment)
    : AUIInGameShopElement(std::move(id)), m_Env(&environment) {
    const shop::ShopCard card = shop::AddShopCard(parent, "WandPack", ui::HudGlyph::Wand, operation,
                                                  landscape, /*gold=*/false);
    m_Root = card.root;
    m_ItemTxt = card.amount;
    m_Button = card.button;
    // The coin and price added below take the place of the button's own caption, which would
    // otherwise show along with them.
    m_Button->Caption().SetActive(false);
    m_PriceTxt = &shop::AddCoinPrice(*m_Button, ui::style::ButtonSize, ui::style::OnAccent);
    screens::SetLiteralText(*m_ItemTxt, layoutItem);
    screens::SetLiteralText(*m_PriceTxt, layoutPrice);
}

void UIWandPackShopElement::Show() {
    const auto& products = GameConfig::InApps().ingame;
    const auto product = std::find_if(products.begin(), products.end(), [this](const auto& p) {
        return EqualsIgnoringCase(p.id, m_ID);
    });
    if (product == products.end()) return;
    m_Wands = product->prize.wands;
    m_CoinCost = product->coin_cost;
    screens::SetLiteralText(*m_ItemTxt, std::to_string(m_Wands) + "x");
    screens::SetLiteralText(*m_PriceTxt, std::to_string(m_CoinCost));
}

void UIWandPackShopElement::BuyProduct() {
    const UserData& user = m_Env->View().UserData();
    const int coins = user.Coins();
    if (coins < m_CoinCost) {
        UIMessageHelper::ShowNotEnoughCoinsInShop([](UIMessageResponse) {});
        return;
    }
    const int wands = user.MagicWands();
    // The counters get totals worked out before the events go out. With 900 coins and 3 wands, a
    // pack of 5 for 800 runs the coins from 900 to 100 and the wands from 3 to 8.
    m_Env->CountCoins(coins, std::max(0, coins - m_CoinCost), 2.0f);
    m_Env->CountWands(wands, std::max(0, wands + m_Wands), 1.5f);
    // The wand event also counts the wands as gained in the current game.
    m_Env->Send(AddCoinsEvent(-m_CoinCost));
    m_Env->Send(AddMagicWandEvent(m_Wands));
    m_Env->Log("BuyWandStore_" + std::to_string(m_Wands));
    m_Env->RefreshScreens();
}

}  // namespace quillory::lindrel
