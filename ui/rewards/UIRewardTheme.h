#pragma once

#include <memory>
#include <string>

#include "core/store/ScreenEnvironment.h"
#include "interface/layer/Button.h"
#include "interface/layer/Image.h"
#include "interface/layer/Label.h"
#include "ui/rewards/AUIReward.h"

namespace quillory::lindrel {

// A theme given to the player: its thumbnail and the collect button. Collecting unlocks the
// theme and opens the themes screen; closing the screen any other way unlocks it without
// opening that screen.
class UIRewardTheme final : public AUIReward {
public:
    UIRewardTheme(ui::Element& root, bool landscape, const ScreenEnvironment& environment,
                  std::shared_ptr<RewardSession> session);

    void Init(const std::string& themeID, CloseAction onClose);
    void Collect() override;
    void OnClose() override;

    const std::string& ThemeID() const { return m_ThemeID; }
    ui::Image& Thumbnail() const { return *m_Thumbnail; }
    ui::Button& CollectBtn() const { return *m_CollectBtn; }

private:
    const ScreenEnvironment& m_Env;
    ui::Image* m_Thumbnail = nullptr;
    ui::Button* m_CollectBtn = nullptr;
    std::string m_ThemeID;
    CloseAction m_OnClose;
};

}  // namespace quillory::lindrel
