#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/config/RemoteConfigRecords.h"
#include "core/store/ScreenEnvironment.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"
#include "ui/rewards/AUIReward.h"

namespace quillory::lindrel {

// The daily gift's chest: it opens (OpenSeconds), then shows three face-down cards. The first
// card the player turns is free; each further card needs a rewarded ad, and with no ad ready
// the player is told so and the card stays closed. Each card pays its prize (coins or wands) as
// it turns, and the HUD's coin or wand counter counts up to the new balance. What the cards gave is
// kept in the session, which the other window redraws from when the device turns.
class UIRewardPick3 final : public AUIReward {
public:
    static constexpr float OpenSeconds = 4.05f;
    static constexpr float RotationHoldSeconds = 4.06f;
    // How long the HUD's counters count a card's prize up.
    static constexpr float CoinCountSeconds = 2.0f;
    static constexpr float WandCountSeconds = 1.5f;

    // One card: its button, the ad icon, the prize's picture and amount, and the clip it played
    // last ("Card_Idle", "Card_Flip_Reward", "Card_AdIcon_Appear", "Card_AdIcon_Idle",
    // "Card_Unlocked").
    struct RewardItem {
        ui::Button* Button = nullptr;
        ui::Element* WatchAdGO = nullptr;
        ui::Element* Face = nullptr;
        ui::Panel* Thumbnail = nullptr;
        ui::Label* ThumbnailGlyph = nullptr;
        ui::Label* AmountTxt = nullptr;
        std::string Clip;
    };

    // `owner` runs the opening task (the content the view sits in).
    UIRewardPick3(ui::Element& root, bool landscape, const ScreenEnvironment& environment,
                  std::shared_ptr<RewardSession> session, engine::Component& owner);

    // `fresh`: the session has just begun for this record (the first of the screen's two windows
    // to be pushed); only then is the chest's opening recorded.
    void Init(const Pick3RewardData& data, CloseAction onClose, bool fresh);
    // Card `i` was tapped.
    void OnItemClicked(int i);
    void OnClose() override {}
    // The window became visible (`state`) or hidden after a turn of the device.
    void OnOrientationChanged(bool state);

    const RewardItem& Item(int i) const { return m_RewardItems.at(static_cast<std::size_t>(i)); }
    ui::Label& MessageTxt() const { return *m_MessageTxt; }
    ui::Element& MessageContainer() const { return *m_MessageContainer; }
    ui::Element& Chest() const { return *m_Chest; }
    bool IsOpening() const { return m_OpenChest.IsRunning(); }

private:
    engine::Task OpenChest();
    void ShowCards(bool interactable);
    void Unlock(int i);
    void ShowPrize(int i);
    void ShowAd(int i);
    int CollectedCount() const;

    const ScreenEnvironment& m_Env;
    engine::Component& m_Owner;
    std::array<RewardItem, 3> m_RewardItems;
    std::array<RC_Pick3_Item, 3> m_Items{};
    ui::Element* m_Cards = nullptr;
    ui::Element* m_Chest = nullptr;
    ui::Element* m_MessageContainer = nullptr;
    ui::Label* m_MessageTxt = nullptr;
    CloseAction m_OnClose;
    engine::TaskHandle m_OpenChest;
    // Cleared when the view goes away: an ad's outcome may arrive after that.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

public:
    ~UIRewardPick3() override { *m_Alive = false; }
};

}  // namespace quillory::lindrel
