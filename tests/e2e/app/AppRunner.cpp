/*
 * Runs the application as a child process and collects its exit code, output lines and error text.
 * RunApp supplies the usual headless arguments and passes them to RunAppWithArgs, which writes the
 * commands to a script file, builds a quoted shell command and reads the output to its end. The
 * script and error file live in a scratch folder that goes when the call returns.
 */
#include "tests/e2e/app/AppRunner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace quillory::lindrel::testing {

namespace fs = std::filesystem;

// Parses without exceptions: bad input fails the test and returns a discarded value.
nlohmann::json AppRun::Answer(std::size_t i) const {
    if (i >= lines.size()) {
        ADD_FAILURE() << "no answer " << i << "; the run gave " << lines.size()
                      << " lines; stderr: " << errorText;
        return nlohmann::json();
    }
    auto value = nlohmann::json::parse(lines[i], nullptr, false);
    if (value.is_discarded()) ADD_FAILURE() << "answer " << i << " is not JSON: " << lines[i];
    return value;
}

TempFolder::TempFolder() {
    std::random_device seed;
    m_Path = fs::temp_directory_path() / ("lindrel-app-e2e-" + std::to_string(seed()));
    fs::create_directories(m_Path);
}

TempFolder::~TempFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_Path, ignored);
}

namespace {

// Closes the quotes around each inner one: it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

AppRun RunAppWithArgs(const std::vector<std::string>& args,
                      const std::vector<std::string>& commands) {
    TempFolder scratch;
    const fs::path script = scratch.Path() / "script.txt";
    const fs::path errors = scratch.Path() / "stderr.txt";
    {
        std::ofstream out(script);
        for (const std::string& c : commands) out << c << '\n';
    }
    std::string command = "timeout 60 " + Quote(LINDREL_APP_PATH);
    // Taken by copy so the placeholder can become the real script path.
    for (std::string arg : args) {
        if (arg == "@SCRIPT") arg = script.string();
        command += " " + Quote(arg);
    }
    command += " 2>" + Quote(errors.string());

    AppRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    const int status = pclose(pipe);
    // A run stopped by the time limit normally gives 124, the exit code of timeout.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    std::ifstream err(errors);
    run.errorText.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

AppRun RunApp(const fs::path& dataDir, const std::vector<std::string>& commands) {
    return RunAppWithArgs({"--headless", "--data-dir", dataDir.string(), "--script", "@SCRIPT"},
                          commands);
}

}  // namespace quillory::lindrel::testing
