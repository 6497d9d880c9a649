#include "tests/e2e/window/WindowHarness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "tests/support/PipeLines.h"

namespace quillory::lindrel::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Runs `argv` with DISPLAY set, standard input and output on the given descriptors (-1: keep),
// standard error into `errorFile` (empty: /dev/null). Returns the child's id.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& display, int in, int out,
            const std::string& errorFile) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (in >= 0) dup2(in, STDIN_FILENO);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    const int err = open(errorFile.empty() ? "/dev/null" : errorFile.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    // Under the address sanitizer a windowed process ends with the display's client libraries
    // (D-Bus, the GL driver) still holding blocks they never free, which the leak check would
    // report as the game's failure; memory errors are still caught, and the game's own leaks
    // are checked by the headless runs.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// The exit status of `pid` once it ended within `timeout`, else -1 after killing it.
int WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    // Xvfb picks a free display number itself and writes it to `ready` once it accepts
    // clients: a number picked here could be taken by a parallel test between the pick and
    // the server's start.
    int ready[2];
    if (pipe(ready) != 0) return;
    m_Pid = Spawn({LINDREL_XVFB_PATH, "-displayfd", std::to_string(ready[1]), "-screen", "0",
                   "1280x1024x24", "-nolisten", "tcp"},
                  "", -1, -1, "");
    close(ready[1]);
    std::string number;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{ready[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        const ssize_t n = read(ready[0], &c, 1);
        if (n <= 0 || c == '\n') break;
        number += c;
    }
    close(ready[0]);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return;
    m_Name = ":" + number;
    m_Ready = true;
}

VirtualDisplay::~VirtualDisplay() {
    if (m_Pid > 0) {
        kill(m_Pid, SIGTERM);
        WaitFor(m_Pid, 3s);
    }
}

WindowedApp::WindowedApp(const VirtualDisplay& display, const fs::path& dataDir,
                         const fs::path& cardRects)
    : m_Display(display), m_ErrorFile(dataDir.parent_path() / "stderr.txt") {
    int toApp[2], fromApp[2];
    // Close-on-exec, so that the child keeps only its own ends (dup2 clears the flag on
    // those): a stray copy of the writing end would keep its input from ever ending.
    if (pipe2(toApp, O_CLOEXEC) != 0 || pipe2(fromApp, O_CLOEXEC) != 0) return;
    m_Pid = Spawn({LINDREL_APP_PATH, "--data-dir", dataDir.string(), "--script", "-",
                   "--card-rects", cardRects.string()},
                  display.Name(), toApp[0], fromApp[1], m_ErrorFile.string());
    close(toApp[0]);
    close(fromApp[1]);
    m_In = toApp[1];
    m_Out = fromApp[0];
    // A program that has ended must not take the test down with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

WindowedApp::~WindowedApp() {
    if (m_Pid > 0) Close(3s);
    if (m_Out >= 0) close(m_Out);
}

std::optional<std::string> WindowedApp::ReadLine(std::chrono::milliseconds timeout) {
    return quillory::lindrel::testing::ReadPipeLine(m_Out, m_Buffer, timeout);
}

std::optional<nlohmann::json> WindowedApp::Ask(const std::string& command,
                                               std::chrono::milliseconds timeout) {
    if (m_In < 0) return std::nullopt;
    const std::string line = command + "\n";
    if (write(m_In, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return std::nullopt;
    auto answer = ReadLine(timeout);
    if (!answer) return std::nullopt;
    auto json = nlohmann::json::parse(*answer, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

int WindowedApp::Close(std::chrono::milliseconds timeout) {
    if (m_In >= 0) close(m_In);
    m_In = -1;
    if (m_Pid <= 0) return -1;
    const int status = WaitFor(m_Pid, timeout);
    m_Pid = -1;
    return status;
}

int WindowedApp::Terminate(std::chrono::milliseconds timeout) {
    if (m_Pid <= 0) return -1;
    kill(m_Pid, SIGTERM);
    const int status = WaitFor(m_Pid, timeout);
    m_Pid = -1;
    if (m_In >= 0) close(m_In);
    m_In = -1;
    return status;
}

std::string WindowedApp::FindWindow() const {
    std::string output;
    if (!XDoTool(m_Display, {"search", "--sync", "--onlyvisible", "--name", "^Lindrel$"}, &output))
        return {};
    const std::size_t end = output.find('\n');
    return output.substr(0, end);
}

std::string WindowedApp::ErrorText() const {
    std::ifstream in(m_ErrorFile);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool XDoTool(const VirtualDisplay& display, const std::vector<std::string>& arguments,
             std::string* output) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    // A search that never finds its window would wait for ever.
    std::vector<std::string> argv{"/usr/bin/timeout", "10", LINDREL_XDOTOOL_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const pid_t pid = Spawn(argv, display.Name(), -1, out[1], "");
    close(out[1]);
    std::string text;
    char chunk[1024];
    ssize_t n = 0;
    while ((n = read(out[0], chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(n));
    close(out[0]);
    if (output != nullptr) *output = text;
    return WaitFor(pid, 10s) == 0;
}

ScratchFolder::ScratchFolder() {
    std::random_device seed;
    m_Path = fs::temp_directory_path() / ("lindrel-window-e2e-" + std::to_string(seed()));
    fs::create_directories(m_Path);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(m_Path, ignored);
}

}  // namespace quillory::lindrel::testing
