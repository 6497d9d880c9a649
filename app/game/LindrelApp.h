#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game/GameInterface.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/sdl/DeviceFacts.h"
#include "engine/sdl/UrlOpener.h"
#include "services/ServicesSettings.h"

namespace quillory::engine {
class IUrlOpener;
}  // namespace quillory::engine

namespace quillory::lindrel {
class Bootstrapper;
class BoardView;
class SaveWarning;
class LindrelStore;
}  // namespace quillory::lindrel

namespace quillory::lindrel::app {

// Where the application's frames come from: the headless driver's fixed steps or a window's
// real ones. Both run the engine's frame function; only the frame time and what happens around
// each frame (input, drawing, pacing) differ.
class IFrameSource {
public:
    virtual ~IFrameSource() = default;
    // Runs frames until they add up to `seconds`; returns the number run.
    virtual int RunFor(double seconds) = 0;
    // Runs frames until `done` holds (tested after each) or `maxFrames` have run; returns the
    // number run, or -1 when `done` never held.
    virtual int RunUntil(const std::function<bool()>& done, int maxFrames) = 0;
};

// The application: the start-up scene with its Bootstrapper, the store and the game scene,
// over whichever frame source and device facts it is given. Headless by default (frames of
// 1/60 s over a portrait phone's facts).
class LindrelApp {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    struct Options {
        std::string DataDir;     // the persistent data folder (created when missing)
        std::string AssetsDir;   // holds AssetBundles/desktop/...
        std::string DealDBPath;  // the deal database read when there is no "deals" bundle
        std::string AppVersion = "1.0.0";
        // The game-services backend; an empty address leaves the client off.
        brackenkit::gameservices::ServicesSettings GameServices;
        // Past this size analytics.log is moved to analytics.log.1 and started afresh.
        std::size_t AnalyticsLogLimit = std::size_t{1} << 20;
        // The device the handler reads (screen size, orientation); null: a phone of
        // 1080 x 1920 held upright. Must outlive the application.
        const engine::IDeviceFacts* Device = nullptr;
        // What the game reads the time of day from (the day's goals and challenges); null:
        // the system clock. Must outlive the application.
        const engine::IClock* Clock = nullptr;
        // The orientations Auto may turn the screen to; empty: a phone's, Portrait alone.
        std::vector<engine::DeviceOrientation> AllowedOrientations;
        // Fills the start-up scene after the Bootstrapper (the splash) and the game scene
        // (background, overlay) with what a window shows; empty: nothing.
        std::function<void(engine::Engine&, engine::Scene&)> BootstrapScene;
        std::function<void(engine::Scene&)> GameScene;
        // Opens the settings' web pages and mail link; null: the application keeps a recording
        // opener that opens nothing (RecordedUrls). Must outlive the application.
        engine::IUrlOpener* Urls = nullptr;
        // Where the interface over the board draws and measures; empty members: layers and a
        // fixed text measure of its own that nothing shows (headless).
        GameInterface::Layers Interface;
        // The wall clock's time at the start; from there it moves on with the frames' time.
        // None: the system clock.
        std::optional<engine::UtcTime> ClockStart;
    };

    explicit LindrelApp(Options options);
    ~LindrelApp();
    LindrelApp(const LindrelApp&) = delete;
    LindrelApp& operator=(const LindrelApp&) = delete;

    // Frames come from `frames` instead of the headless driver (null restores it). Must
    // outlive the application or be replaced first.
    void SetFrameSource(IFrameSource* frames);

    // Runs the start-up until the first game is ready to take input (the store is ready and
    // its board has finished dealing). False, with `error` set, when the deal database cannot
    // be read or the start-up has not got there within a minute of frames.
    bool Start(std::string* error);
    // Runs frames adding up to `seconds`.
    void Run(double seconds);
    // Runs frames, one at a time, while an answer from another thread (the remote
    // configuration's fetch) is still to be taken at a frame, for at most `wallSeconds` of real
    // time. The game clock moves only by the frames run. True when nothing is left in flight.
    bool Settle(double wallSeconds);

    engine::Engine& Engine() { return *m_Engine; }
    // The start-up's steps by name, in order, with the frame of each (empty until it ended).
    const std::vector<std::pair<std::string, std::uint64_t>>& StartupSteps() const {
        return m_Steps;
    }
    LindrelStore* Store() const;
    // The view of the board the store made, while it lives (null before and after).
    BoardView* ShownBoardView() const { return m_BoardView; }
    // The message that progress is not being saved, while the game scene has it.
    const SaveWarning* ShownSaveWarning() const { return m_SaveWarning; }
    // The HUD, goals and celebration over the board (null before Start).
    GameInterface* Interface() const { return m_Interface.get(); }
    // Whether the store has its first game on a board that takes input, its cards on screen.
    bool FirstGameReady() const;
    // The addresses asked for while no opener was given, in order.
    const std::vector<std::string>& RecordedUrls() const { return m_OwnUrls.Opened(); }
    // Frames run since the start.
    int Frames() const { return m_Frames; }
    // The device the application runs on (the window's, or the headless phone).
    const engine::IDeviceFacts& Device() const {
        return m_Options.Device != nullptr ? *m_Options.Device : m_Phone;
    }

private:
    class HeadlessFrames;
    class FrameClock;

    Options m_Options;
    // Declared before the engine: the device handler reads it until the engine has gone.
    engine::FixedDeviceFacts m_Phone{1080, 1920};
    engine::RecordingUrlOpener m_OwnUrls;
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<HeadlessFrames> m_Headless;
    std::unique_ptr<FrameClock> m_Clock;
    std::unique_ptr<GameInterface> m_Interface;
    IFrameSource* m_FrameSource = nullptr;
    BoardView* m_BoardView = nullptr;
    SaveWarning* m_SaveWarning = nullptr;
    std::vector<std::pair<std::string, std::uint64_t>> m_Steps;
    int m_Frames = 0;
};

}  // namespace quillory::lindrel::app
