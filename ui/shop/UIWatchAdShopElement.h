#pragma once

#include <memory>

#include "core/store/ScreenEnvironment.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"

namespace quillory::lindrel {

// The shop's offer of coins for a rewarded ad: the coins it pays ("x50") and the button that
// plays the ad, which says when no ad is ready (pressing it then tells the player so and pays
// nothing).
class UIWatchAdShopElement {
public:
    // One offer is served at a time across every shop window that shares this.
    struct SharedOffer {
        bool WatchingAd = false;
    };

    // The card is made under `parent`, its button pressing `operation`. `environment` must
    // outlive the element; `shared` (null: one of its own) is shared with the screen's other
    // windows.
    UIWatchAdShopElement(ui::Element& parent, const std::string& operation, bool landscape,
                         const ScreenEnvironment& environment,
                         std::shared_ptr<SharedOffer> shared = nullptr);
    UIWatchAdShopElement(const UIWatchAdShopElement&) = delete;
    UIWatchAdShopElement& operator=(const UIWatchAdShopElement&) = delete;

    // The coins the offer pays and whether an ad is ready now.
    void Show();
    // Nothing while an offer is served. No rewarded ad ready: "ADS_REWARDED_SHOW_FAILED" is
    // logged and the ad-unavailable message shown. Otherwise the music pauses and the ad
    // plays; its reward counts the coin counter up by `coins_per_ad` over 2 s, gives the coins
    // and refreshes the open screens; its end, rewarded or not, resumes the music.
    void WatchAd();

    bool WatchingAd() const { return m_Offer->WatchingAd; }
    ui::Element& Root() const { return *m_Root; }
    ui::Button& Button() const { return *m_Button; }
    ui::Label& CoinAmountTxt() const { return *m_CoinAmountTxt; }
    // The button's line: "watch a video", or that no video is ready.
    ui::Label& StateTxt() const { return *m_StateTxt; }

private:
    const ScreenEnvironment* m_Env;
    std::shared_ptr<SharedOffer> m_Offer;
    ui::Element* m_Root = nullptr;
    ui::Button* m_Button = nullptr;
    ui::Label* m_CoinAmountTxt = nullptr;
    ui::Label* m_StateTxt = nullptr;
};

}  // namespace quillory::lindrel
