#pragma once

#include <memory>

#include "core/store/ScreenEnvironment.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"
#include "ui/rewards/AUIReward.h"

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

class UIRewardCoins;
class UIRewardPick3;
class UIRewardTheme;
class WindowView;

// The reward screen's window: the view that the record under "RW_DATA" (a
// std::shared_ptr<RewardData>) asks for — coins, a theme, or the pick-three chest — and nothing
// without one. Closing the screen closes the view, which pays out what is still due.
class UIRewardContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UIRewardContent.V";
    static constexpr const char* LandscapeTemplate = "UIRewardContent.H";

    UIRewardContent();
    ~UIRewardContent() override;

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override;
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override {}
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    // Builds the three views; `session` is shared with the screen's other window (null: one of
    // its own).
    void Build(WindowView* view, bool landscape,
               const ScreenEnvironment& environment = ScreenEnvironment::None(),
               std::shared_ptr<RewardSession> session = nullptr);

    // The view in use (null before a push with a record).
    AUIReward* ActiveReward() const { return m_ActiveReward; }
    UIRewardCoins& CoinsContent() const { return *m_CoinsContent; }
    UIRewardTheme& ThemeContent() const { return *m_ThemeContent; }
    UIRewardPick3& RewardPick3Content() const { return *m_RewardPick3Content; }

private:
    void Activate(AUIReward* reward);

    std::unique_ptr<ui::Element> m_Detached;
    std::unique_ptr<UIRewardCoins> m_CoinsContent;
    std::unique_ptr<UIRewardTheme> m_ThemeContent;
    std::unique_ptr<UIRewardPick3> m_RewardPick3Content;
    AUIReward* m_ActiveReward = nullptr;
    WindowView* m_View = nullptr;
    bool m_Landscape = false;
};

// The reward screen: it closes itself only while it is the top screen, so that a reward paid
// while another screen covers it does not close that one.
class UIRewardScreen final : public AUIScreen {
public:
    void OnClose() override {
        if (IsTopScreen()) PopTop();
    }
    UIRewardContent* Content() const;
};

// Registers the reward screen's asset ("UIRewardScreen", a window per orientation), its
// contents, its operations ("UIRewardScreen.Collect", ".Card0" to ".Card2", ".Close",
// ".Backdrop") and its catalogue entry. Its windows are made with `environment`, which must
// outlive the registration.
void RegisterRewardScreen(engine::Engine& engine,
                          const ScreenEnvironment& environment = ScreenEnvironment::None());

}  // namespace quillory::lindrel
