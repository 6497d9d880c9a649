#pragma once

#include <memory>

#include "core/store/ScreenEnvironment.h"
#include "interface/layer/Label.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

class BalloonHand;
class MascotSlot;
class ScreenMascot;
class WindowView;

// The goal balloon's window: the mascot beside a message that completed goals wait to be
// collected ("MB_DATA" says how many), and a hand pointing at the HUD's goals button, which
// the HUD raises above the screens while the balloon shows. The HUD opens it once per player.
class UIBalloonContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UIBalloonContent.V";
    static constexpr const char* LandscapeTemplate = "UIBalloonContent.H";
    // The HandBtnId of the HUD's goals button.
    static constexpr int GoalsButtonId = 1;

    // `mascot` (may be null) stands beside the message.
    void Build(WindowView* view, bool landscape, ScreenMascot* mascot = nullptr);

    // Reads "MB_DATA" when present: the count in the message, and the button the hand points at
    // (the hand is hidden for a button it does not know).
    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override;
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override {}
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    ui::Label& DescriptionTxt() const { return *m_DescriptionTxt; }
    BalloonHand& Hand() const { return *m_Hand; }

private:
    ui::Label* m_DescriptionTxt = nullptr;
    BalloonHand* m_Hand = nullptr;
    MascotSlot* m_Slot = nullptr;
    ScreenMascot* m_Mascot = nullptr;
    std::unique_ptr<ui::Element> m_Detached;
};

// The goal balloon: its close (close control or backdrop) closes everything down to it and then
// tells the store, and the HUD, that the balloon was closed (BalloonWindowClosed).
class UIBalloonScreen final : public AUIScreen {
public:
    void SetEnvironment(const ScreenEnvironment* environment) { m_Env = environment; }
    void OnClose() override;
    UIBalloonContent* Content() const;

private:
    const ScreenEnvironment* m_Env = &ScreenEnvironment::None();
};

// Registers the balloon's asset ("UIBalloonScreen"), its contents, its operations
// ("UIBalloonScreen.Close", ".Backdrop") and its catalogue entry. `environment` must outlive
// the engine's screens.
void RegisterBalloonScreen(engine::Engine& engine, const ScreenEnvironment& environment);

}  // namespace quillory::lindrel
