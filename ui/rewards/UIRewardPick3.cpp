/*
 * Runs the pick-three gift: a chest opens after a wait, then three cards take taps, the first for
 * free and the others after a rewarded ad. What has been won lives in the RewardSession shared
 * with the other window's view, while the widgets belong to this view; ShowPrize and ShowCards
 * redraw them from the session, so a window turned to can catch up. A tap runs through
 * OnItemClicked to Unlock, directly or by way of ShowAd, and Unlock records and pays the prize.
 * Init has to supply the items before that.
 */
#include "ui/rewards/UIRewardPick3.h"

#include <string>

#include "core/events/StoreEvents.h"
#include "core/store/IStoreAds.h"
#include "interface/layer/UiStyle.h"
#include "interface/messages/UIMessageHelper.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {

using namespace ui::style;

namespace {

constexpr const char* CoinGlyph = "\xE2\x97\x8F";  // a filled disc
constexpr const char* WandGlyph = "\xE2\x9C\xA6";  // a four-pointed star
constexpr const char* PlayGlyph = "\xE2\x96\xB6";

ui::ButtonLook CardBack() {
    ui::ButtonLook look = PrimaryButton();
    look.normal = Felt;
    look.pressed = FeltDeep;
    // Same as the normal colour, so a card that is disabled once it has been turned keeps its
    // frame unchanged.
    look.disabled = Felt;
    look.outlineWidth = 8.0f;
    look.outline = Gold;
    return look;
}

}  // namespace

UIRewardPick3::UIRewardPick3(ui::Element& root, bool landscape,
                             const ScreenEnvironment& environment,
                             std::shared_ptr<RewardSession> session, engine::Component& owner)
    : AUIReward(root, std::move(session)), m_Env(environment), m_Owner(owner) {
    const float width = landscape ? 1200.0f : 920.0f;
    auto& title =
        screens::AddText(root, "TitleTxt", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, SpaceXL - 8.0f, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    screens::SetKeyText(title, "DAILY_GIFT");

    const float cardWidth = landscape ? 250.0f : 240.0f;
    const float cardHeight = landscape ? 330.0f : 350.0f;
    const float gap = landscape ? 64.0f : 40.0f;
    const float top = 190.0f;
    // Landscape: 3 * 250 + 2 * 64 = 878, so the row starts at (1200 - 878) / 2 = 161. Portrait:
    // 800, starting at 60.
    const float rowWidth = 3 * cardWidth + 2 * gap;

    // The closed chest, shown while it opens.
    m_Chest = &root.Add<ui::Element>("Chest");
    // Centred on the place of the card row, so the cards appear where the chest was; in landscape
    // its top is 190 + 15 = 205.
    screens::PlaceBox(*m_Chest, (width - 360.0f) / 2, top + (cardHeight - 300.0f) / 2, 360.0f,
                      300.0f);
    auto& lid = m_Chest->Add<ui::Panel>("Lid", GoldDeep, RadiusL);
    screens::PlaceBox(lid, 0.0f, 0.0f, 360.0f, 120.0f);
    auto& box = m_Chest->Add<ui::Panel>("Box", Gold, RadiusM);
    box.SetOutline(8.0f, GoldDeep);
    // Starts 10 above the lid's lower edge at 120, so no gap shows between the two.
    screens::PlaceBox(box, 0.0f, 110.0f, 360.0f, 190.0f);
    auto& lock = box.Add<ui::Panel>("Lock", GoldDeep, 20.0f);
    lock.Rect().Place({0.5f, 1.0f}, {64.0f, 64.0f}, {0.0f, -SpaceM});
    lock.Rect().SetPivot({0.5f, 1.0f});

    m_Cards = &root.Add<ui::Element>("Cards");
    screens::PlaceBox(*m_Cards, (width - rowWidth) / 2, top, rowWidth, cardHeight);
    for (int i = 0; i < 3; ++i) {
        RewardItem& item = m_RewardItems[static_cast<std::size_t>(i)];
        const std::string index = std::to_string(i);
        item.Button = &screens::AddButton(*m_Cards, "Card" + index, "UIRewardScreen.Card" + index,
                                          CardBack(), ButtonSize);
        screens::PlaceBox(*item.Button, i * (cardWidth + gap), 0.0f, cardWidth, cardHeight);
        item.Button->Caption().SetText("?");
        item.Button->Caption().SetFontSize(120.0f);
        item.Button->Caption().SetColor(Gold);

        // The face covers the card back inside its outline of 8 and stays hidden until ShowPrize
        // finds the card collected.
        item.Face = &item.Button->Add<ui::Panel>("Face", Paper, RadiusM);
        item.Face->Rect().Stretch({0, 0}, {1, 1}, 8.0f, 8.0f, 8.0f, 8.0f);
        item.Thumbnail = &item.Face->Add<ui::Panel>("Thumbnail", Gold, 70.0f);
        item.Thumbnail->Rect().Place({0.5f, 1.0f}, {140.0f, 140.0f}, {0.0f, -SpaceL});
        item.Thumbnail->Rect().SetPivot({0.5f, 1.0f});
        item.ThumbnailGlyph = &screens::AddText(*item.Thumbnail, "Glyph", 72.0f, OnAccent);
        item.ThumbnailGlyph->Rect().Stretch({0, 0}, {1, 1});
        item.AmountTxt = &screens::AddText(*item.Face, "AmountTxt", HeadingSize, Ink,
                                           ui::HorizontalAlign::Center, true);
        item.AmountTxt->Rect().Stretch({0, 0}, {1, 0}, SpaceS, SpaceL, SpaceS, 0);
        item.AmountTxt->Rect().SetSizeDelta({-2 * SpaceS, 90.0f});
        item.AmountTxt->Rect().SetPivot({0.5f, 0.0f});
        item.AmountTxt->Rect().SetAnchoredPosition({0.0f, SpaceL});
        item.AmountTxt->SetWrap(false);
        item.Face->SetActive(false);

        auto& ad = item.Button->Add<ui::Panel>("WatchAdGO", Ink, 36.0f);
        ad.Rect().Place({1.0f, 1.0f}, {72.0f, 72.0f}, {16.0f, 16.0f});
        ad.SetOutline(4.0f, Paper);
        // A tap on the badge has to reach the card under it.
        ad.SetBlocksPointer(false);
        auto& play = screens::AddText(ad, "Glyph", 34.0f, OnAccent);
        play.Rect().Stretch({0, 0}, {1, 1}, 6, 0, 0, 0);
        play.SetText(PlayGlyph);
        item.WatchAdGO = &ad;
        ad.SetActive(false);
    }

    m_MessageContainer = &root.Add<ui::Element>("MessageContainer");
    screens::PlaceRow(*m_MessageContainer, top + cardHeight + SpaceL, 120.0f, SpaceXL);
    m_MessageTxt = &screens::AddText(*m_MessageContainer, "MessageTxt", BodySize, InkMuted);
    m_MessageTxt->Rect().Stretch({0, 0}, {1, 1});
    m_MessageTxt->SetWrap(true);
}

// `fresh` guards what should happen once per record, the shown event and the rotation hold; the
// rest runs for each window's view.
void UIRewardPick3::Init(const Pick3RewardData& data, CloseAction onClose, bool fresh) {
    m_Items = data.Items;
    m_OnClose = std::move(onClose);
    m_MessageContainer->SetActive(false);
    screens::SetLiteralText(*m_MessageTxt, "");
    if (fresh) m_Env.Send(DailyGiftShownEvent());
    // Cards the other window has turned already show as turned.
    for (int i = 0; i < 3; ++i) ShowPrize(i);
    if (Session().Opened) {
        ShowCards(true);
        return;
    }
    ShowCards(false);
    // An opening left over from an earlier Init would otherwise end its wait too soon for this
    // record.
    m_OpenChest.Stop();
    if (fresh) m_Env.LockRotation(RotationHoldSeconds);
    // The window shown opens the chest; the hidden one shows the result when it is turned to.
    if (m_Owner.IsActiveAndEnabled()) m_Owner.StartTask(m_OpenChest, OpenChest());
}

engine::Task UIRewardPick3::OpenChest() {
    co_await engine::WaitSeconds(OpenSeconds);
    // Kept in the session, so the other window's view shows the cards at once instead of waiting
    // again.
    Session().Opened = true;
    ShowCards(true);
    m_MessageContainer->SetActive(true);
}

// Shows either the chest or the cards, never both. A collected card stays disabled: with card 1
// taken, only 0 and 2 accept taps.
void UIRewardPick3::ShowCards(bool interactable) {
    m_Chest->SetActive(!interactable);
    m_Cards->SetActive(interactable);
    for (int i = 0; i < 3; ++i) {
        const bool collected = Session().Cards[static_cast<std::size_t>(i)].Collected;
        m_RewardItems[static_cast<std::size_t>(i)].Button->SetEnabled(interactable && !collected);
    }
}

// Counted from the session, so cards turned in the other window are included.
int UIRewardPick3::CollectedCount() const {
    int n = 0;
    for (const RewardSession::Card& card : Session().Cards) n += card.Collected ? 1 : 0;
    return n;
}

void UIRewardPick3::OnItemClicked(int i) {
    if (i < 0 || i >= 3) return;
    if (Session().Cards[static_cast<std::size_t>(i)].Collected) return;
    // With none collected the card is free; with one or two collected the next costs an ad.
    if (CollectedCount() > 0)
        ShowAd(i);
    else
        Unlock(i);
}

void UIRewardPick3::ShowAd(int i) {
    RewardSession& session = Session();
    // The flag is in the session, so a second ad cannot be started from either window while one is
    // running.
    if (session.WatchingAd) return;
    IStoreAds* ads = m_Env.Ads;
    // With no ad to show, the player is told so and the card stays closed, ready for another tap.
    if (ads == nullptr || !ads->HasRewarded()) {
        m_Env.Log("ADS_REWARDED_SHOW_FAILED");
        UIMessageHelper::ShowAdUnavailable();
        return;
    }
    // Set before the ad is requested, as the callbacks clear it; set afterwards, it would stay on
    // if one of them ran within the call.
    session.WatchingAd = true;
    m_Env.Log("WatchPick3RewardAd");
    m_Env.PauseTracks();
    // The session outlives a window that goes while the ad plays; the card is only turned by a
    // view that still exists.
    std::shared_ptr<RewardSession> kept = m_Session;
    // The address of the environment itself, since m_Env is a reference; the callbacks can use it
    // without going through the view.
    const ScreenEnvironment* env = &m_Env;
    ads->ShowRewarded(
        [this, i, kept, env, alive = m_Alive] {
            kept->WatchingAd = false;
            // `*alive` is tested first, before `this` is touched, and the card is checked again
            // because it may have been collected while the ad ran.
            if (*alive && !kept->Cards[static_cast<std::size_t>(i)].Collected) Unlock(i);
            env->ResumeTracks();
        },
        [kept, env] {
            kept->WatchingAd = false;
            env->ResumeTracks();
        });
}

// Expects a valid index and a card not yet collected. It checks neither, and a second call for the
// same card would pay again.
void UIRewardPick3::Unlock(int i) {
    RewardSession::Card& card = Session().Cards[static_cast<std::size_t>(i)];
    RewardItem& item = m_RewardItems[static_cast<std::size_t>(i)];
    card.Collected = true;
    item.Button->SetEnabled(false);
    item.WatchAdGO->SetActive(false);
    // Set before ShowPrize, which keeps this clip and would otherwise choose the resting one.
    item.Clip = "Card_Flip_Reward";
    m_Env.Log("ReiceivedPick3Reward");
    const RC_Pick3_Item& prize = m_Items[static_cast<std::size_t>(i)];
    // A card pays one kind of prize, and coins come first: 50 coins with 2 wands pays just the 50
    // coins, 0 coins with 2 wands pays the wands.
    if (prize.coins <= 0) {
        card.MagicWands = prize.wands;
        // Counted to the balance the store keeps, which never goes below 0 nor past its range.
        const int wands = m_Env.View().UserData().MagicWands();
        // Sent between the two reads of the balance, so the second read can pick up the change.
        m_Env.Send(AddMagicWandEvent(prize.wands));
        m_Env.CountWands(wands, m_Env.View().UserData().MagicWands(), WandCountSeconds);
    } else {
        card.Coins = prize.coins;
        // Here the balance is read before the event and the end value is worked out, so the order
        // differs from the wands above.
        const int balance = m_Env.View().UserData().Coins();
        m_Env.CountCoins(balance, balance + prize.coins, CoinCountSeconds);
        m_Env.Send(AddCoinsEvent(prize.coins));
    }
    ShowPrize(i);
    // ShowPrize redraws only the card just turned, so the closed ones get their ad badge here.
    for (int k = 0; k < 3; ++k) {
        if (Session().Cards[static_cast<std::size_t>(k)].Collected) continue;
        m_RewardItems[static_cast<std::size_t>(k)].Clip = "Card_AdIcon_Appear";
        m_RewardItems[static_cast<std::size_t>(k)].WatchAdGO->SetActive(true);
    }
    const int collected = CollectedCount();
    // The hint stays while a closed card is left, after the first and the second, and is cleared
    // with the third.
    if (collected > 0 && collected < 3)
        screens::SetKeyText(*m_MessageTxt, "GIFT_AD_MSG");
    else
        screens::SetLiteralText(*m_MessageTxt, "");
    m_Env.PlayClip("click_button");
    m_Env.Send(DailyGiftTakenEvent());
}

// Draws one card from the session alone, so it also works for a card that was turned in the other
// window.
void UIRewardPick3::ShowPrize(int i) {
    const RewardSession::Card& card = Session().Cards[static_cast<std::size_t>(i)];
    RewardItem& item = m_RewardItems[static_cast<std::size_t>(i)];
    item.Face->SetActive(card.Collected);
    item.Button->Caption().SetActive(!card.Collected);
    item.WatchAdGO->SetActive(!card.Collected && CollectedCount() > 0);
    if (!card.Collected) {
        item.Clip = CollectedCount() > 0 ? "Card_AdIcon_Idle" : "Card_Idle";
        return;
    }
    // Unlock fills in only one of the two amounts, so a card without coins is a wand card.
    const bool coins = card.Coins > 0;
    item.Thumbnail->SetColor(coins ? Gold : Sky);
    item.Thumbnail->SetOutline(6.0f, coins ? GoldDeep : Hex(0x2A5A8A));
    item.ThumbnailGlyph->SetText(coins ? CoinGlyph : WandGlyph);
    item.ThumbnailGlyph->SetColor(coins ? GoldDeep : OnAccent);
    screens::SetLiteralText(*item.AmountTxt,
                            "+" + std::to_string(coins ? card.Coins : card.MagicWands));
    if (item.Clip != "Card_Flip_Reward") item.Clip = "Card_Unlocked";
}

void UIRewardPick3::OnOrientationChanged(bool state) {
    if (!state) return;
    for (int i = 0; i < 3; ++i) {
        // Cleared so that ShowPrize picks a resting clip; a flip left from before the turn would
        // otherwise be kept.
        m_RewardItems[static_cast<std::size_t>(i)].Clip.clear();
        ShowPrize(i);
    }
    ShowCards(Session().Opened);
    m_MessageContainer->SetActive(Session().Opened);
    // A view that was hidden during Init has not started the opening. If the chest is still closed
    // it starts here, with the full wait, unless its own task is already running.
    if (!Session().Opened && !m_OpenChest.IsRunning() && m_Owner.IsActiveAndEnabled())
        m_Owner.StartTask(m_OpenChest, OpenChest());
    // Worked out again, as cards may have been turned in the other window since this one was last
    // shown.
    const int collected = CollectedCount();
    if (collected > 0 && collected < 3)
        screens::SetKeyText(*m_MessageTxt, "GIFT_AD_MSG");
    else
        screens::SetLiteralText(*m_MessageTxt, "");
}

}  // namespace quillory::lindrel
