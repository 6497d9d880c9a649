#pragma once

#include <string>

#include "core/store/ScreenEnvironment.h"
#include "interface/layer/Element.h"
#include "ui/shop/AUIInGameShopElement.h"

namespace quillory::lindrel {

// A pack of magic wands sold for coins: the wand picture, the count ("5x") and the button with
// the price. Its product is the remote configuration's in-game product of the same id.
class UIWandPackShopElement final : public AUIInGameShopElement {
public:
    // The card is made under `parent`, its button pressing `operation`; `layoutItem` and
    // `layoutPrice` are the texts shown until a product of the id is found. `environment` must
    // outlive the element.
    UIWandPackShopElement(ui::Element& parent, std::string id, const std::string& operation,
                          bool landscape, const std::string& layoutItem,
                          const std::string& layoutPrice, const ScreenEnvironment& environment);

    // Reads the first in-game product whose id equals the element's, ignoring case; without
    // one nothing changes (the layout's texts stay, and the pack holds no wands for no coins).
    void Show() override;
    // Too few coins: the shop's not-enough-coins message, and nothing else. Otherwise the coins
    // count down by the price over 2 s and the wands up by the pack over 1.5 s on the game
    // screen's counters, the price is spent and the wands given (both saved, never below 0;
    // the wands also count as gained in the current game), "BuyWandStore_{wands}" is logged
    // and the open screens are refreshed.
    void BuyProduct() override;

    ui::Button& BuyButton() const override { return *m_Button; }
    ui::Element& Root() const { return *m_Root; }
    ui::Label& ItemTxt() const { return *m_ItemTxt; }
    int Wands() const { return m_Wands; }
    int CoinCost() const { return m_CoinCost; }

private:
    const ScreenEnvironment* m_Env;
    ui::Element* m_Root = nullptr;
    ui::Label* m_ItemTxt = nullptr;
    ui::Button* m_Button = nullptr;
    int m_Wands = 0;
    int m_CoinCost = 0;
};

}  // namespace quillory::lindrel
