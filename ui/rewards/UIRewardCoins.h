#pragma once

#include <memory>

#include "core/store/ScreenEnvironment.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "ui/rewards/AUIReward.h"

namespace quillory::lindrel {

// The coin reward: a title, the amount on a coin, a message and the collect button. Collecting
// counts the coin display up, adds the coins, records the gift for this session and calls the
// record's confirmation; closing the screen any other way collects too.
class UIRewardCoins final : public AUIReward {
public:
    static constexpr float CountSeconds = 2.0f;

    // Builds the view under `root`; `landscape` lays it out wider and lower.
    UIRewardCoins(ui::Element& root, bool landscape, const ScreenEnvironment& environment,
                  std::shared_ptr<RewardSession> session);

    void Init(const CoinsRewardData& data, CloseAction onClose);
    void Collect() override;
    void OnClose() override;

    int Coins() const { return m_Coins; }
    ui::Label& TitleTxt() const { return *m_TitleTxt; }
    ui::Label& MsgTxt() const { return *m_MsgTxt; }
    ui::Label& ButtonTxt() const { return m_CollectBtn->Caption(); }
    ui::Label& AmountTxt() const { return *m_AmountTxt; }
    ui::Button& CollectBtn() const { return *m_CollectBtn; }

private:
    const ScreenEnvironment& m_Env;
    ui::Label* m_TitleTxt = nullptr;
    ui::Label* m_MsgTxt = nullptr;
    ui::Label* m_AmountTxt = nullptr;
    ui::Button* m_CollectBtn = nullptr;
    int m_Coins = 0;
    CloseAction m_OnClose;
    std::function<void()> m_OnConfirm;
};

}  // namespace quillory::lindrel
