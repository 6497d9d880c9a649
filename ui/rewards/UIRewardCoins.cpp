/*
 * Lays out the coin reward and pays it once, although two windows may each hold a view of it. Init
 * fills in the texts, the amount and the callbacks; Collect, reached from the button or from
 * OnClose, marks the shared session as paid and only then counts, sends the events and calls back.
 * Init has to come before Collect, which would otherwise pay 0 coins and call nobody.
 */
#include "ui/rewards/UIRewardCoins.h"

#include <string>

#include "core/events/StoreEvents.h"
#include "interface/layer/Panel.h"
#include "interface/layer/UiStyle.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {

using namespace ui::style;

UIRewardCoins::UIRewardCoins(ui::Element& root, bool landscape,
                             const ScreenEnvironment& environment,
                             std::shared_ptr<RewardSession> session)
    : AUIReward(root, std::move(session)), m_Env(environment) {
    m_TitleTxt =
        &screens::AddText(root, "TitleTxt", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(*m_TitleTxt, SpaceXL - 8.0f, 96.0f, SpaceXL + 96.0f);
    m_TitleTxt->SetWrap(false);

    // The amount on a gold coin, with the message beside it (landscape) or under it.
    const float coin = landscape ? 260.0f : 280.0f;
    // A corner radius of half the side turns the square panel into a disc.
    auto& disc = root.Add<ui::Panel>("Coin", Gold, coin / 2);
    disc.SetOutline(10.0f, GoldDeep);
    disc.SetShadow(ButtonShadow);
    m_AmountTxt = &screens::AddText(disc, "AmountTxt", HeadingSize * 1.25f, OnGold,
                                    ui::HorizontalAlign::Center, true);
    m_AmountTxt->Rect().Stretch({0, 0}, {1, 1}, SpaceM, 0, SpaceM, 0);
    m_AmountTxt->SetWrap(false);
    m_MsgTxt = &screens::AddText(root, "MsgTxt", BodySize, Ink, ui::HorizontalAlign::Center);
    m_MsgTxt->SetWrap(true);
    m_CollectBtn = &screens::AddButton(root, "CollectBtn", "UIRewardScreen.Collect",
                                       PrimaryButton(), ButtonSize);
    if (landscape) {
        screens::PlaceBox(disc, SpaceXL + 40.0f, 200.0f, coin, coin);
        // The message gets 1200 - 260 - 280 = 660 of width, level with the coin and as high.
        screens::PlaceBox(*m_MsgTxt, SpaceXL + coin + 2 * SpaceL, 200.0f, 1200.0f - coin - 280.0f,
                          coin);
        m_MsgTxt->SetAlignment(ui::HorizontalAlign::Left, ui::VerticalAlign::Middle);
        screens::PlaceBox(*m_CollectBtn, (1200.0f - 520.0f) / 2, 200.0f + coin + SpaceXL, 520.0f,
                          ButtonHeight);
    } else {
        screens::PlaceBox(disc, (920.0f - coin) / 2, 190.0f, coin, coin);
        screens::PlaceRow(*m_MsgTxt, 190.0f + coin + SpaceL, 150.0f, SpaceXL);
        // The message ends at 190 + 280 + SpaceL + 150, so the second SpaceL is the gap above the
        // button.
        screens::PlaceBox(*m_CollectBtn, (920.0f - 560.0f) / 2, 190.0f + coin + 2 * SpaceL + 150.0f,
                          560.0f, ButtonHeight);
    }
}

void UIRewardCoins::Init(const CoinsRewardData& data, CloseAction onClose) {
    m_Coins = data.Amount;
    // Literal texts are shown as they stand; otherwise the same three fields hold text keys.
    if (data.IsLiteral) {
        screens::SetLiteralText(*m_TitleTxt, data.Title);
        screens::SetLiteralText(*m_MsgTxt, data.Msg);
        screens::SetLiteralText(m_CollectBtn->Caption(), data.Ok);
    } else {
        screens::SetKeyText(*m_TitleTxt, data.Title);
        screens::SetKeyText(*m_MsgTxt, data.Msg);
        screens::SetKeyText(m_CollectBtn->Caption(), data.Ok);
    }
    screens::SetLiteralText(*m_AmountTxt, "+" + std::to_string(m_Coins));
    m_OnClose = std::move(onClose);
    m_OnConfirm = data.OnConfirm;
    // The other window's view may have collected already, in which case the button starts
    // disabled.
    m_CollectBtn->SetEnabled(!Collected());
}

void UIRewardCoins::Collect() {
    // Both windows of the screen close with it; the first to get here pays.
    if (Collected()) return;
    // Marked before anything is paid or called: the close at the end can lead back here through
    // OnClose, and the flag stops a second payment.
    AUIReward::Collect();
    m_CollectBtn->SetEnabled(false);
    // Read before the coins are added, so the display runs from the old balance to the new: 100
    // with a gift of 50 counts from 100 to 150.
    const int balance = m_Env.View().UserData().Coins();
    m_Env.CountCoins(balance, balance + m_Coins, CountSeconds);
    m_Env.Send(AddCoinsEvent(m_Coins));
    m_Env.Send(CoinGiftCollectedEvent(m_Env.View().UserData().Sessions()));
    if (m_OnConfirm) m_OnConfirm();
    // Comes last, when everything is paid and confirmed, as it closes the screen.
    if (m_OnClose) m_OnClose();
}

void UIRewardCoins::OnClose() {
    if (!Collected()) Collect();
}

}  // namespace quillory::lindrel
