/*
 * Starts a program with fork and execve, feeds its standard input and reads its standard output
 * through pipes, and collects its standard error in a temporary file. The constructor does all the
 * setup; if it returns early, m_Pid stays -1 and Signal and Wait do nothing. Wait sets m_Ended
 * once it has reaped the child, after which the pid may belong to another process, so Signal and
 * the destructor no longer send to it.
 */
#include "tests/server/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/PipeLines.h"

extern char** environ;

namespace quillory::lindrel::server::testing {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& environment) {
    // mkstemp overwrites the X's in place, so this must be a writable array, and the path is
    // copied only after the call.
    char pattern[] = "/tmp/lindrel-child-XXXXXX";
    const int errorFd = ::mkstemp(pattern);
    if (errorFd < 0) return;
    m_ErrorPath = pattern;
    int input[2], output[2];
    // Close-on-exec keeps the parent's pipe ends out of the new program. If it inherited the write
    // end of its own input, it would never see end of file after CloseInput. dup2 clears the flag
    // on the copies it makes.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) return;

    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // An inherited variable that the caller also names is left out here, so an override never
        // appears twice, and one with an empty value disappears.
        if (environment.count(name) == 0) envText.push_back(entry);
    }
    for (const auto& [name, value] : environment)
        if (!value.empty()) envText.push_back(name + "=" + value);
    // The pointers refer to the strings' own buffers, so envText must not change after this.
    // Building the arrays before the fork leaves the child only system calls to make.
    std::vector<char*> envp;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argText{program};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);

    // A program that cannot be executed still counts as started; it shows up as exit status 127.
    m_Pid = ::fork();
    if (m_Pid == 0) {
        ::dup2(input[0], 0);
        ::dup2(output[1], 1);
        ::dup2(errorFd, 2);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    ::close(errorFd);
    m_In = input[1];
    m_Out = output[0];
}

ChildProcess::~ChildProcess() {
    if (m_Pid > 0 && !m_Ended) {
        ::kill(m_Pid, SIGKILL);
        // Reaps the killed child so that it does not stay behind as a zombie.
        Wait(std::chrono::seconds(10));
    }
    if (m_In >= 0) ::close(m_In);
    if (m_Out >= 0) ::close(m_Out);
    if (!m_ErrorPath.empty()) ::unlink(m_ErrorPath.c_str());
}

void ChildProcess::WriteLine(const std::string& line) {
    if (m_In < 0) return;
    const std::string text = line + "\n";
    std::size_t done = 0;
    // write may accept only part of the text, so the loop continues from the first unsent byte.
    while (done < text.size()) {
        const ssize_t n = ::write(m_In, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void ChildProcess::CloseInput() {
    if (m_In >= 0) ::close(m_In);
    // Makes later WriteLine calls do nothing and keeps the destructor from closing the descriptor
    // again.
    m_In = -1;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds limit) {
    return quillory::lindrel::testing::ReadPipeLine(m_Out, m_Buffer, limit);
}

void ChildProcess::Signal(int signal) {
    if (m_Pid > 0 && !m_Ended) ::kill(m_Pid, signal);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (m_Pid <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        int status = 0;
        // WNOHANG returns 0 at once while the child runs, which lets the loop watch the deadline.
        // Polling comes first, so even a zero limit checks once.
        const pid_t done = ::waitpid(m_Pid, &status, WNOHANG);
        if (done == m_Pid) {
            m_Ended = true;
            // A child ended by SIGKILL, signal 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string ChildProcess::ErrorText() const {
    std::ifstream file(m_ErrorPath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace quillory::lindrel::server::testing
