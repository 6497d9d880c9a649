#include "app/game/ScriptFeed.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "app/protocol/ScriptProtocol.h"

namespace quillory::lindrel::app {

ScriptFeed::ScriptFeed(const std::string& path) {
    if (path == "-") {
        m_Fd = STDIN_FILENO;
    } else {
        m_Fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // Stays false for standard input and a failed open, so the destructor closes neither.
        m_OwnsFd = m_Fd >= 0;
    }
}

ScriptFeed::~ScriptFeed() {
    if (m_OwnsFd) ::close(m_Fd);
}

void ScriptFeed::ReadAvailable() {
    if (m_Fd < 0 || m_Eof) return;
    char buffer[4096];
    for (;;) {
        pollfd p{m_Fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        // POLLHUP without data also ends in a read of 0 below.
        if (ready <= 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return;
        const ssize_t n = ::read(m_Fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_Eof = true;
            break;
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\n') {
                // Past the longest line taken, the rest of it is passed over: what is kept
                // is enough for the line to be refused.
                if (m_Partial.size() <= protocol::MaxLineBytes) m_Partial += buffer[i];
                continue;
            }
            if (!m_Partial.empty() && m_Partial.back() == '\r') m_Partial.pop_back();
            m_Lines.push_back(std::move(m_Partial));
            m_Partial.clear();
        }
        // Enough for this frame: the rest is taken at the next call.
        if (m_Lines.size() >= 64) return;
    }
    if (!m_Partial.empty()) {
        if (m_Partial.back() == '\r') m_Partial.pop_back();
        m_Lines.push_back(std::move(m_Partial));
        m_Partial.clear();
    }
}

bool ScriptFeed::Next(std::string& line) {
    if (m_Lines.empty()) ReadAvailable();
    if (m_Lines.empty()) return false;
    line = std::move(m_Lines.front());
    m_Lines.pop_front();
    return true;
}

}  // namespace quillory::lindrel::app
