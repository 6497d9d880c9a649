/*
 * Starts the server program as a child on a loopback port the system picks, then learns scheme and
 * port from the first line the child prints. A missing or unexpected line leaves the port at 0,
 * which Ready() reports as false.
 */
#include "tests/server/ServerProcessSupport.h"

namespace quillory::lindrel::server::testing {

ServerProcess::ServerProcess(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--listen", "127.0.0.1:0"};
    all.insert(all.end(), args.begin(), args.end());
    m_Process = std::make_unique<ChildProcess>(LINDREL_SERVER_PATH, all);
    // The server says where it listens once it does: "... listening on http://127.0.0.1:N/ ...".
    const std::optional<std::string> line = m_Process->ReadLine(std::chrono::seconds(30));
    if (!line) return;
    // The searched text is 13 characters long, so the port digits start at `at + 13`, and the five
    // characters before `at` are "https" or " http".
    const std::size_t at = line->find("://127.0.0.1:");
    if (at == std::string::npos) return;
    m_Secure = line->compare(at - 5, 5, "https") == 0;
    m_Port = std::atoi(line->c_str() + at + 13);
}

std::string ServerProcess::BaseAddress() const {
    return std::string(m_Secure ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_Port) +
           "/";
}

}  // namespace quillory::lindrel::server::testing
