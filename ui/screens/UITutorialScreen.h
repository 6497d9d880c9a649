#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/store/ScreenEnvironment.h"
#include "engine/core/Task.h"
#include "essentials/collections/UDictionary.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"
#include "ui/screens/tutorial/TutorialArt.h"

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

class WindowView;

// The how-to-play window: illustrated pages, one at a time, drawn with the player's card art;
// the previous and next buttons with the step text between them ("2 / 5"), and the play button
// unless the opener hides it ("HIDE_PLAY"). Closing the window, however it is closed, marks the
// player's onboarding completed, so the first game start does not open it again.
class UITutorialContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UITutorialContent.V";
    static constexpr const char* LandscapeTemplate = "UITutorialContent.H";
    // Card images taken in one frame: an image is decoded from its PNG the first time, so the
    // art arrives over the first frames of the show animation instead of in one long frame.
    static constexpr int ImagesPerFrame = 2;
    // What the screen's two windows share, so that a turn of the device keeps it: the page
    // shown (_CurrentIdx) and whether the window was left by its play button, or its close
    // already logged, this opening (_Watched).
    struct SharedPage {
        std::int32_t CurrentIdx = 0;
        bool Watched = false;
    };

    // The page before the current one, when there is one.
    void PreviousMessage();
    // The page after the current one, when there is one.
    void NextMessage();
    // Closes the window by its play button.
    void Play();

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override;
    void OnFocus() override {}
    void OnFocusLost() override {}
    // Takes the player's card art again (a theme chosen meanwhile).
    void OnRefresh() override;
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    // Builds the pages and controls into the window's container; `landscape` puts the text and
    // the controls in a column beside the picture. `environment` gives the store's view (the
    // card art, the onboarding flag), the dispatch of events and analytics; `page` (null: one
    // of its own) is shared with the screen's other window.
    void Build(WindowView* view, bool landscape, ScreenEnvironment environment = {},
               std::shared_ptr<SharedPage> page = nullptr);
    // The page shown, from 0.
    std::int32_t CurrentIdx() const { return m_Page->CurrentIdx; }

    // The pages by index, from 0.
    const brackenkit::essentials::UDictionary<int, ui::Element*>& Messages() const {
        return m_Messages;
    }
    ui::Label& StepTxt() const { return *m_StepTxt; }
    ui::Button& PrevButton() const { return *m_PrevButton; }
    ui::Button& NextButton() const { return *m_NextButton; }
    ui::Button& PlayButton() const { return *m_PlayButton; }
    // Every card of the pictures, with the art it shows.
    const std::vector<tutorial::TutorialCard*>& Cards() const { return m_Cards; }
    // Whether cards are still waiting for their art.
    bool ArtPending() const { return m_ArtHandle.IsRunning(); }

private:
    // Shows the current page with its step text and the buttons' states.
    void ShowCurrentMessage();
    void SetPageActive(int index, bool active);
    // Where the text sits: it takes the play button's room when there is none.
    void PlaceTexts(bool playShown);
    // The stock page's rule as the player's unrestricted-dealing setting makes it.
    void ShowStockRule();
    // Gives every card the player's card art, the current page's first,
    // ImagesPerFrame images a frame.
    void ApplyArt();
    engine::Task ApplyArtTask();

    brackenkit::essentials::UDictionary<int, ui::Element*> m_Messages;
    ui::Label* m_StepTxt = nullptr;
    ui::Button* m_PrevButton = nullptr;
    ui::Button* m_NextButton = nullptr;
    ui::Button* m_PlayButton = nullptr;
    tutorial::Chevron* m_PrevChevron = nullptr;
    tutorial::Chevron* m_NextChevron = nullptr;
    std::vector<ui::Label*> m_Bodies;
    ui::Label* m_StockBody = nullptr;
    std::vector<tutorial::TutorialCard*> m_Cards;
    // The cards of each page, by page index.
    std::vector<std::vector<tutorial::TutorialCard*>> m_PageCards;
    engine::TaskHandle m_ArtHandle;
    WindowView* m_View = nullptr;
    bool m_Landscape = false;
    ScreenEnvironment m_Env;
    std::shared_ptr<SharedPage> m_Page = std::make_shared<SharedPage>();
    // Stand-ins for a content made without a window view (bare tests): the same elements, unseen.
    std::unique_ptr<ui::Element> m_Detached;
};

// The how-to-play screen: the plain screen pattern; its close closes everything down to it.
class UITutorialScreen final : public AUIScreen {
public:
    void OnClose() override { PopToSelf(); }
    UITutorialContent* Content() const;
};

// Registers the tutorial's asset ("UITutorialScreen", a window per orientation), its contents,
// its operations ("UITutorialScreen.PreviousMessage", ".NextMessage", ".Play", ".Close",
// ".Backdrop") and its catalogue entry. Its windows are made with `environment`, which must
// outlive the registration.
void RegisterTutorialScreen(engine::Engine& engine,
                            const ScreenEnvironment& environment = ScreenEnvironment::None());

}  // namespace quillory::lindrel
