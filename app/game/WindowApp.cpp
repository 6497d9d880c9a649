#include "app/game/WindowApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <stdexcept>

#include "app/game/AppScript.h"
#include "app/game/CardRects.h"
#include "app/game/DestroyNotice.h"
#include "app/game/InputWaker.h"
#include "app/game/ScriptFeed.h"
#include "core/boardview/BoardView.h"
#include "core/constants/CoreConstants.h"
#include "core/records/DeviceData.h"
#include "core/startup/DeviceHandler.h"
#include "core/startup/StartupConstants.h"
#include "core/store/LindrelStore.h"
#include "effects/mascot/KingMascot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/SdlDriver.h"
#include "essentials/log/Log.h"
#include "essentials/persistence/DataFiles.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "essentials/persistence/PrivateFolder.h"
#include "essentials/textures/BundleTextures.h"
#include "interface/layer/Label.h"
#include "interface/layer/TextMeasure.h"
#include "localization/LocalizationManager.h"
#include "ui/background/SaveWarning.h"
#include "ui/background/SplashScreen.h"
#include "ui/background/UIBG.h"
#include "ui/background/UIBGOverlay.h"
#include "ui/orientation/UIOrientationHandler.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel::app {

namespace {

// Drawing orders within the main layer: the background far behind everything of the board.
constexpr int BackgroundOrder = -100000;
constexpr int SplashOrder = 0;
constexpr int OverlayOrder = 1000;
// Over the splash, under the pause overlay.
constexpr int SaveWarningOrder = 900;
// The overlay's own colour: the felt of the plain background, darkened.
constexpr engine::Color OverlayColour{0.03f, 0.16f, 0.12f, 1.0f};

bool IsLandscape(engine::DeviceOrientation o) {
    return o == engine::DeviceOrientation::LandscapeLeft ||
           o == engine::DeviceOrientation::LandscapeRight;
}

// The stored orientation setting, read before the device handler exists, so that a game set
// to portrait opens in a portrait window instead of turning one frame later. A new player's
// setting is Auto, which opens the window landscape.
OrientationType StoredSetting() {
    DeviceData data = DeviceData::Load(Constants::DeviceData);
    return data.StoredVersion() == DeviceData::Version ? data.Orientation() : OrientationType::Auto;
}

// The window opens where the last run left it; a first run opens a new window of the stored
// setting's shape (landscape unless the setting is Portrait) over most of the display. A size
// asked for on the command line wins over both.
engine::SdlDriverOptions DriverOptions(const WindowApp::Options& options,
                                       DesktopWindowData& window) {
    brackenkit::essentials::CreatePrivateFolder(options.App.DataDir);
    brackenkit::essentials::SetPersistentDataPath(options.App.DataDir);
    window = DesktopWindowData::Load(DesktopWindowData::FileName);
    engine::SdlDriverOptions o;
    engine::WindowPlacement last;
    if (options.Width > 0 && options.Height > 0) {
        o.width = options.Width;
        o.height = options.Height;
    } else if (window.Stored(last)) {
        o.width = last.normal.width;
        o.height = last.normal.height;
        o.positioned = true;
        o.x = last.normal.x;
        o.y = last.normal.y;
        o.maximized = last.maximized;
        o.fullScreen = last.fullScreen;
    } else {
        o.width = o.height = 0;
        o.landscape = StoredSetting() != OrientationType::Portrait;
    }
    o.hidden = options.Hidden;
    o.softwareRenderer = options.SoftwareRenderer;
    o.videoDriver = options.VideoDriver;
    return o;
}

// The device handler of the start-up, once it has made one; none before.
IScreenDevice* DeviceNow() {
    return DeviceHandler::HasInstance() ? DeviceHandler::Instance() : nullptr;
}

engine::CenteredRect PixelScreen(const engine::IDeviceFacts& device) {
    const float w = static_cast<float>(device.ScreenWidth());
    const float h = static_cast<float>(device.ScreenHeight());
    return {{w * 0.5f, h * 0.5f}, {w, h}};
}

// An observer pair under one handler: the two observers first, so that the handler finds
// them made when it enables the current one.
template <class Observer, class... Args>
std::array<Observer*, 2> AddOrientationPair(engine::Engine& engine, engine::Scene& scene,
                                            IScreenDevice* device, const std::string& name,
                                            Args... args) {
    engine::SceneObject& holder = engine.CreateObject(name, &scene);
    Observer* observers[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        const bool portrait = i == 0;
        engine::SceneObject& side =
            engine.CreateChild(name + (portrait ? "Portrait" : "Landscape"), holder);
        engine::SceneObject& root = engine.CreateChild("Root", side);
        observers[i] = &side.AddComponent<Observer>(root, args..., portrait);
    }
    holder.AddComponent<UIOrientationHandler>(observers[0], observers[1], device);
    return {observers[0], observers[1]};
}

}  // namespace

WindowApp::WindowApp(Options options)
    : m_Options(std::move(options)),
      m_Driver(std::make_unique<engine::SdlDriver>(DriverOptions(m_Options, m_Window))) {
    // Without a display SDL falls back to a driver that shows nothing: the game would run
    // unseen until killed. Only a caller that asked for such a driver gets one.
    const char* video = SDL_GetCurrentVideoDriver();
    const std::string driver = video != nullptr ? video : "";
    if (m_Options.VideoDriver.empty() && std::getenv("SDL_VIDEODRIVER") == nullptr &&
        (driver == "offscreen" || driver == "dummy" || driver == "evdev"))
        throw std::runtime_error("no display to open the window on (SDL chose the \"" + driver +
                                 "\" video driver): set DISPLAY, or run with --headless");
    m_Textures = std::make_unique<brackenkit::essentials::BundleTextures>(&m_Driver->Renderer());
    brackenkit::essentials::BundleTextures::SetShared(m_Textures.get());
    if (!m_Options.SplashFont.empty())
        m_Font = m_Driver->Renderer().LoadFontFile(m_Options.SplashFont);
    ui::SetDefaultFontPath(m_Options.InterfaceFont);
    screens::SetBoldFontPath(m_Options.InterfaceBoldFont);

    LindrelApp::Options app = m_Options.App;
    app.Device = &m_Driver->Device();
    // A window can take any shape, and its shape is its orientation: Auto follows it.
    app.AllowedOrientations = {engine::DeviceOrientation::Portrait,
                               engine::DeviceOrientation::LandscapeLeft};
    if (app.Urls == nullptr) app.Urls = &m_Driver->Urls();
    // Over the board, bottom first: the HUD, the win celebration, the screens, the HUD's raised
    // goals button; the splash and the pause overlay come above them (m_Top).
    m_Text = std::make_unique<ui::RendererTextMeasure>(m_Driver->Renderer());
    app.Interface.Hud = &m_Driver->Layers().Add(/*pixelSpace=*/true);
    app.Interface.Win = &m_Driver->Layers().Add(/*pixelSpace=*/true);
    app.Interface.Screens = &m_Driver->Layers().Add(/*pixelSpace=*/true);
    app.Interface.Raised = &m_Driver->Layers().Add(/*pixelSpace=*/true);
    app.Interface.Text = m_Text.get();
    app.Interface.Font = m_Font;
    app.GameScene = [this](engine::Scene& scene) {
        FillGameScene(scene);
    };
    m_App = std::make_unique<LindrelApp>(std::move(app));
    m_App->SetFrameSource(this);

    m_Driver->SetBackground(UIBG::PlainColour);
    m_Driver->SetSceneDrawer([this](engine::DrawList& list) { DrawWorld(list); });
    m_Top = &m_Driver->Layers().Add(/*pixelSpace=*/true);
    m_Top->drawer = [this](engine::DrawList& list) {
        DrawOverlays(list);
    };
    m_Driver->SetFocusHandler([this](bool focused) { OnFocus(focused); });
    // Typing reaches the text field of the top screen that a tap gave the focus.
    m_Driver->SetTextHandler([this](const engine::TextEvent& text) {
        if (GameInterface* interface = m_App->Interface()) interface->FeedText(text.utf8);
    });
    m_Driver->SetKeyHandler([this](const engine::KeyEvent& key) {
        GameInterface* interface = m_App->Interface();
        if (interface == nullptr || !key.pressed) return;
        if (key.key == engine::Key::Backspace) interface->FeedBackspace();
        if (key.key == engine::Key::Enter && !key.repeat) interface->FeedSubmit();
    });

    // A first run has nothing stored: its window is saved at the first frame.
    if (!m_Window.Stored(m_SavedPlacement)) m_SavedPlacement = {};
    m_LastWidth = m_Driver->Device().ScreenWidth();
    m_LastHeight = m_Driver->Device().ScreenHeight();
    m_LastScreenOrientation = m_Driver->Device().Orientation();
    m_App->Engine().SetInput(m_Driver.get());
    m_App->Engine().SetPresenter(m_Driver.get());
    m_PreviousCounter = SDL_GetPerformanceCounter();
}

WindowApp::~WindowApp() {
    m_App.reset();
    brackenkit::essentials::BundleTextures::SetShared(nullptr);
    m_Textures.reset();
}

bool WindowApp::Start(std::string* error) {
    const bool started = m_App->Start(error);
    if (m_Driver->QuitRequested()) {
        *error = "the window was closed during the start-up";
        return false;
    }
    return started;
}

template <class T>
bool WindowApp::Drawable(const T* component) {
    return component->Object().ActiveInHierarchy() && !component->Object().IsDestroyed();
}

bool WindowApp::Step(double maxSleepSeconds) {
    if (!m_Driver->PollEvents()) return false;
    // A stall is capped; a sleep the engine allowed is not, nothing moved through it.
    const double delta = std::min(m_Elapsed, engine::SdlDriver::MaxFrameSeconds + m_Slept);
    m_Clock += delta;
    m_App->Engine().RunFrame(delta);
    if (!m_FirstFrameShown) {
        // The moment the window first shows a picture and answers input; launch-time
        // measurements wait for this line.
        m_FirstFrameShown = true;
        brackenkit::essentials::LogInfo("[WindowApp] first frame shown");
    }
    FollowDevice();

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const int rate = m_App->Engine().TargetFrameRate();
    m_Slept = 0.0;
    if (!m_Options.Unpaced) {
        const double busy =
            static_cast<double>(SDL_GetPerformanceCounter() - m_PreviousCounter) / frequency;
        const double pace = rate > 0 ? std::max(0.0, 1.0 / rate - busy) : 0.0;
        if (!m_FrameWanted && maxSleepSeconds > 0.0)
            m_Slept = m_Driver->WaitForWork(m_App->Engine(), pace, maxSleepSeconds);
        if (m_Slept <= 0.0 && pace > 0.0) SDL_Delay(static_cast<Uint32>(pace * 1000.0));
    }
    m_FrameWanted = false;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    m_Elapsed = static_cast<double>(now - m_PreviousCounter) / frequency;
    m_PreviousCounter = now;
    return !m_Driver->QuitRequested();
}

int WindowApp::RunFor(double seconds) {
    // Counted in unscaled frame time, as the headless driver counts it.
    const double end = m_Clock + seconds;
    int frames = 0;
    while (m_Clock < end && Step(end - m_Clock)) ++frames;
    return frames;
}

int WindowApp::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The limit is meant in frames of 1/60 s: unpaced frames last as long as they take, often
    // far less, so the game time that many would have taken bounds them too.
    const double until = m_Clock + maxFrames * LindrelApp::FrameSeconds;
    for (int frames = 1;; ++frames) {
        // `done` can only change in a frame that runs: a sleep ends by the time limit at most.
        if (!Step(std::max(0.0, until - m_Clock))) return -1;
        if (done()) return frames;
        if (frames >= maxFrames && m_Clock >= until) return -1;
    }
}

void WindowApp::FillGameScene(engine::Scene& scene) {
    engine::Engine& engine = m_App->Engine();
    for (const UIBG* bg : AddOrientationPair<UIBG>(engine, scene, DeviceNow(), "Background",
                                                   static_cast<IStoreView*>(m_App->Store()))) {
        m_Backgrounds.push_back(bg);
        bg->Object().AddComponent<DestroyNotice>([this, bg] { std::erase(m_Backgrounds, bg); });
    }
    engine::SceneObject& holder = engine.CreateObject("PauseOverlay", &scene);
    engine::SceneObject& root = engine.CreateChild("Root", holder);
    m_Overlay = &holder.AddComponent<UIBGOverlay>(root, OverlayColour);
    m_Overlay->AttachPointers(m_Top->pointers, PixelScreen(m_Driver->Device()));
    holder.AddComponent<DestroyNotice>([this] { m_Overlay = nullptr; });
}

void WindowApp::ShowSplash() {
    // The start-up shows the splash once its device handler exists (its second step), in the
    // start-up scene, which the store unloads when the first game is in place.
    engine::Engine& engine = m_App->Engine();
    engine::Scene* bootstrap = engine.GetScene(Constants::SceneNameBootstrap);
    if (bootstrap == nullptr) return;
    engine::SceneObject& holder = engine.CreateObject("Splash", bootstrap);
    SplashScreen* sides[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        const bool portrait = i == 0;
        engine::SceneObject& side =
            engine.CreateChild(portrait ? "SplashPortrait" : "SplashLandscape", holder);
        engine::SceneObject& root = engine.CreateChild("Root", side);
        engine::SceneObject& kingObject = engine.CreateChild("King", root);
        auto& king = kingObject.AddComponent<KingMascot>();
        king.SetRoot(&engine.CreateChild("Root", kingObject));
        king.Hide();
        sides[i] =
            &side.AddComponent<SplashScreen>(root, m_Options.App.AppVersion, portrait, &king);
        m_Splashes.push_back(sides[i]);
    }
    holder.AddComponent<UIOrientationHandler>(sides[0], sides[1], DeviceNow());
    holder.AddComponent<DestroyNotice>([this] { m_Splashes.clear(); });
    m_SplashShown = true;
}

void WindowApp::AdoptBoardView() {
    BoardView* view = m_App->ShownBoardView();
    if (view == nullptr || !Drawable(view)) return;
    engine::OrthoCamera& camera = m_Driver->Layers().Main().camera;
    // The layout's case can change with the device's orientation or ratio, and the camera's
    // size with the window's shape: it is taken every frame.
    camera.SetOrthographicSize(view->CameraSize(camera.Aspect()));
    if (view == m_AdoptedView) return;
    m_AdoptedView = view;
    view->AttachPointers(m_Driver->Pointers());
    view->SetCamera(&camera);
    view->SetFont(m_Font);
}

void WindowApp::WriteCardRects() const {
    if (m_Options.CardRectsPath.empty()) return;
    const BoardView* view = m_App->ShownBoardView();
    LindrelStore* store = m_App->Store();
    if (view == nullptr || !Drawable(view) || store == nullptr || store->CurrentBoard() == nullptr)
        return;
    const std::string json =
        CardRectsJson(*view, store->CurrentBoard()->Board(), m_Driver->Layers().Main().camera,
                      m_Driver->Device().DpiScale());
    // Written aside and renamed, so that a reader never sees half a file.
    const std::string temporary = m_Options.CardRectsPath + ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << json << '\n';
    }
    std::error_code ignored;
    std::filesystem::rename(temporary, m_Options.CardRectsPath, ignored);
}

void WindowApp::FollowDevice() {
    AdoptBoardView();
    if (!DeviceHandler::HasInstance()) return;
    DeviceHandler& device = *DeviceHandler::Instance();
    if (!m_SplashShown) ShowSplash();

    RememberPlacement(false);
    const engine::IDeviceFacts& facts = m_Driver->Device();
    if (facts.ScreenWidth() != m_LastWidth || facts.ScreenHeight() != m_LastHeight) {
        // The next frame lays the board and the interface out for the new size at once, with
        // no wait for the next event.
        m_FrameWanted = true;
        m_LastWidth = facts.ScreenWidth();
        m_LastHeight = facts.ScreenHeight();
        const DeviceRatio before = device.DeviceRatio();
        device.RefreshRatio();
        // The handler tells the board of turns only; a window stretched into another aspect
        // class keeps its orientation, so the board is given its new case here.
        if (device.DeviceRatio() != before)
            if (BoardView* view = m_App->ShownBoardView(); view != nullptr && Drawable(view))
                view->SetDevice(device.CurrentOrientation(), device.DeviceRatio());
        if (m_Overlay != nullptr && Drawable(m_Overlay))
            m_Overlay->SetScreenArea(PixelScreen(facts));
    }

    // A turn of the screen asks for the window's new shape; it is taken once no rotation lock
    // holds (the board deals, a screen animates), so the layout never changes mid-animation.
    const engine::DeviceOrientation screen = device.ScreenOrientation();
    if (screen != m_LastScreenOrientation) {
        m_LastScreenOrientation = screen;
        m_PendingShape = screen;
    }
    if (!m_PendingShape || device.LockRemaining() > 0.0f) return;
    const bool wantLandscape = IsLandscape(*m_PendingShape);
    m_PendingShape.reset();
    // Full screen has the monitor's shape; a window that has the shape already keeps its size.
    if (m_Driver->IsFullScreen() || IsLandscape(facts.Orientation()) == wantLandscape) return;
    const engine::PixelRect size = engine::NewWindowSize(m_Driver->UsableArea(), wantLandscape);
    if (!size.Empty())
        m_Driver->SetWindowSize(size.width, size.height);
    else if (wantLandscape)
        m_Driver->SetWindowSize(LandscapeWidth, LandscapeHeight);
    else
        m_Driver->SetWindowSize(PortraitWidth, PortraitHeight);
}

void WindowApp::RememberPlacement(bool now) {
    // A resize or a move by hand changes the placement frame after frame: it is saved at most
    // once a second while it changes, and always when the game ends.
    constexpr double SaveInterval = 1.0;
    const engine::WindowPlacement placement = m_Driver->Placement();
    if (placement == m_SavedPlacement) return;
    if (!now && m_Clock - m_PlacementSavedAt < SaveInterval) return;
    m_Window.Remember(placement);
    m_SavedPlacement = placement;
    m_PlacementSavedAt = m_Clock;
}

void WindowApp::OnFocus(bool focused) {
    // A window gains the focus when it first opens: only a return after a loss resumes.
    if (focused && !m_Paused) return;
    m_Paused = !focused;
    if (m_Overlay != nullptr && Drawable(m_Overlay)) m_Overlay->OnApplicationPause(m_Paused);
}

void WindowApp::DrawWorld(engine::DrawList& list) const {
    const engine::CenteredRect visible = m_Driver->Layers().Main().camera.VisibleWorldRect();
    for (const UIBG* bg : m_Backgrounds)
        if (Drawable(bg)) bg->Draw(list, visible, BackgroundOrder);
    if (const BoardView* view = m_App->ShownBoardView(); view != nullptr && Drawable(view))
        view->Draw(list);
}

void WindowApp::DrawOverlays(engine::DrawList& list) const {
    const engine::CenteredRect screen = PixelScreen(m_Driver->Device());
    for (const SplashScreen* splash : m_Splashes)
        if (Drawable(splash)) splash->Draw(list, screen, m_Font, SplashOrder);
    if (m_Overlay != nullptr && Drawable(m_Overlay)) m_Overlay->Draw(list, screen, OverlayOrder);
    if (const SaveWarning* warning = m_App->ShownSaveWarning();
        warning != nullptr && Drawable(warning))
        warning->Draw(list, screen, LanguageFont(), SaveWarningOrder);
}

engine::FontId WindowApp::LanguageFont() const {
    const auto* fonts = brackenkit::localization::LocalizationManager::CurrentFontData();
    if (fonts == nullptr || fonts->Fonts().Values().empty()) return m_Font;
    return m_Text->Font(fonts->Fonts().Values().front().Font());
}

int WindowApp::Run(const std::string& script) {
    constexpr double Unbounded = std::numeric_limits<double>::infinity();
    if (script.empty()) {
        while (Step(Unbounded)) {
        }
        return 0;
    }
    ScriptFeed feed(script);
    if (!feed.IsOpen()) {
        std::cerr << "lindrel: cannot open the script " << script << "\n";
        return 2;
    }
    AppScript session(*m_App);
    WriteCardRects();
    // A command arriving ends the window's sleep.
    InputWaker waker(feed.Fd());
    while (Step(Unbounded)) {
        // Commands run between frames; `run S` runs its frames inside Execute.
        std::string line;
        while (!m_Driver->QuitRequested() && feed.Next(line)) {
            const std::string answer = session.Execute(line);
            WriteCardRects();
            std::cout << answer << '\n' << std::flush;
            m_FrameWanted = true;
        }
        if (feed.Ended()) break;
        waker.Rearm();
    }
    return 0;
}

bool WindowApp::SaveScreenshot(const std::string& path) const {
    return m_Driver->SaveScreenshot(path);
}

void WindowApp::Shutdown() {
    RememberPlacement(true);
    brackenkit::essentials::flux::BaseComponentStore<LindrelStore>::OnApplicationQuit();
    brackenkit::essentials::datafiles::Flush();
}

}  // namespace quillory::lindrel::app
