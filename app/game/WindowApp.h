#pragma once

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game/DesktopWindowData.h"
#include "app/game/LindrelApp.h"
#include "engine/sdl/DeviceFacts.h"
#include "engine/sdl/DrawList.h"

namespace quillory::engine {
class SdlDriver;
struct DrawLayer;
}  // namespace quillory::engine

namespace brackenkit::essentials {
class BundleTextures;
}

namespace quillory::lindrel::ui {
class TextMeasure;
}

namespace quillory::lindrel {
class SplashScreen;
class UIBG;
class UIBGOverlay;
}  // namespace quillory::lindrel

namespace quillory::lindrel::app {

// The application in an SDL window: the same start-up, store and scenes as headless, with the
// window's device facts, real frame times, the background behind the board, the splash during
// start-up and the pause overlay when the window loses the input focus.
//
// On the desktop the window's shape is the device's orientation: under Auto the handler follows
// the window's shape; when it turns the screen for a Portrait or Landscape setting, the window
// takes that shape (a new window's size, NewWindowSize, or 540 x 960 and 1280 x 720 where the
// display's usable area is unknown), once the rotation lock, if any, has run out. A resized
// window gives the handler its new screen ratio, and is laid out anew in the next frame.
//
// The window opens where the last run left it (DesktopWindowData in the data folder: its normal
// rectangle, maximised, full screen); a first run opens it landscape over 80 % of the display's
// usable area, or portrait when the orientation setting is Portrait.
class WindowApp final : private IFrameSource {
public:
    static constexpr int PortraitWidth = 540, PortraitHeight = 960;
    static constexpr int LandscapeWidth = 1280, LandscapeHeight = 720;

    struct Options {
        LindrelApp::Options App;
        // Window points; 0: where the last run left the window, or a new window of the stored
        // orientation setting's shape (portrait for Portrait, landscape otherwise).
        int Width = 0;
        int Height = 0;
        bool Hidden = false;
        bool SoftwareRenderer = false;
        // Run frames as fast as they come instead of at the engine's target frame rate.
        bool Unpaced = false;
        std::string VideoDriver;    // empty: SDL's choice
        std::string SplashFont;     // TrueType file for the splash's text
        std::string InterfaceFont;  // TrueType file of the labels that name no font of their own
        std::string InterfaceBoldFont;  // and of the screens' titles and buttons
        // With a script: where the cards are on screen (CardRects.h) is written here before
        // the first command and after every answer. Empty: nowhere.
        std::string CardRectsPath;
    };

    // Opens the window. Throws std::runtime_error when no window can be made.
    explicit WindowApp(Options options);
    ~WindowApp() override;

    // The start-up, with the window drawing as it goes. False with `error` set as headless, or
    // when the window was closed before the first game was ready.
    bool Start(std::string* error);
    // One frame: events, the frame function, the window's follow-up (ratio, shape), pacing.
    // While nothing moves, the window then sleeps up to `maxSleepSeconds` until the next event
    // or task due (0: no longer than the frame pacing would). False once the window was asked
    // to close.
    bool Step(double maxSleepSeconds = 0.0);
    // Frames until the window closes; with a script (a path or "-"), its commands run between
    // frames and its end closes the window. Returns the exit status.
    int Run(const std::string& script);
    // The last frame as PNG; false when it cannot be written.
    bool SaveScreenshot(const std::string& path) const;
    // Every pending save written out; to be called before the process ends.
    void Shutdown();

    LindrelApp& App() { return *m_App; }
    engine::SdlDriver& Driver() { return *m_Driver; }

private:
    int RunFor(double seconds) override;
    int RunUntil(const std::function<bool()>& done, int maxFrames) override;

    void FillGameScene(engine::Scene& scene);
    void ShowSplash();
    void FollowDevice();
    // Saves where the window stands when that changed: `now`, or when the last save is a
    // second old.
    void RememberPlacement(bool now);
    void DrawWorld(engine::DrawList& list) const;
    // The regular face of the current language's fonts (the splash font before there is one).
    engine::FontId LanguageFont() const;
    void DrawOverlays(engine::DrawList& list) const;
    void OnFocus(bool focused);
    void AdoptBoardView();
    void WriteCardRects() const;
    // Draws only what is active and not being destroyed, as a search of the scene would find.
    template <class T>
    static bool Drawable(const T* component);

    Options m_Options;
    // Read before the window opens (its placement), saved as the window moves.
    DesktopWindowData m_Window;
    std::unique_ptr<engine::SdlDriver> m_Driver;
    std::unique_ptr<brackenkit::essentials::BundleTextures> m_Textures;
    std::unique_ptr<ui::TextMeasure> m_Text;
    std::unique_ptr<LindrelApp> m_App;
    engine::DrawLayer* m_Top = nullptr;
    engine::FontId m_Font{};
    // What the window draws besides the layers' own drawers, kept from when it was made (each
    // forgotten when its object is destroyed).
    std::vector<const UIBG*> m_Backgrounds;
    UIBGOverlay* m_Overlay = nullptr;
    std::vector<const SplashScreen*> m_Splashes;
    // The wait the engine allowed after the last frame (0: none): the next frame is given the
    // whole time that passed.
    double m_Slept = 0.0;
    // State changed outside a frame (a script's command): the next frame runs without a sleep.
    bool m_FrameWanted = false;
    // The board view the pointers and the camera were last given to (compared only: it may
    // have gone since).
    const void* m_AdoptedView = nullptr;

    std::uint64_t m_PreviousCounter = 0;
    double m_Elapsed = 0.0;
    double m_Clock = 0.0;  // unscaled frame time run so far
    int m_LastWidth = 0;
    int m_LastHeight = 0;
    engine::DeviceOrientation m_LastScreenOrientation = engine::DeviceOrientation::Unknown;
    std::optional<engine::DeviceOrientation> m_PendingShape;
    engine::WindowPlacement m_SavedPlacement;
    double m_PlacementSavedAt = -1.0e9;
    bool m_SplashShown = false;
    bool m_Paused = false;
    bool m_FirstFrameShown = false;
};

}  // namespace quillory::lindrel::app
