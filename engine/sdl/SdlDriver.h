#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FrameHooks.h"
#include "engine/sdl/DeviceFacts.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/GestureRecognizer.h"
#include "engine/sdl/KeyEvent.h"
#include "engine/sdl/LayerStack.h"
#include "engine/sdl/OrthoCamera.h"
#include "engine/sdl/PointerTargets.h"
#include "engine/sdl/Renderer2D.h"
#include "engine/sdl/RgbaImage.h"
#include "engine/sdl/UrlOpener.h"
#include "engine/sdl/WindowPlacement.h"

namespace quillory::engine {

struct SdlDriverOptions {
    std::string title = "Lindrel";
    // Window size in window points (pixels on a normal screen, more pixels on a high-DPI one).
    // Either 0 or less: a new window of the `landscape` shape on the primary display
    // (NewWindowSize), or 1280 x 720 (720 x 1280) where its usable area is unknown.
    int width = 540;
    int height = 960;
    bool landscape = true;
    // Where the window's top-left corner goes, in desktop points; unset, or where it could not
    // be reached on any display (ReachableOn), the window is centred.
    bool positioned = false;
    int x = 0;
    int y = 0;
    // Opens maximised (over its normal rectangle, which a restore returns to).
    bool maximized = false;
    bool resizable = true;
    // Draw at the screen's full pixel density rather than scaled-up window points.
    bool highDpi = true;
    bool fullScreen = false;
    bool hidden = false;
    // Skip the hardware renderer even where one is available. Without it the choice is
    // ChooseRenderer's, with LINDREL_RENDERER read from the environment.
    bool softwareRenderer = false;
    bool vsync = false;
    // The SDL video driver to use ("dummy" draws into memory with no display); empty: the
    // platform's choice (which the SDL_VIDEODRIVER environment variable may set).
    std::string videoDriver;
};

// What SDL tells of the accelerated renderer it made for a window: its name ("opengl",
// "opengles2", ...; empty when none could be made) and, for an OpenGL one, the GL_RENDERER
// string of the driver behind it.
struct RendererFacts {
    std::string name;
    std::string glRenderer;
};

enum class RendererChoice : std::uint8_t { Accelerated, Software };

// True for the OpenGL drivers that rasterise on the CPU (llvmpipe, softpipe, swrast), which
// SDL reports as accelerated.
bool IsCpuRasterizer(std::string_view glRenderer);

// Which renderer the window draws with. `softwareOption`: software was asked for on the command
// line (always honoured). `forced`: the LINDREL_RENDERER environment variable, "opengl" for the
// accelerated renderer whatever it is, "software" for SDL's own; anything else is ignored.
// Otherwise an accelerated renderer is used unless it is none or an OpenGL rasterising on the
// CPU (where Linux shows no GPU device at all, none is even tried): SDL's software renderer then
// draws a frame for far less CPU (its work stays on the frame's thread instead of a pool of
// rasterising threads) and memory.
RendererChoice ChooseRenderer(const RendererFacts& facts, bool softwareOption,
                              std::string_view forced);

// Runs the engine's frames in an SDL window: fills the frame's input phase from SDL's mouse,
// touch and keyboard events (gestures routed to the layers' pointer targets), and its drawing
// phase by drawing each layer's `DrawList` through its camera, bottom layer first.
//
// The frame is drawn into a texture of the window's pixel size and then copied to the window,
// so that the last frame can be read back (`Screenshot`) after it was shown. F11 toggles full
// screen; every key also goes to the key handler.
class SdlDriver final : public IFrameInput, public IFramePresenter {
public:
    // Opens the window. Throws std::runtime_error with SDL's reason when no window or renderer
    // can be made.
    explicit SdlDriver(const SdlDriverOptions& options = {});
    ~SdlDriver() override;
    SdlDriver(const SdlDriver&) = delete;
    SdlDriver& operator=(const SdlDriver&) = delete;

    Renderer2D& Renderer() { return *m_Renderer; }
    // The picture's layers; the driver keeps every camera's viewport at the window's pixel
    // size. The main layer's camera, targets and drawer are also reached through the three
    // calls below.
    LayerStack& Layers() { return m_Layers; }
    OrthoCamera& Camera() { return m_Layers.Main().camera; }
    PointerTargets& Pointers() { return m_Layers.Main().pointers; }
    // Its drag threshold starts at the default in window points (more pixels on a high-DPI
    // screen).
    GestureRecognizer& Gestures() { return m_Gestures; }
    const IDeviceFacts& Device() const;
    IUrlOpener& Urls() { return m_Urls; }

    // Fills the main layer's draw list each frame; the list comes in empty.
    void SetSceneDrawer(std::function<void(DrawList&)> drawer) {
        m_Layers.Main().drawer = std::move(drawer);
    }
    // The colour the frame is cleared to before the main layer is drawn.
    void SetBackground(Color color) { m_Background = color; }
    void SetKeyHandler(std::function<void(const KeyEvent&)> handler) {
        m_KeyHandler = std::move(handler);
    }
    // Typed text, in the frame's input phase after the keys pressed before it.
    void SetTextHandler(std::function<void(const TextEvent&)> handler) {
        m_TextHandler = std::move(handler);
    }
    // Called with false when the window loses the input focus and true when it regains it.
    void SetFocusHandler(std::function<void(bool)> handler) { m_FocusHandler = std::move(handler); }

    // Resizes the window (window points); the camera, the device facts and the frame image
    // follow once SDL reports the new size, by the next PollEvents at the latest.
    void SetWindowSize(int width, int height);

    bool IsFullScreen() const;
    // Full screen on the window's display, at the desktop's resolution; the frame image, the
    // cameras and the device facts take the new size when SDL reports it (by the next
    // PollEvents at the latest).
    void SetFullScreen(bool on);
    void ToggleFullScreen() { SetFullScreen(!IsFullScreen()); }

    // Where the window stands: its last normal rectangle and whether it is maximised or
    // full screen. A maximised or full-screen window keeps the rectangle it had before.
    WindowPlacement Placement() const;
    // The usable area (the bounds less the desktop's panels) of the window's display, in
    // desktop points; empty when SDL cannot tell.
    PixelRect UsableArea() const;

    // Moves SDL's pending events into the driver; their pointer and key events reach their
    // receivers in the next frame's input phase. Window changes (size, focus, quit) apply at
    // once. Returns false once the window was asked to close.
    bool PollEvents();
    // Before the next frame: waits as long as the engine allows (Engine::SecondsUntilFrameDue),
    // at most `limitSeconds`, when that is longer than `paceSeconds` (what the caller's frame
    // pacing would wait anyway) and the last frame was handed no input (its effects are seen by
    // the next) and no event is pending. Any window event (input, expose, resize, focus, quit)
    // or a thread's SDL_PushEvent ends the wait early. Returns the seconds it meant to wait, 0
    // when it did not; the frame after is to be given the whole time that passed.
    double WaitForWork(const Engine& engine, double paceSeconds, double limitSeconds);
    void PumpInput(Engine& engine) override;
    void Present(Engine& engine) override;

    // Installs the driver as the engine's input and presenter (removed again on return) and
    // runs frames until the window closes or `RequestQuit` is called, at the engine's target
    // frame rate (unpaced when 0 or less). A frame's time is the wall time since the previous
    // frame, capped at 0.25 s so that a stall (a window drag, a breakpoint) does not throw
    // waits and tweens far ahead. Paced, it sleeps while nothing moves instead of running
    // frames (WaitForWork), and the frame after a sleep is given the whole time slept.
    void Run(Engine& engine);
    void RequestQuit() { m_Quit = true; }
    bool QuitRequested() const { return m_Quit; }

    // The last presented frame, and the same saved as PNG (false when it cannot be written).
    RgbaImage Screenshot() const;
    bool SaveScreenshot(const std::string& path) const;

    static constexpr double MaxFrameSeconds = 0.25;
    // Seconds a frame spends, after it is shown, copying sized textures at the size shown.
    static constexpr double SizedCopySeconds = 0.002;

    // Frames whose picture was drawn, and frames that showed the previous picture again because
    // no layer's draw list, camera or the frame's size had changed since.
    std::uint64_t FramesDrawn() const { return m_FramesDrawn; }
    std::uint64_t FramesReused() const { return m_FramesReused; }
    // Of the frames drawn, those drawn only where their picture differs from the one before
    // (where the renderer draws in areas); the rest were drawn whole.
    std::uint64_t FramesDrawnInAreas() const { return m_FramesDrawnInAreas; }

private:
    struct Window;
    class WindowDevice;

    void UpdateOutputSize();
    // Keeps the normal rectangle while the window is neither maximised nor full screen.
    void RememberNormalRect();

    std::unique_ptr<Window> m_Window;
    std::unique_ptr<Renderer2D> m_Renderer;
    std::unique_ptr<WindowDevice> m_Device;
    LayerStack m_Layers;
    GestureRecognizer m_Gestures;
    SystemUrlOpener m_Urls;
    // What each layer drew in the last frame drawn, with where its camera looked: a frame that
    // would draw the same again only shows it again (an idle board costs next to nothing).
    struct DrawnLayer {
        DrawList list;
        Vec2 origin{}, unit{};
        int viewportWidth = 0, viewportHeight = 0;
    };
    std::vector<DrawnLayer> m_Drawn;
    std::vector<DrawnLayer> m_Building;
    int m_DrawnWidth = 0, m_DrawnHeight = 0;
    Color m_DrawnBackground{};
    std::uint64_t m_FramesDrawn = 0;
    std::uint64_t m_FramesReused = 0;
    std::uint64_t m_FramesDrawnInAreas = 0;
    // The window showed something else (it was exposed, restored or resized): the next frame
    // is drawn and shown whole.
    bool m_DrawWhole = true;
    Color m_Background{0.0f, 0.0f, 0.0f, 1.0f};
    std::function<void(const KeyEvent&)> m_KeyHandler;
    std::function<void(const TextEvent&)> m_TextHandler;
    std::function<void(bool)> m_FocusHandler;
    // Input in arrival order; monostate marks a lost focus, which cancels the press.
    std::vector<std::variant<PointerSample, KeyEvent, TextEvent, std::monostate>> m_Pending;
    std::vector<Gesture> m_Scratch;
    bool m_InputHandedOut = false;  // the last frame's input phase had events to hand out
    bool m_Quit = false;
    PixelRect m_Normal;
};

}  // namespace quillory::engine
