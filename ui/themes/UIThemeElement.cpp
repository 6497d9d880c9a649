#include "ui/themes/UIThemeElement.h"

#include <algorithm>
#include <cmath>

#include "core/events/StoreEvents.h"
#include "core/images/ImageProvider.h"
#include "interface/layer/UiStyle.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {

using namespace ui::style;

namespace {

// Below the thumbnail: the price chip's row.
constexpr float kPriceRow = 56.0f;
constexpr float kInset = 10.0f;
// The price chip's width at most: a wide tile keeps a chip of the same size as the others.
constexpr float kPriceWidth = 150.0f;

}  // namespace

ui::Vec2 UIThemeElement::Size(ThemeCategory category, bool portrait) {
    // Upright, the sizes of the themes' own layout; turned, the same shapes at the landscape
    // window's scale, half again as large as the layout's own turned sizes so that a price
    // stays readable at the window's reference resolution.
    switch (category) {
        case ThemeCategory::BG:
            return portrait ? ui::Vec2{160.0f, 280.0f} : ui::Vec2{124.0f, 248.0f};
        case ThemeCategory::Front:
            return portrait ? ui::Vec2{550.0f, 280.0f} : ui::Vec2{322.0f, 150.0f};
        case ThemeCategory::Back:
            return portrait ? ui::Vec2{185.0f, 280.0f} : ui::Vec2{124.0f, 210.0f};
    }
    return {};
}

std::string UIThemeElement::OperationFor(const std::string& id) {
    return "UIThemesScreen.SelectItem." + id;
}

UIThemeElement::UIThemeElement(ui::Element& parent, const ScreenEnvironment& environment,
                               bool portrait)
    : m_Env(&environment), m_Portrait(portrait) {
    m_Root = &parent.Add<ui::Button>("Theme");
    ui::ButtonLook look = SecondaryButton();
    look.normal = PaperSunken;
    look.pressed = Line;
    look.outlineWidth = 0.0f;
    look.cornerRadius = RadiusS;
    look.shadow = {};
    m_Root->SetLook(look);
    m_Root->Caption().SetActive(false);
    m_Root->onClick = [this] {
        SelectItem();
    };

    m_Image = &m_Root->Add<ui::Image>("Image");
    m_Image->Rect().Stretch({0, 0}, {1, 1}, kInset, kPriceRow, kInset, kInset);
    m_Image->SetPreserveAspect(true);
    // A quiet place until the thumbnail has been made.
    m_Image->SetColor(Line);

    // The price: a coin and the cost, while the theme is not owned.
    auto& price = m_Root->Add<ui::Panel>("Price", Gold, 22.0f);
    price.Rect().Place({0.5f, 0.0f}, {kPriceWidth, 44.0f}, {0.0f, 6.0f});
    price.Rect().SetPivot({0.5f, 0.0f});
    m_Price = &price;
    auto& coin = price.Add<ui::Panel>("Coin", Hex(0xF6D27A), 11.0f);
    coin.SetOutline(3.0f, GoldDeep);
    coin.Rect().Place({0.0f, 0.5f}, {22.0f, 22.0f}, {8.0f, 0.0f});
    coin.Rect().SetPivot({0.0f, 0.5f});
    m_CoinsValueTxt = &screens::AddText(price, "CoinsValueTxt", CaptionSize, OnGold,
                                        ui::HorizontalAlign::Center, true);
    m_CoinsValueTxt->SetWrap(false);
    m_CoinsValueTxt->Rect().Stretch({0, 0}, {1, 1}, 32.0f, 2.0f, 6.0f, 0.0f);

    // The mark of the selected theme: a round check in the price row.
    auto& mark = m_Root->Add<ui::Panel>("Mark", Accent, 22.0f);
    mark.Rect().Place({0.5f, 0.0f}, {44.0f, 44.0f}, {0.0f, 6.0f});
    mark.Rect().SetPivot({0.5f, 0.0f});
    auto& check = screens::AddText(mark, "Check", CaptionSize, OnAccent);
    check.Rect().Stretch({0, 0}, {1, 1}, 0, 2, 0, 0);
    check.SetText("\xE2\x9C\x93");
    m_Mark = &mark;
    m_Mark->SetActive(false);
}

void UIThemeElement::LoadTheme(const std::string& themeID, int coins, ThemeCategory cat,
                               float pixelScale) {
    m_ThemeID = themeID;
    m_Cost = coins;
    m_Category = cat;
    m_Root->SetOperation(OperationFor(themeID));
    const ui::Vec2 size = Size(cat, m_Portrait);
    m_Root->Rect().SetSizeDelta(size);
    m_Price->Rect().SetSizeDelta({std::min(kPriceWidth, size.x - 2 * kInset), 44.0f});
    screens::SetLiteralText(*m_CoinsValueTxt, std::to_string(coins));
    if (m_Env->Images != nullptr) {
        const float scale = pixelScale > 0.0f ? pixelScale : 1.0f;
        m_Picture = m_Env->Images->GetThemeThumbnail(
            themeID, cat, static_cast<int>(std::lround((size.x - 2 * kInset) * scale)),
            static_cast<int>(std::lround((size.y - kPriceRow - kInset) * scale)));
    }
    ApplyPicture();
}

bool UIThemeElement::ApplyPicture() {
    if (m_Picture == nullptr) return true;
    if (!m_Picture->Ready) return false;
    if (m_Picture->Texture && m_Picture->Texture != m_Image->Texture()) {
        m_Image->SetTexture(m_Picture->Texture, {static_cast<float>(m_Picture->Width),
                                                 static_cast<float>(m_Picture->Height)});
        m_Image->SetColor(engine::Color{1, 1, 1, 1});
    }
    return true;
}

void UIThemeElement::Refresh(bool locked, bool selected) {
    m_Locked = locked;
    m_Selected = selected;
    m_Price->SetActive(locked);
    m_Mark->SetActive(selected && !locked);
    // The selected theme is framed in the accent colour.
    ui::ButtonLook look = m_Root->Look();
    look.outlineWidth = selected && !locked ? 6.0f : 0.0f;
    look.outline = Accent;
    m_Root->SetLook(look);
}

void UIThemeElement::SelectItem() {
    m_Env->Send(ThemeSelectedEvent(m_Category, m_ThemeID, m_Cost));
}

}  // namespace quillory::lindrel
