/*
 * Offers coins for watching a rewarded ad, on a card whose button text and opacity follow whether
 * an ad is ready. WatchAd takes the shared flag, asks for the ad and leaves the outcome to one of
 * two callbacks, each of which frees the flag and resumes the music. Because the flag lives
 * outside the element, another window sharing it cannot start a second ad in the meantime.
 */
#include "ui/shop/UIWatchAdShopElement.h"

#include <string>

#include "core/config/GameConfig.h"
#include "core/events/StoreEvents.h"
#include "core/store/IStoreAds.h"
#include "interface/layer/UiStyle.h"
#include "interface/messages/UIMessageHelper.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/shop/ShopCard.h"

namespace quillory::lindrel {

using namespace ui::style;

UIWatchAdShopElement::UIWatchAdShopElement(ui::Element& parent, const std::string& operation,
                                           bool landscape, const ScreenEnvironment& environment,
                                           std::shared_ptr<SharedOffer> shared)
    : m_Env(&environment),
      m_Offer(shared != nullptr ? std::move(shared) : std::make_shared<SharedOffer>()) {
    const shop::ShopCard card =
        shop::AddShopCard(parent, "WatchAd", ui::HudGlyph::Coin, operation, landscape, true);
    m_Root = card.root;
    m_CoinAmountTxt = card.amount;
    m_Button = card.button;
    m_StateTxt = &m_Button->Caption();
    // The film badge: the offer plays a video.
    auto& badge = m_Button->Add<ui::Panel>("WatchAdIcon", Ink, 26.0f);
    badge.Rect().Place({0.0f, 0.5f}, {52.0f, 52.0f}, {SpaceM, 0.0f});
    badge.Rect().SetPivot({0.0f, 0.5f});
    auto& play = screens::AddText(badge, "Play", 24.0f, Gold);
    play.Rect().Stretch({0, 0}, {1, 1}, 5, 2, 0, 0);
    play.SetText("\xE2\x96\xB6");
    // The caption starts to the right of the badge: the SpaceM margin, 52 of badge, then SpaceS.
    m_StateTxt->Rect().Stretch({0, 0}, {1, 1}, SpaceM + 52.0f + SpaceS, SpaceXS, SpaceM, SpaceXS);
}

void UIWatchAdShopElement::Show() {
    screens::SetLiteralText(*m_CoinAmountTxt,
                            "x" + std::to_string(GameConfig::GameSetup().coins_per_ad));
    const bool ready = m_Env->Ads != nullptr && m_Env->Ads->HasRewarded();
    screens::SetKeyText(*m_StateTxt, ready ? "WATCH_VIDEO" : "NO_AD");
    // Without an ad the button stays pressable (it says why nothing plays) but looks spent.
    m_Button->SetAlpha(ready ? 1.0f : 0.6f);
}

void UIWatchAdShopElement::WatchAd() {
    SharedOffer& offer = *m_Offer;
    if (offer.WatchingAd) return;
    // Taken before the ads are checked, so each way out from here has to give it back; left set,
    // it would block later presses in the windows sharing the offer.
    offer.WatchingAd = true;
    IStoreAds* ads = m_Env->Ads;
    if (ads == nullptr || !ads->HasRewarded()) {
        offer.WatchingAd = false;
        m_Env->Log("ADS_REWARDED_SHOW_FAILED");
        UIMessageHelper::ShowAdUnavailable();
        return;
    }
    m_Env->PauseTracks();
    // Read once as the ad starts, so the counter and the event pay the same sum even if the
    // configuration changes during playback.
    const int reward = GameConfig::GameSetup().coins_per_ad;
    // The reward is the player's even when the shop has closed by the time the ad ends; the
    // shared offer and the environment outlive the element.
    ads->ShowRewarded(
        [shared = m_Offer, env = m_Env, reward] {
            shared->WatchingAd = false;
            // The store's lifetime decides only about the counter animation; the reward event is
            // sent either way. The total is read before that event: 120 coins and a reward of 50
            // count from 120 to 170.
            if (env->Store != nullptr && !env->Store->Lifetime().expired()) {
                const int coins = env->Store->UserData().Coins();
                env->CountCoins(coins, coins + reward, 2.0f);
            }
            env->Send(AddCoinsEvent(reward));
            env->ResumeTracks();
            env->RefreshScreens();
        },
        [shared = m_Offer, env = m_Env] {
            shared->WatchingAd = false;
            env->ResumeTracks();
        });
}

}  // namespace quillory::lindrel
