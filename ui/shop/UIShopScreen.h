#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/store/ScreenEnvironment.h"
#include "interface/layer/Label.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"
#include "ui/shop/AUIInGameShopElement.h"
#include "ui/shop/UIWatchAdShopElement.h"

namespace quillory::engine {
class Engine;
}  // namespace quillory::engine

namespace quillory::lindrel {

class WindowView;

// The shop's window: the coin balance and the wand count, the wand packs sold for coins and the
// offer of coins for a rewarded ad.
class UIShopContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UIShopContent.V";
    static constexpr const char* LandscapeTemplate = "UIShopContent.H";

    // The wand packs the shop holds, in the order shown: the product id, the operation of its
    // button, and the texts shown until the remote configuration names the product.
    struct Pack {
        const char* id;
        const char* operation;
        const char* layoutItem;
        const char* layoutPrice;
    };
    static const std::vector<Pack>& Packs();

    // Builds the elements into the window's container; `landscape` sets the offers side by
    // side. `environment` must outlive the content; `sharedOffer` (null: one of its own) is
    // shared with the screen's other window.
    void Build(WindowView* view, bool landscape,
               const ScreenEnvironment& environment = ScreenEnvironment::None(),
               std::shared_ptr<UIWatchAdShopElement::SharedOffer> sharedOffer = nullptr);

    // Every product shows itself; the balances are read.
    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override {}
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override;
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    const std::vector<std::unique_ptr<AUIInGameShopElement>>& InGameElements() const {
        return m_InGameElements;
    }
    UIWatchAdShopElement& WatchAdElement() const { return *m_WatchAd; }
    ui::Label& CoinsTxt() const { return *m_CoinsTxt; }
    ui::Label& WandsTxt() const { return *m_WandsTxt; }

private:
    void ShowBalances();

    const ScreenEnvironment* m_Env = &ScreenEnvironment::None();
    std::vector<std::unique_ptr<AUIInGameShopElement>> m_InGameElements;
    std::unique_ptr<UIWatchAdShopElement> m_WatchAd;
    ui::Label* m_CoinsTxt = nullptr;
    ui::Label* m_WandsTxt = nullptr;
    std::unique_ptr<ui::Element> m_Detached;
};

// The shop: the plain screen pattern; its close closes everything down to it.
class UIShopScreen final : public AUIScreen {
public:
    void OnClose() override { PopToSelf(); }
    UIShopContent* Content() const;
};

// Registers the shop's asset ("UIShopScreen", a window per orientation), its contents, its
// operations ("UIShopScreen.BuyProduct1", ".BuyProduct2" for the packs in order, ".WatchAd",
// ".Close", ".Backdrop") and its catalogue entry. `environment` must outlive the engine's
// screens (it may be filled in after the registration).
void RegisterShopScreen(engine::Engine& engine, const ScreenEnvironment& environment);

}  // namespace quillory::lindrel
