#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillory::lindrel::server::testing {

// A program the test starts, with its standard input and output on pipes and its standard
// error in a file. It is killed when the object goes, if still running.
class ChildProcess {
public:
    // `environment` entries are added to (or, with an empty value, removed from) the test's own.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_Pid > 0; }
    pid_t Pid() const { return m_Pid; }

    void WriteLine(const std::string& line);
    // The next line of standard output, or none at the end of the output or after `limit`.
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit = std::chrono::seconds(30));
    void CloseInput();

    void Signal(int signal);
    // Waits for the process to end; its exit status (128 + signal for a signal), or none after
    // `limit`.
    std::optional<int> Wait(std::chrono::milliseconds limit = std::chrono::seconds(30));
    // What it wrote to standard error so far.
    std::string ErrorText() const;

private:
    pid_t m_Pid = -1;
    int m_In = -1;
    int m_Out = -1;
    std::string m_ErrorPath;
    std::string m_Buffer;
    bool m_Ended = false;
};

}  // namespace quillory::lindrel::server::testing
