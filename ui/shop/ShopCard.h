#pragma once

#include <string>

#include "interface/layer/Button.h"
#include "interface/layer/Element.h"
#include "interface/layer/Label.h"
#include "ui/hud/HudIcon.h"

namespace quillory::lindrel::shop {

// The parts of one offer of the shop: a sunken card with the product's picture, its amount
// beside (portrait) or under (landscape) the picture, and its button. The card is placed by
// its maker.
struct ShopCard {
    ui::Element* root = nullptr;
    ui::HudIcon* icon = nullptr;
    ui::Label* amount = nullptr;
    ui::Button* button = nullptr;
};

// Portrait: a row, the button on the right; landscape: a column, the button at the bottom.
// `gold` gives the button the gold face of the offers that cost nothing.
ShopCard AddShopCard(ui::Element& parent, const std::string& name, ui::HudGlyph glyph,
                     const std::string& operation, bool landscape, bool gold);

// A gold coin followed by `label`'s text, centred in `parent`: the price on a buy button.
ui::Label& AddCoinPrice(ui::Element& parent, float size, engine::Color color);

}  // namespace quillory::lindrel::shop
