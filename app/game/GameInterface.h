#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/store/ScreenEnvironment.h"
#include "engine/sdl/DrawList.h"

namespace quillory::engine {
struct DrawLayer;
class IUrlOpener;
class LayerStack;
class Scene;
}  // namespace quillory::engine

namespace quillory::lindrel {
class ImageProvider;
class LindrelStore;
class ScreenLayer;
struct StoreEnvironment;
class WinAnimationDrawer;
}  // namespace quillory::lindrel

namespace quillory::lindrel::ui {
class Canvas;
class HudLayer;
class TextMeasure;
}  // namespace quillory::lindrel::ui

namespace quillory::lindrel::app {

// What lies over the board in the game scene, the same in the window and headless: the goals of
// the day, the HUD with its counters and tooltip channels, the win celebration's drawing and
// its hide button, and the screens. Headless, it draws into layers nobody shows and measures text
// with a fixed advance, so a script's presses reach the same controls a finger would.
class GameInterface {
public:
    struct Layers {
        engine::DrawLayer* Hud = nullptr;      // pixel-space, above the board
        engine::DrawLayer* Win = nullptr;      // pixel-space, above the HUD
        engine::DrawLayer* Screens = nullptr;  // pixel-space, above the celebration
        // Pixel-space, above the screens: the HUD's goals button while the goal balloon
        // points at it, so that it is seen and taken over the balloon's backdrop.
        engine::DrawLayer* Raised = nullptr;
        ui::TextMeasure* Text = nullptr;
        engine::FontId Font{};  // letters the celebration's texts
    };

    // Null layers or text: the interface makes its own, which nothing draws.
    explicit GameInterface(Layers layers);
    ~GameInterface();
    GameInterface(const GameInterface&) = delete;
    GameInterface& operator=(const GameInterface&) = delete;

    // What the settings show and open: the version, the game services' base address (empty: the
    // built-in host) and the opener of addresses (must outlive the interface; null opens nothing).
    void SetAppDetails(std::string version, std::string servicesAddress, engine::IUrlOpener* urls);

    // Before the store is made: its tooltips and coin counts reach the HUD once it exists.
    void Connect(StoreEnvironment& environment);
    // The game scene is loading (the store exists): the screens' environment is filled in over
    // the store, then the goals, the HUD and the celebration are made.
    void FillGameScene(engine::Scene& scene);
    // What the screens, the HUD and the celebration are made with; filled in when the game scene
    // loads, so screens registered earlier find it complete when they open.
    const ScreenEnvironment& Environment() const { return m_Environment; }

    ui::HudLayer* Hud() const { return m_Hud.get(); }

    // Where a control that presses `operation` is drawn, so that a process driving the window
    // with a real pointer knows where to click: the topmost screen's control first, then the
    // HUD's. Rectangles are in the layer's pixels (origin bottom-left, y up) beside the size of
    // the screen they lie on.
    struct ControlArea {
        float x = 0, y = 0, width = 0, height = 0;  // left, bottom and size
        float screenWidth = 0, screenHeight = 0;
        bool pressable = false;  // shown, enabled and under no group that refuses taps
    };
    // None when no shown control presses `operation`; a pressable one wins over one that is not.
    std::optional<ControlArea> FindControl(std::string_view operation) const;

    // Types `utf8` into the top screen's text field as a keyboard would: into the field that
    // has the focus, else the first shown field, which takes the focus as a tap would give it.
    // False when the top screen shows no field that takes text.
    bool TypeText(std::string_view utf8);
    // The keyboard's text, erase key and enter key, for the top screen's focused text field
    // (nothing happens without one).
    void FeedText(std::string_view utf8);
    void FeedBackspace();
    void FeedSubmit();

private:
    class Driver;

    void ConnectScreens(LindrelStore& store);
    void Update(float dt);
    // The soonest the HUD's or the shown windows' elements have work of their own; the
    // celebration's touch area follows the celebration, which moves in frames of its own.
    double UpdateDueIn() const;
    void DrawWin(engine::DrawList& list) const;
    // The canvas of the top screen's window; null while no screen shows.
    ui::Canvas* TopCanvas() const;

    std::unique_ptr<engine::LayerStack> m_OwnLayers;
    std::unique_ptr<ui::TextMeasure> m_OwnText;
    Layers m_Layers;
    ScreenEnvironment m_Environment;
    // Before the HUD and the screens, so it outlives what shows its pictures.
    std::unique_ptr<ImageProvider> m_Images;
    std::unique_ptr<ui::HudLayer> m_Hud;
    std::unique_ptr<ScreenLayer> m_Screens;
    std::unique_ptr<WinAnimationDrawer> m_WinDrawer;
    std::uint32_t m_WinTarget = 0;
};

}  // namespace quillory::lindrel::app
