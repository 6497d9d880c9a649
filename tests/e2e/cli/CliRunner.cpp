/*
 * Runs the command-line binary as a child process with its three standard streams redirected and
 * turns what happened into a CliRun. The input text is first stored in a temporary file that the
 * child opens; the parent then drains both output pipes in one poll loop until both reach their
 * end or the deadline passes. After that it reaps the child, removes the input file and packs the
 * way the process ended into one integer.
 */
#include "tests/e2e/cli/CliRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace quillory::lindrel::testing {
namespace {

// Standard input comes from a temporary file so that the child can never block
// the test on a full pipe while the test is itself waiting for its output.
std::string WriteTempFile(const std::string& text) {
    char name[] = "/tmp/lindrel-cli-input-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("cannot create a temporary input file");
    std::size_t done = 0;
    // write may accept fewer bytes than it was offered, so the loop goes on from `done` until the
    // whole text is stored.
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            close(fd);
            throw std::runtime_error("cannot write the temporary input file");
        }
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    return name;
}

// A final line break adds no empty line, while an empty line in the middle is kept: "a\n\nb\n"
// gives "a", "" and "b", and an empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args, const std::string& input, int timeoutSeconds) {
    const std::string inputPath = WriteTempFile(input);
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");

    std::vector<std::string> argv = {LINDREL_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    // execv reads up to a null pointer. The other pointers lead into the strings of `argv`, which
    // must stay unchanged until the exec.
    cargv.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int in = open(inputPath.c_str(), O_RDONLY);
        dup2(in, STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        execv(cargv[0], cargv.data());
        // Reached only when execv fails. _exit leaves out the exit handlers and stream buffers
        // copied from the test process; the caller sees exit code 127.
        _exit(127);
    }
    // As long as the parent held a write end, read would not report the end of the output, and the
    // loop would run until the deadline.
    close(outPipe[1]);
    close(errPipe[1]);

    std::string out;
    std::string err;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool timedOut = false;
    int open = 2;
    while (open > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        int ready = poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? out : err).append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll ignores a negative descriptor, and the cleanup after the loop skips it, so
                // the pipe is not closed twice.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    if (timedOut) kill(pid, SIGKILL);
    for (auto& f : fds)
        if (f.fd >= 0) close(f.fd);

    int status = 0;
    waitpid(pid, &status, 0);
    unlink(inputPath.c_str());

    CliRun run;
    if (timedOut)
        run.exitCode = -SIGKILL;
    else if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.exitCode = -WTERMSIG(status);
    run.lines = SplitLines(out);
    run.errorText = err;
    return run;
}

std::string ScriptInput(const std::vector<std::string>& commands) {
    std::string text;
    for (const auto& c : commands) {
        text += c;
        text += '\n';
    }
    return text;
}

}  // namespace quillory::lindrel::testing
