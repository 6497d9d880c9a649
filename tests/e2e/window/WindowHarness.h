#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quillory::lindrel::testing {

// A virtual X display of its own (a free display number), gone with the object.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Ready() const { return m_Ready; }
    // ":N"
    const std::string& Name() const { return m_Name; }

private:
    pid_t m_Pid = -1;
    std::string m_Name;
    bool m_Ready = false;
};

// The lindrel binary in its window on `display`, its script fed through a pipe, its answers
// read line by line.
class WindowedApp {
public:
    WindowedApp(const VirtualDisplay& display, const std::filesystem::path& dataDir,
                const std::filesystem::path& cardRects);
    ~WindowedApp();
    WindowedApp(const WindowedApp&) = delete;
    WindowedApp& operator=(const WindowedApp&) = delete;

    // Sends one command and waits for its answer (nothing on a time-out or an ended program).
    std::optional<nlohmann::json> Ask(const std::string& command,
                                      std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Ends the script and waits for the program's exit status (-1: killed after the time-out).
    int Close(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Asks the program to quit as the desktop does (SIGTERM, which SDL turns into a quit
    // request) and waits for its exit status (-1: killed after the time-out).
    int Terminate(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The window's X id as xdotool knows it, or empty.
    std::string FindWindow() const;
    std::string ErrorText() const;

private:
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);

    const VirtualDisplay& m_Display;
    pid_t m_Pid = -1;
    int m_In = -1;
    int m_Out = -1;
    std::string m_Buffer;
    std::filesystem::path m_ErrorFile;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// Runs xdotool on `display` with `arguments`; true when it exited with 0.
bool XDoTool(const VirtualDisplay& display, const std::vector<std::string>& arguments,
             std::string* output = nullptr);

}  // namespace quillory::lindrel::testing
