#include "engine/sdl/SdlDriver.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/FrameDamage.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2DImpl.h"

namespace quillory::engine {
namespace {

Key KeyFor(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_F11:
            return Key::F11;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return Key::Other;
    }
}

// The GL_RENDERER string of the OpenGL context SDL made current for `renderer`; empty for
// other back ends or when it cannot be read.
std::string GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return {};
    const std::string_view name = info.name;
    if (name.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GlRenderer = 0x1F01;
    const unsigned char* text = getString != nullptr ? getString(GlRenderer) : nullptr;
    return text != nullptr ? reinterpret_cast<const char*>(text) : std::string{};
}

// False where no GPU can be reached: on Linux, no device under /dev/dri, so that any OpenGL
// would be a CPU rasteriser. Trying one anyway would load it into the process for nothing
// (some tens of megabytes that stay after it is let go).
bool MayHaveGpu() {
#ifdef __linux__
    std::error_code error;
    return std::filesystem::exists("/dev/dri", error) &&
           !std::filesystem::is_empty("/dev/dri", error);
#else
    return true;
#endif
}

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string("SdlDriver: ") + what + ": " + SDL_GetError());
}

}  // namespace

bool IsCpuRasterizer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

RendererChoice ChooseRenderer(const RendererFacts& facts, bool softwareOption,
                              std::string_view forced) {
    if (softwareOption || facts.name.empty() || facts.name == "software" || forced == "software")
        return RendererChoice::Software;
    if (forced == "opengl") return RendererChoice::Accelerated;
    return IsCpuRasterizer(facts.glRenderer) ? RendererChoice::Software
                                             : RendererChoice::Accelerated;
}

// Owns SDL's video subsystem and the window; the renderer lives in Renderer2D, which must go
// first (the driver's member order sees to it).
struct SdlDriver::Window {
    SDL_Window* window = nullptr;
    Renderer2D::Impl* renderer = nullptr;
    int outputWidth = 0;
    int outputHeight = 0;
    float dpiScale = 1.0f;
    bool videoStarted = false;

    ~Window() {
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

class SdlDriver::WindowDevice final : public IDeviceFacts {
public:
    explicit WindowDevice(const Window& w) : m_Window(w) {}
    int ScreenWidth() const override { return m_Window.outputWidth; }
    int ScreenHeight() const override { return m_Window.outputHeight; }
    DeviceOrientation Orientation() const override {
        return OrientationForSize(m_Window.outputWidth, m_Window.outputHeight);
    }
    // A desktop window has no notch or rounded corner: all of it is safe.
    PixelRect SafeArea() const override {
        return {0, 0, m_Window.outputWidth, m_Window.outputHeight};
    }
    float DpiScale() const override { return m_Window.dpiScale; }
    float BatteryLevel() const override {
        int percent = -1;
        SDL_GetPowerInfo(nullptr, &percent);
        return BatteryLevelFromPercent(percent);
    }

private:
    const Window& m_Window;
};

SdlDriver::SdlDriver(const SdlDriverOptions& options) : m_Window(std::make_unique<Window>()) {
    if (!options.videoDriver.empty())
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(),
                                SDL_HINT_OVERRIDE);
    // Touch arrives as touch only: a synthesized mouse press would start a second gesture.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("cannot start SDL video");
    m_Window->videoStarted = true;

    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{};
        const PixelRect size =
            SDL_GetDisplayUsableBounds(0, &usable) == 0
                ? NewWindowSize({usable.x, usable.y, usable.w, usable.h}, options.landscape)
                : PixelRect{};
        width = !size.Empty() ? size.width : (options.landscape ? 1280 : 720);
        height = !size.Empty() ? size.height : (options.landscape ? 720 : 1280);
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.positioned) {
        std::vector<PixelRect> displays;
        for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
            SDL_Rect area{};
            if (SDL_GetDisplayUsableBounds(i, &area) == 0)
                displays.push_back({area.x, area.y, area.w, area.h});
        }
        if (ReachableOn({options.x, options.y, width, height}, displays)) {
            x = options.x;
            y = options.y;
        }
    }

    Uint32 flags = 0;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto openWindow = [&](bool hidden) {
        m_Window->window =
            SDL_CreateWindow(options.title.c_str(), x, y, std::max(width, 1), std::max(height, 1),
                             flags | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN));
        if (!m_Window->window) Fail("cannot open the window");
    };
    // Hidden until the renderer is settled: a rejected OpenGL renderer takes its window along.
    openWindow(true);

    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    const char* forcedValue = std::getenv("LINDREL_RENDERER");
    const std::string forced = forcedValue != nullptr ? forcedValue : "";
    if (!forced.empty() && forced != "opengl" && forced != "software")
        Log(LogLevel::Warning, "[SdlDriver] LINDREL_RENDERER=" + forced +
                                   " is neither \"opengl\" nor \"software\": ignored");
    if (!options.softwareRenderer && forced != "software" && (forced == "opengl" || MayHaveGpu())) {
        renderer = SDL_CreateRenderer(
            m_Window->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
        RendererFacts facts;
        SDL_RendererInfo info{};
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name)
            facts.name = info.name;
        if (renderer) facts.glRenderer = GlRendererOf(renderer);
        if (renderer && ChooseRenderer(facts, false, forced) == RendererChoice::Software) {
            Log(LogLevel::Info, "[SdlDriver] " + facts.name + " renders on the CPU (" +
                                    facts.glRenderer + "): using the software renderer");
            // A new window without OpenGL, so that SDL unloads the GL driver and its memory.
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
            SDL_DestroyWindow(m_Window->window);
            m_Window->window = nullptr;
            openWindow(true);
        }
    }
    if (!renderer) {
        // SDL would otherwise show the software renderer's frames through an OpenGL texture
        // where it finds OpenGL, CPU rasterisers included: the very cost and memory this
        // renderer is chosen to avoid. The window's own framebuffer (shared memory on X11)
        // takes them instead.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(m_Window->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) Fail("cannot create a renderer");
    // The normal rectangle is the one asked for, whatever the window opens as.
    {
        int wx = x, wy = y;
        SDL_GetWindowPosition(m_Window->window, &wx, &wy);
        m_Normal = {wx, wy, std::max(width, 1), std::max(height, 1)};
    }
    if (!options.hidden) SDL_ShowWindow(m_Window->window);
    if (options.maximized) SDL_MaximizeWindow(m_Window->window);

    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    auto impl = std::make_unique<Renderer2D::Impl>(renderer, nullptr, w, h);
    m_Window->renderer = impl.get();
    m_Renderer.reset(new Renderer2D(std::move(impl)));
    m_Device = std::make_unique<WindowDevice>(*m_Window);
    UpdateOutputSize();
    // The threshold is meant in window points: on a doubled screen it spans twice the pixels.
    m_Gestures.SetDragThreshold(GestureRecognizer::DefaultDragThreshold * m_Window->dpiScale);
    Log(LogLevel::Info, "[SdlDriver] " + std::to_string(w) + "x" + std::to_string(h) +
                            " pixels, renderer " + m_Renderer->BackendName());
}

SdlDriver::~SdlDriver() {
    // The renderer before the window it draws into.
    m_Renderer.reset();
}

const IDeviceFacts& SdlDriver::Device() const {
    return *m_Device;
}

void SdlDriver::UpdateOutputSize() {
    // A new size may bring a new frame image, holding nothing yet.
    m_DrawWhole = true;
    int w = 0, h = 0, points = 0;
    // With a target texture bound, the software renderer reports the texture's size as its
    // output size; the window's is wanted.
    SDL_SetRenderTarget(m_Window->renderer->renderer, nullptr);
    SDL_GetRendererOutputSize(m_Window->renderer->renderer, &w, &h);
    SDL_GetWindowSize(m_Window->window, &points, nullptr);
    if (w <= 0 || h <= 0) {
        // A minimised window can report no area at all; keep the last real size so that the
        // camera and the screen ratio never divide by zero.
        m_Window->renderer->ResizeTarget(m_Window->outputWidth, m_Window->outputHeight);
        return;
    }
    m_Window->outputWidth = w;
    m_Window->outputHeight = h;
    m_Window->dpiScale = points > 0 ? static_cast<float>(w) / static_cast<float>(points) : 1.0f;
    m_Window->renderer->ResizeTarget(w, h);
    m_Layers.SetViewport(w, h);
}

void SdlDriver::RememberNormalRect() {
    const Uint32 flags = SDL_GetWindowFlags(m_Window->window);
    if ((flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) != 0)
        return;
    PixelRect r;
    SDL_GetWindowPosition(m_Window->window, &r.x, &r.y);
    SDL_GetWindowSize(m_Window->window, &r.width, &r.height);
    if (!r.Empty()) m_Normal = r;
}

WindowPlacement SdlDriver::Placement() const {
    const Uint32 flags = SDL_GetWindowFlags(m_Window->window);
    return {m_Normal, (flags & SDL_WINDOW_MAXIMIZED) != 0, (flags & SDL_WINDOW_FULLSCREEN) != 0};
}

PixelRect SdlDriver::UsableArea() const {
    SDL_Rect area{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_Window->window));
    if (SDL_GetDisplayUsableBounds(display, &area) != 0) return {};
    return {area.x, area.y, area.w, area.h};
}

void SdlDriver::SetWindowSize(int width, int height) {
    SDL_SetWindowSize(m_Window->window, std::max(width, 1), std::max(height, 1));
}

bool SdlDriver::IsFullScreen() const {
    return (SDL_GetWindowFlags(m_Window->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlDriver::SetFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(m_Window->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log(LogLevel::Warning, std::string("[SdlDriver] Cannot switch full screen ") +
                                   (on ? "on: " : "off: ") + SDL_GetError());
    // Back from full screen, a window that was not maximised takes its normal size again by
    // our hand: without a window manager to answer the change, SDL keeps reporting the full
    // screen's size after X has shrunk the window, and the board would stay laid out for the
    // whole screen, cropped by the window, until the next resize.
    const bool maximized = (SDL_GetWindowFlags(m_Window->window) & SDL_WINDOW_MAXIMIZED) != 0;
    if (!on && !maximized && !m_Normal.Empty())
        SDL_SetWindowSize(m_Window->window, m_Normal.width, m_Normal.height);
    UpdateOutputSize();
}

bool SdlDriver::PollEvents() {
    const float scale = m_Window->dpiScale;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                m_Quit = true;
                break;

            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateOutputSize();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_MOVED)
                    RememberNormalRect();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    m_DrawWhole = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    m_Pending.emplace_back(std::monostate{});
                    if (m_FocusHandler) m_FocusHandler(false);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && m_FocusHandler)
                    m_FocusHandler(true);
                break;

            // Mouse positions come in window points; gestures and the camera work in pixels.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                m_Pending.emplace_back(PointerSample{
                    PointerSource::Mouse,
                    e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                    e.button.button,
                    {static_cast<float>(e.button.x) * scale,
                     static_cast<float>(e.button.y) * scale}});
                break;

            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK))
                    break;
                m_Pending.emplace_back(PointerSample{PointerSource::Mouse,
                                                     PointerPhase::Move,
                                                     SDL_BUTTON_LEFT,
                                                     {static_cast<float>(e.motion.x) * scale,
                                                      static_cast<float>(e.motion.y) * scale}});
                break;

            // Finger positions come normalised to the window.
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                           : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
                m_Pending.emplace_back(
                    PointerSample{PointerSource::Touch,
                                  phase,
                                  static_cast<std::int64_t>(e.tfinger.fingerId),
                                  {e.tfinger.x * static_cast<float>(m_Window->outputWidth),
                                   e.tfinger.y * static_cast<float>(m_Window->outputHeight)}});
                break;
            }

            case SDL_KEYDOWN:
            case SDL_KEYUP:
                m_Pending.emplace_back(KeyEvent{KeyFor(e.key.keysym.sym), e.type == SDL_KEYDOWN,
                                                e.key.repeat != 0, e.key.keysym.sym});
                break;

            case SDL_TEXTINPUT:
                m_Pending.emplace_back(TextEvent{e.text.text});
                break;

            default:
                break;
        }
    }
    return !m_Quit;
}

double SdlDriver::WaitForWork(const Engine& engine, double paceSeconds, double limitSeconds) {
    if (m_InputHandedOut || !m_Pending.empty() || m_DrawWhole || m_Quit) return 0.0;
    // Card images still to be copied at the size shown are made a few per frame.
    if (m_Renderer->SizedCopiesPending()) return 0.0;
    const double seconds = std::min(engine.SecondsUntilFrameDue(), limitSeconds);
    if (!(seconds > paceSeconds) || !(seconds > 0.0)) return 0.0;
    // SDL counts whole milliseconds; a wait of no end is a wait for the next event.
    constexpr double Longest = 24.0 * 3600.0;
    if (seconds >= Longest)
        SDL_WaitEvent(nullptr);
    else
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000.0)));
    return seconds;
}

void SdlDriver::PumpInput(Engine&) {
    // Walk a taken copy: a handler may poll or queue input while this runs.
    auto pending = std::move(m_Pending);
    m_Pending.clear();
    m_InputHandedOut = !pending.empty();
    for (const auto& input : pending) {
        m_Scratch.clear();
        if (const auto* sample = std::get_if<PointerSample>(&input)) {
            m_Gestures.Feed(*sample, m_Scratch);
        } else if (const auto* key = std::get_if<KeyEvent>(&input)) {
            if (key->key == Key::F11 && key->pressed && !key->repeat) ToggleFullScreen();
            if (m_KeyHandler) m_KeyHandler(*key);
        } else if (const auto* text = std::get_if<TextEvent>(&input)) {
            if (m_TextHandler) m_TextHandler(*text);
        } else {
            m_Gestures.Cancel(m_Scratch);
        }
        for (const Gesture& g : m_Scratch) m_Layers.Route(g);
    }
}

void SdlDriver::Present(Engine&) {
    m_Building.resize(m_Layers.Size());
    const int width = m_Renderer->OutputWidth(), height = m_Renderer->OutputHeight();
    const bool inAreas = m_Renderer->DrawsInAreas();
    DamageRegion damage(width, height);
    if (m_DrawWhole || m_Drawn.size() != m_Building.size() || m_DrawnWidth != width ||
        m_DrawnHeight != height || m_DrawnBackground != m_Background)
        damage.AddWhole();
    if (inAreas)
        for (const PixelRect& box : m_Renderer->StretchedLastFrame()) damage.Add(box);
    else if (m_Renderer->SizedCopiesPending())
        damage.AddWhole();  // stand-ins drawn stretched may have their copies now
    for (std::size_t i = 0; i < m_Layers.Size(); ++i) {
        DrawLayer& layer = m_Layers.At(i);
        DrawnLayer& built = m_Building[i];
        built.list.Clear();
        if (layer.drawer) layer.drawer(built.list);
        built.list.Sorted();  // as the drawn lists were left by drawing them
        built.origin = layer.camera.WorldToScreen({0.0f, 0.0f});
        built.unit = layer.camera.WorldToScreen({1.0f, 1.0f});
        built.viewportWidth = layer.camera.ViewportWidth();
        built.viewportHeight = layer.camera.ViewportHeight();
        if (damage.Whole()) continue;
        const DrawnLayer& drawn = m_Drawn[i];
        const bool sameCamera = drawn.origin == built.origin && drawn.unit == built.unit &&
                                drawn.viewportWidth == built.viewportWidth &&
                                drawn.viewportHeight == built.viewportHeight;
        if (sameCamera && drawn.list == built.list) continue;
        if (!sameCamera || !inAreas) {
            damage.AddWhole();
            continue;
        }
        AddListDamage(
            drawn.list.Items(), built.list.Items(),
            [&](const DrawList::Item& item) {
                return ItemDamage{m_Renderer->ItemBounds(item, layer.camera),
                                  !m_Renderer->DrawsAlikeInPieces(item, layer.camera)};
            },
            damage);
    }
    // Textures are never changed in place (a new image is a new texture id), so the same lists
    // over the same cameras draw the same: where no item changed, the frame image still holds
    // the picture.
    if (damage.Empty()) {
        ++m_FramesReused;
        const std::vector<PixelRect> nothing;
        m_Window->renderer->PresentToWindow(inAreas ? &nothing : nullptr);
        m_Renderer->PrepareSizedCopies(SizedCopySeconds);
        return;
    }
    if (!damage.Whole()) m_Renderer->SetDrawAreas(damage.Areas());
    for (std::size_t i = 0; i < m_Building.size(); ++i) {
        const OrthoCamera& camera = m_Layers.At(i).camera;
        if (i == 0)
            m_Renderer->Render(m_Building[i].list, camera, m_Background);
        else
            m_Renderer->RenderOver(m_Building[i].list, camera);
    }
    m_Renderer->SetDrawAreas({});
    std::swap(m_Drawn, m_Building);
    m_DrawnWidth = width;
    m_DrawnHeight = height;
    m_DrawnBackground = m_Background;
    m_DrawWhole = false;
    ++m_FramesDrawn;
    if (!damage.Whole()) ++m_FramesDrawnInAreas;
    m_Window->renderer->PresentToWindow(inAreas && !damage.Whole() ? &damage.Areas() : nullptr);
    // After the picture is out: the card images not shown yet are copied at the size shown a
    // little at a time, so the launch's first frame and a deal's frames do not wait for them.
    m_Renderer->PrepareSizedCopies(SizedCopySeconds);
}

void SdlDriver::Run(Engine& engine) {
    engine.SetInput(this);
    engine.SetPresenter(this);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    double elapsed = 0.0;
    double slept = 0.0;
    while (PollEvents()) {
        // A stall is capped, a sleep the engine allowed is not: nothing moved through it.
        engine.RunFrame(std::min(elapsed, MaxFrameSeconds + slept));
        if (m_Quit) break;

        const int rate = engine.TargetFrameRate();
        const double busy = static_cast<double>(SDL_GetPerformanceCounter() - previous) / frequency;
        const double pace = rate > 0 ? std::max(0.0, 1.0 / rate - busy) : 0.0;
        // Unpaced frames come as fast as they can, moving or not.
        slept = rate > 0 ? WaitForWork(engine, pace, std::numeric_limits<double>::infinity()) : 0.0;
        if (slept <= 0.0 && pace > 0.0) SDL_Delay(static_cast<Uint32>(pace * 1000.0));
        const Uint64 now = SDL_GetPerformanceCounter();
        elapsed = static_cast<double>(now - previous) / frequency;
        previous = now;
    }
    engine.SetInput(nullptr);
    engine.SetPresenter(nullptr);
}

RgbaImage SdlDriver::Screenshot() const {
    return m_Renderer->ReadPixels();
}

bool SdlDriver::SaveScreenshot(const std::string& path) const {
    return SavePngFile(Screenshot(), path);
}

}  // namespace quillory::engine
