/*
 * Shows the window that offers one magic wand for a rewarded ad, with a second button leading to
 * the shop. Registration supplies a builder for both orientations and binds operation names to the
 * content's methods, which PressContent reaches. WatchAd guards itself with a flag shared between
 * the windows and leaves the rest to the ad's callbacks: on a reward the wand is given, a use of
 * it is sent and the window closes; otherwise the flag is freed and the music resumes. Push,
 * refresh and rotation set the watch button to match whether an ad is ready.
 */
#include "ui/shop/UIWatchScreen.h"

#include <string>

#include "core/events/StoreEvents.h"
#include "core/store/IStoreAds.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/Panel.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"
#include "interface/manager/UIWindow.h"
#include "interface/messages/UIMessageHelper.h"
#include "ui/hud/HudIcon.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/TwoWindowScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {

using namespace ui::style;
using screens::PlaceBox;

// Creates the labels and buttons that the show methods dereference, so it has to run before the
// first push, refresh or rotation.
void UIWatchAdContent::Build(WindowView* view, bool landscape, const ScreenEnvironment& environment,
                             std::shared_ptr<SharedOffer> sharedOffer) {
    m_Env = &environment;
    // A null argument leaves the present m_Offer in place, as WatchAd needs one to dereference.
    if (sharedOffer != nullptr) m_Offer = std::move(sharedOffer);
    ui::Element* container = nullptr;
    if (view != nullptr) {
        view->BindControls("UIWatchAdScreen");
        container = &view->Container();
    } else {
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }
    // Portrait: the wand over the message over the two buttons. Landscape: the wand beside
    // the message, the buttons side by side under both.
    const float width = landscape ? WindowWidthLandscape : WindowWidthPortrait;
    const float inner = width - 2 * SpaceXL;
    const float bodyTop = 176.0f;
    const float bodyHeight = landscape ? 240.0f : 440.0f;
    // Each block starts where the one above ends: the portrait buttons begin at 176 + 440 = 616
    // plus SpaceL, the landscape ones at 416 plus SpaceL. The window's height comes from the same
    // sums, so changing a body height moves buttons and window together.
    const float buttonsTop = bodyTop + bodyHeight + SpaceL;
    const float buttonsHeight = landscape ? ButtonHeight : 2 * ButtonHeight + SpaceM;
    if (view != nullptr) view->SetWindowSize({width, buttonsTop + buttonsHeight + SpaceXL});

    auto& title =
        screens::AddText(*container, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, SpaceXL - 8.0f, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    screens::SetKeyText(title, "MAGIC_WAND");

    // The prize: a wand on a sunken disc with its count.
    auto& prize = container->Add<ui::Panel>("Prize", PaperSunken, 110.0f);
    auto& wand = prize.Add<ui::HudIcon>("Wand", ui::HudGlyph::Wand, Ink, PaperSunken);
    // Anchors from 0.18 to 0.82 give the wand 64% of the disc, about 141 of 220, at its centre.
    wand.Rect().Stretch({0.18f, 0.18f}, {0.82f, 0.82f});
    auto& chip = prize.Add<ui::Panel>("Chip", Gold, 30.0f);
    // Anchor and pivot are both the lower right corner, so the chip sits 4 inside the prize's box
    // there and its size grows up and to the left.
    chip.Rect().Place({1.0f, 0.0f}, {108.0f, 60.0f}, {-4.0f, 4.0f});
    chip.Rect().SetPivot({1.0f, 0.0f});
    m_CoinsAmountTxt = &screens::AddText(chip, "Amount", CaptionSize * 1.2f, OnGold,
                                         ui::HorizontalAlign::Center, true);
    m_CoinsAmountTxt->Rect().Stretch({0, 0}, {1, 1}, SpaceS, 0, SpaceS, 0);

    auto& message =
        screens::AddText(*container, "Message", BodySize, InkMuted, ui::HorizontalAlign::Center);
    screens::SetKeyText(message, "WATCH_AD_WAND_MSG");
    if (landscape) {
        PlaceBox(prize, SpaceXL, bodyTop, 220.0f, 220.0f);
        PlaceBox(message, SpaceXL + 220.0f + SpaceL, bodyTop, inner - 220.0f - SpaceL, bodyHeight);
    } else {
        PlaceBox(prize, (width - 220.0f) * 0.5f, bodyTop, 220.0f, 220.0f);
        // The message gets the height the picture leaves: 440 - 220 = 220, less the gap of SpaceM.
        PlaceBox(message, SpaceXL, bodyTop + 220.0f + SpaceM, inner, bodyHeight - 220.0f - SpaceM);
    }

    ui::ButtonLook offer = PrimaryButton();
    offer.normal = Gold;
    offer.pressed = Hex(0xC99130);
    offer.label = OnGold;
    m_WatchButton =
        &screens::AddButton(*container, "Watch", "UIWatchAdScreen.WatchAd", offer, ButtonSize);
    m_StateTxt = &m_WatchButton->Caption();
    auto& badge = m_WatchButton->Add<ui::Panel>("WatchAdIcon", Ink, 30.0f);
    badge.Rect().Place({0.0f, 0.5f}, {60.0f, 60.0f}, {SpaceL, 0.0f});
    badge.Rect().SetPivot({0.0f, 0.5f});
    auto& play = screens::AddText(badge, "Play", 28.0f, Gold);
    play.Rect().Stretch({0, 0}, {1, 1}, 6, 2, 0, 0);
    play.SetText("\xE2\x96\xB6");
    // The left inset clears the badge: its SpaceL margin, its width of 60 and a gap of SpaceS.
    m_StateTxt->Rect().Stretch({0, 0}, {1, 1}, SpaceL + 60.0f + SpaceS, SpaceXS, SpaceL, SpaceXS);

    m_ShopButton = &screens::AddButton(*container, "Shop", "UIWatchAdScreen.OpenShop",
                                       SecondaryButton(), ButtonSize);
    screens::SetKeyText(m_ShopButton->Caption(), "BT_SHOP");
    if (landscape) {
        // Two halves and one gap of SpaceM fill the inner width exactly, so the right button ends
        // in line with the title area's inner edge.
        const float half = (inner - SpaceM) * 0.5f;
        PlaceBox(*m_WatchButton, SpaceXL, buttonsTop, half, ButtonHeight);
        PlaceBox(*m_ShopButton, SpaceXL + half + SpaceM, buttonsTop, half, ButtonHeight);
    } else {
        PlaceBox(*m_WatchButton, SpaceXL, buttonsTop, inner, ButtonHeight);
        PlaceBox(*m_ShopButton, SpaceXL, buttonsTop + ButtonHeight + SpaceM, inner, ButtonHeight);
    }
}

// Null without a window or when the content is of another type, so callers have to test the
// result.
UIWatchAdContent* UIWatchScreen::Content() const {
    return Window() != nullptr ? dynamic_cast<UIWatchAdContent*>(Window()->Content()) : nullptr;
}

void UIWatchAdContent::ShowAdState() {
    const bool ready = m_Env->Ads != nullptr && m_Env->Ads->HasRewarded();
    screens::SetKeyText(*m_StateTxt, ready ? "WATCH_VIDEO" : "NO_AD");
    // Without an ad the button stays pressable (it says why nothing plays) but looks spent.
    m_WatchButton->SetAlpha(ready ? 1.0f : 0.6f);
}

void UIWatchAdContent::OnPush(const std::shared_ptr<ScreenData>&) {
    // States the single wand that WatchAd's reward callback sends. The two are separate literals,
    // so change them together.
    screens::SetLiteralText(*m_CoinsAmountTxt, "x1");
    ShowAdState();
}

void UIWatchAdContent::OnRefresh() {
    ShowAdState();
}

void UIWatchAdContent::OnOrientationChanged(DeviceOrientation, bool) {
    ShowAdState();
    if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
}

void UIWatchAdContent::OpenShop() {
    // Without a screen manager the press has no effect.
    if (m_Env->Screens == nullptr) return;
    // The pop is queued ahead of the push, so the request to leave comes before the request to
    // open the shop.
    m_Env->Screens->QueuePop({});
    m_Env->Screens->QueuePush(ScreenIDs::ShopID, nullptr, std::string(Constants::ShopScreen), {});
}

void UIWatchAdContent::WatchAd() {
    SharedOffer& offer = *m_Offer;
    if (offer.WatchingAd) return;
    // Set before the ads are checked, so that a second press is turned away from here on. The
    // failure branch and both callbacks clear it again; a new way out has to do the same.
    offer.WatchingAd = true;
    IStoreAds* ads = m_Env->Ads;
    if (ads == nullptr || !ads->HasRewarded()) {
        offer.WatchingAd = false;
        m_Env->Log("ADS_REWARDED_SHOW_FAILED");
        UIMessageHelper::ShowAdUnavailable();
        return;
    }
    m_Env->Log("WatchRewardWand");
    m_Env->PauseTracks();
    // The wand is the player's even when the window has gone by the time the ad ends; only the
    // close is left out then.
    ads->ShowRewarded(
        [this, alive = m_Alive, shared = m_Offer, env = m_Env] {
            shared->WatchingAd = false;
            // The event goes out before the count is read, since the check below expects the new
            // wand in the total: starting from 0 it should read 1, and a 0 is reported.
            env->Send(AddMagicWandEvent(1));
            const int wands = env->View().UserData().MagicWands();
            if (wands < 1)
                env->ReportException(
                    "[WatchAd] Watched an AD successfully but wand was not given! Cur wands " +
                    std::to_string(wands));
            env->ResumeTracks();
            // The use is sent only when the total shows a wand, so a grant that did not arrive is
            // reported and not followed by a use.
            if (wands >= 1) env->Send(UseMagicWandEvent(1.0f));
            // CloseScreen is the one call here that goes through the captured content; the lines
            // above work from the other captures. Code added here that needs the content belongs
            // behind the same test.
            if (*alive) CloseScreen();
        },
        [shared = m_Offer, env = m_Env] {
            // No wand and no close on this path: with the flag freed, a later press can ask for
            // another ad.
            shared->WatchingAd = false;
            env->ResumeTracks();
        });
}

// Both windows get the same offer through the captured pointer, so an ad started in one
// orientation blocks a second start in the other. The environment is captured by reference and has
// to outlive the builder and the contents it makes.
void RegisterWatchAdScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    auto offer = std::make_shared<UIWatchAdContent::SharedOffer>();
    screens::RegisterTwoWindowScreen<UIWatchScreen, UIWatchAdContent>(
        engine, std::string(Constants::WatchAdScreen),
        [&environment, offer](engine::SceneObject& object, UIWatchAdContent& content,
                              bool landscape) {
            content.Build(WindowView::Above(object), landscape, environment, offer);
        });

    OperationRegistry& registry = OperationRegistry::Shared();
    registry.Register<UIWatchScreen>("UIWatchAdScreen.WatchAd", [](UIWatchScreen& s) {
        return screens::PressContent(s, &UIWatchAdContent::WatchButton, &UIWatchAdContent::WatchAd);
    });
    registry.Register<UIWatchScreen>("UIWatchAdScreen.OpenShop", [](UIWatchScreen& s) {
        return screens::PressContent(s, &UIWatchAdContent::ShopButton, &UIWatchAdContent::OpenShop);
    });
    registry.RegisterWindowControls<UIWatchScreen>("UIWatchAdScreen");

    ScreenCatalogue::Shared().Add({std::string(Constants::WatchAdScreen), ScreenIDs::WatchAdID,
                                   nullptr, "UIWatchAdScreen.Close"});
}

}  // namespace quillory::lindrel
