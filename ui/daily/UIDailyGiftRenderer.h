#pragma once

#include <string>

#include "core/store/ScreenEnvironment.h"
#include "engine/core/Component.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"

namespace quillory::lindrel {

// The daily gift's button over the board: while today's gift can be opened it shows, glowing,
// and a tap opens the pick-three chest (when no screen is open); once the gift is taken it shows
// the time left until the next local midnight ("07:05:09") and takes no taps. Enabling or
// disabling the component hides the button: after a restart on a day whose gift was taken, it
// stays hidden until the next gift.
class UIDailyGiftRenderer final : public engine::Component {
public:
    static constexpr const char* Operation = "UIDailyGiftRenderer.OpenDailyGift";
    static constexpr const char* ClipOn = "DailyGift_ON";
    static constexpr const char* ClipOff = "DailyGift_OFF";

    // Builds the button under `parent` (a HUD's root), placed for `portrait`; `environment`
    // (which must outlive the component) gives the player record, the screens and the clock.
    UIDailyGiftRenderer(ui::Element& parent, bool portrait, const ScreenEnvironment& environment);
    ~UIDailyGiftRenderer() override;

    // The button's tap: the pick-three chest.
    void OpenDailyGift();

    ui::Element& Root() const { return *m_Root; }
    ui::Button& Button() const { return *m_Button; }
    ui::Label& TimeTxt() const { return *m_TimeTxt; }
    bool GiftOn() const { return m_GiftOn; }
    // The clip played last (empty before any).
    const std::string& Clip() const { return m_Clip; }

    // Registers the scene operation (Operation) that presses the gift button showing now.
    static void RegisterOperation();

protected:
    void OnEnable() override { m_Root->SetActive(false); }
    void OnDisable() override { m_Root->SetActive(false); }
    void Update() override;
    double UpdateDueIn() const override;

private:
    void Shape(bool available);

    const ScreenEnvironment& m_Env;
    ui::Element* m_Root = nullptr;
    ui::Button* m_Button = nullptr;
    ui::Label* m_TimeTxt = nullptr;
    ui::Element* m_Glow = nullptr;
    ui::Element* m_Present = nullptr;
    bool m_GiftOn = false;
    std::string m_Clip;
};

}  // namespace quillory::lindrel
