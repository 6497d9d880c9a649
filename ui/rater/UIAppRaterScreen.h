#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/store/ScreenEnvironment.h"
#include "engine/core/Task.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/layer/TextInput.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"

namespace quillory::engine {
class Engine;
}  // namespace quillory::engine

namespace quillory::lindrel {

class WindowView;

namespace rater {
class SmileFace;
}  // namespace rater

// Where the app rater sends the player, and what its feedback mail says of the game.
struct AppRaterLinks {
    // The application's page in the platform's app store (five stars).
    std::string StorePage;
    // The maker's support address the feedback is mailed to.
    std::string SupportAddress;
    // The feedback mail's subject names these.
    std::string ProductName;
    std::string Platform;
    std::string Version;

    // The shared constants' store page and support address, this build's version and platform.
    static AppRaterLinks Default();
};

// The app rater's window: a smile and five stars to rate the game; five stars open the store
// page, fewer turn the window into a feedback form mailed to the maker.
class UIAppRaterContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UIAppRaterContent.V";
    static constexpr const char* LandscapeTemplate = "UIAppRaterContent.H";
    static constexpr std::size_t FeedbackMaxLength = 1000;

    // What the screen's two windows share, so that the one shown after a turn of the device
    // shows the same rate, panel and text.
    struct SharedRating {
        int CurrentRate = 5;
        bool Feedback = false;
        std::string Text;
    };

    // `environment` (its Urls opens the links) must outlive the content.
    void Build(WindowView* view, bool landscape,
               const ScreenEnvironment& environment = ScreenEnvironment::None(),
               AppRaterLinks links = AppRaterLinks::Default(),
               std::shared_ptr<SharedRating> shared = nullptr);

    // Ignored unless 0 <= rate <= 5. The rate is taken at once; the smile and the stars follow
    // it at the next frame (a new rate replaces one still waiting).
    void SetRate(int rate);
    // Rates the current rate: five stars open the store page and close the window, fewer show
    // the feedback form; either way the rate goes to the store.
    void OnSendRate();
    // Closes the window; logs "AppRaterNotNowClicked".
    void NotNow();
    // With a feedback text: opens the feedback mail and closes the window. Without, nothing.
    void OnSendFeedback();

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override {}
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override {}
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    int CurrentRate() const { return m_Shared->CurrentRate; }
    ui::Element& RatePanel() const { return *m_RatePanel; }
    ui::Element& FeedbackPanel() const { return *m_FeedbackPanel; }
    rater::SmileFace& Smile() const { return *m_Smile; }
    ui::Button& Star(int stars) const { return *m_Stars[static_cast<std::size_t>(stars - 1)]; }
    ui::Button& Submit() const { return *m_Submit; }
    ui::Button& NotNowButton() const {
        return m_FeedbackPanel->ActiveSelf() ? *m_NotNowFeedback : *m_NotNowRate;
    }
    ui::Button& SendFeedback() const { return *m_Send; }
    ui::TextInput& FeedbackInputText() const { return *m_FeedbackInputText; }

private:
    engine::Task AnimateSmiles(int rate);
    // Shows the shared rating: panel, smile, stars and text.
    void Apply();

    const ScreenEnvironment* m_Env = &ScreenEnvironment::None();
    AppRaterLinks m_Links;
    std::shared_ptr<SharedRating> m_Shared = std::make_shared<SharedRating>();
    ui::Element* m_RatePanel = nullptr;
    ui::Element* m_FeedbackPanel = nullptr;
    rater::SmileFace* m_Smile = nullptr;
    std::array<ui::Button*, 5> m_Stars{};
    ui::Button* m_Submit = nullptr;
    ui::Button* m_NotNowRate = nullptr;
    ui::Button* m_NotNowFeedback = nullptr;
    ui::Button* m_Send = nullptr;
    ui::TextInput* m_FeedbackInputText = nullptr;
    engine::TaskHandle m_AnimateSmilesHandle;
    std::unique_ptr<ui::Element> m_Detached;
};

// The app rater: the plain screen pattern; its close closes the top screen.
class UIAppRaterScreen final : public AUIScreen {
public:
    void OnClose() override { PopTop(); }
    UIAppRaterContent* Content() const;
};

// Registers the rater's asset ("UIAppRaterScreen", a window per orientation), its contents, its
// operations ("UIAppRaterScreen.Star1" to ".Star5", ".OnSendRate", ".NotNow",
// ".OnSendFeedback", ".Close", ".Backdrop") and its catalogue entry. `environment` must outlive
// the engine's screens.
void RegisterAppRaterScreen(engine::Engine& engine, const ScreenEnvironment& environment,
                            AppRaterLinks links = AppRaterLinks::Default());

}  // namespace quillory::lindrel
