#pragma once

#include <string>

#include "interface/layer/Button.h"
#include "interface/layer/Label.h"

namespace quillory::lindrel {

// One product of the shop sold for coins: its product id and its price as shown. The shop calls
// Show when it opens or turns, Refresh when the open screens are refreshed, and BuyProduct when
// the product's button is pressed.
class AUIInGameShopElement {
public:
    explicit AUIInGameShopElement(std::string id) : m_ID(std::move(id)) {}
    virtual ~AUIInGameShopElement() = default;
    AUIInGameShopElement(const AUIInGameShopElement&) = delete;
    AUIInGameShopElement& operator=(const AUIInGameShopElement&) = delete;

    virtual void Show() {}
    virtual void Refresh() {}
    virtual void BuyProduct() = 0;

    const std::string& ID() const { return m_ID; }
    ui::Label& PriceTxt() const { return *m_PriceTxt; }
    // The button that buys the product.
    virtual ui::Button& BuyButton() const = 0;

protected:
    std::string m_ID;
    ui::Label* m_PriceTxt = nullptr;
};

}  // namespace quillory::lindrel
