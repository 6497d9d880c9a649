#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/sdl/DeviceFacts.h"

namespace quillory::lindrel {
class Bootstrapper;
class LindrelStore;
}  // namespace quillory::lindrel

namespace quillory::lindrel::app {

// The application without a window: the start-up scene with its Bootstrapper, run by a
// headless driver in frames of 1/60 s, over a portrait phone's device facts.
class HeadlessApp {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    struct Options {
        std::string DataDir;     // the persistent data folder (created when missing)
        std::string AssetsDir;   // holds AssetBundles/desktop/...
        std::string DealDBPath;  // the deal database read when there is no "deals" bundle
    };

    explicit HeadlessApp(Options options);
    ~HeadlessApp();

    // Runs the start-up until the first game is ready to take input (the store is ready and
    // its board has finished dealing). False, with `error` set, when the deal database cannot
    // be read or the start-up has not got there within a minute of frames.
    bool Start(std::string* error);
    // Runs frames of 1/60 s adding up to `seconds`.
    void Run(double seconds);

    engine::Engine& Engine() { return *m_Engine; }
    // The start-up's steps by name, in order, with the frame of each (empty until it ended).
    const std::vector<std::pair<std::string, std::uint64_t>>& StartupSteps() const {
        return m_Steps;
    }
    LindrelStore* Store() const;
    // Frames run since the start.
    int Frames() const { return m_Frames; }

private:
    bool FirstGameReady() const;

    Options m_Options;
    // Declared before the engine: the device handler reads it until the engine has gone.
    engine::FixedDeviceFacts m_Device{1080, 1920};
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<engine::HeadlessDriver> m_Driver;
    std::vector<std::pair<std::string, std::uint64_t>> m_Steps;
    int m_Frames = 0;
};

}  // namespace quillory::lindrel::app
