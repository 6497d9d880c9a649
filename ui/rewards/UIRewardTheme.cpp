/*
 * Lays out the theme reward and grants the theme by one of two paths: Collect for the button,
 * OnClose for a screen that goes away uncollected. Both check Collected() first and mark the
 * reward before sending ThemeRewardedEvent, so whichever path comes second does nothing.
 */
#include "ui/rewards/UIRewardTheme.h"

#include "core/events/StoreEvents.h"
#include "core/themes/ThemeLoader.h"
#include "interface/layer/Panel.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/ScreenID.h"
#include "interface/manager/UIConstants.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {

using namespace ui::style;

UIRewardTheme::UIRewardTheme(ui::Element& root, bool landscape,
                             const ScreenEnvironment& environment,
                             std::shared_ptr<RewardSession> session)
    : AUIReward(root, std::move(session)), m_Env(environment) {
    auto& title =
        screens::AddText(root, "TitleTxt", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, SpaceXL - 8.0f, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    screens::SetKeyText(title, "NEW_THEME");

    // The thumbnail on a sunken frame, so that a theme without a picture still shows its place.
    const float frameWidth = landscape ? 560.0f : 600.0f;
    const float frameHeight = landscape ? 280.0f : 420.0f;
    auto& frame = root.Add<ui::Panel>("Frame", PaperSunken, RadiusM);
    frame.SetOutline(3.0f, Line);
    // Centred by hand in the window's width: x is (1200 - 560) / 2 = 320 in landscape and (920 -
    // 600) / 2 = 160 in portrait. The widths repeat those of the reward window's size and must
    // change with them.
    screens::PlaceBox(frame, ((landscape ? 1200.0f : 920.0f) - frameWidth) / 2, 190.0f, frameWidth,
                      frameHeight);
    m_Thumbnail = &frame.Add<ui::Image>("Thumbnail");
    m_Thumbnail->Rect().Stretch({0, 0}, {1, 1}, SpaceS, SpaceS, SpaceS, SpaceS);
    m_Thumbnail->SetPreserveAspect(true);
    m_CollectBtn = &screens::AddButton(root, "CollectBtn", "UIRewardScreen.Collect",
                                       PrimaryButton(), ButtonSize);
    screens::SetKeyText(m_CollectBtn->Caption(), "COLLECT");
    const float width = landscape ? 1200.0f : 920.0f;
    screens::PlaceBox(*m_CollectBtn, (width - 560.0f) / 2, 190.0f + frameHeight + SpaceXL, 560.0f,
                      ButtonHeight);
}

void UIRewardTheme::Init(const std::string& themeID, CloseAction onClose) {
    m_ThemeID = themeID;
    m_OnClose = std::move(onClose);
    m_Thumbnail->SetSprite(std::string(ThemesBundle), ThumbnailAsset(themeID));
    // Without its picture (headless, or a theme the bundle lacks) the frame shows empty.
    m_Thumbnail->SetActive(m_Thumbnail->Texture().value != 0);
    // A reward already collected shows its button disabled when Init runs again for it.
    m_CollectBtn->SetEnabled(!Collected());
}

void UIRewardTheme::Collect() {
    if (Collected()) return;
    // Marked before the event and the close, since closing the screen leads to OnClose, which
    // would otherwise send the event again.
    AUIReward::Collect();
    m_CollectBtn->SetEnabled(false);
    // The event unlocks the theme and refreshes the open screens.
    m_Env.Send(ThemeRewardedEvent(m_ThemeID));
    // Closing comes before the push: the reward screen pops itself only while it is on top, so
    // with the themes screen already above it, it would stay open.
    if (m_OnClose) m_OnClose();
    m_Env.Push(ScreenIDs::ThemesID, nullptr, std::string(Constants::ThemesScreen));
}

void UIRewardTheme::OnClose() {
    if (Collected()) return;
    AUIReward::Collect();
    m_Env.Send(ThemeRewardedEvent(m_ThemeID));
}

}  // namespace quillory::lindrel
