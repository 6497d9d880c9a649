#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/config/ThemeCategory.h"
#include "core/store/ScreenEnvironment.h"
#include "interface/layer/Button.h"
#include "interface/layer/Image.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"

namespace quillory::lindrel {

struct ProvidedPicture;

// One theme on the themes screen: its thumbnail, its price while the player does not own it,
// and a mark while it is the selected one of its category. A tap asks the store for it.
class UIThemeElement {
public:
    // The element's rectangle (width × height, reference pixels) in each layout.
    static ui::Vec2 Size(ThemeCategory category, bool portrait);
    // The registered operation that taps the element of theme `id`.
    static std::string OperationFor(const std::string& id);

    // The element is made under `parent`; `environment` must outlive it.
    UIThemeElement(ui::Element& parent, const ScreenEnvironment& environment, bool portrait);

    // Takes the theme, its price and its category, asks for its thumbnail at the size shown
    // (`pixelScale`: screen pixels per reference pixel) and sizes the element.
    void LoadTheme(const std::string& themeID, int coins, ThemeCategory cat, float pixelScale);
    // Shows the price while `locked`, the mark while `selected`.
    void Refresh(bool locked, bool selected);
    // Takes the thumbnail once it has been made; true once it has (or failed).
    bool ApplyPicture();
    // Asks the store for the theme: selected when owned, else offered for its price.
    void SelectItem();

    const std::string& ThemeID() const { return m_ThemeID; }
    ThemeCategory Category() const { return m_Category; }
    int Cost() const { return m_Cost; }
    bool Locked() const { return m_Locked; }
    bool Selected() const { return m_Selected; }
    bool Portrait() const { return m_Portrait; }

    ui::Button& Root() const { return *m_Root; }
    ui::Image& Image() const { return *m_Image; }
    ui::Element& Price() const { return *m_Price; }
    ui::Label& CoinsValueTxt() const { return *m_CoinsValueTxt; }
    ui::Element& Mark() const { return *m_Mark; }
    const ProvidedPicture* Picture() const { return m_Picture.get(); }

private:
    const ScreenEnvironment* m_Env;
    bool m_Portrait;
    ui::Button* m_Root = nullptr;
    ui::Image* m_Image = nullptr;
    ui::Element* m_Price = nullptr;
    ui::Label* m_CoinsValueTxt = nullptr;
    ui::Element* m_Mark = nullptr;
    std::shared_ptr<const ProvidedPicture> m_Picture;
    std::string m_ThemeID;
    std::int32_t m_Cost = 0;
    ThemeCategory m_Category = ThemeCategory::BG;
    bool m_Locked = false;
    bool m_Selected = false;
};

}  // namespace quillory::lindrel
