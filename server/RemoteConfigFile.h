#pragma once

#include <ctime>
#include <mutex>
#include <optional>
#include <string>

namespace quillory::lindrel::server {

// The remote configuration the operator edits: a JSON object of the remote parameters in a
// file. It is read again when the file changes (checked at each request); a version that is not
// a JSON object is logged and the last good one goes on being served.
class RemoteConfigFile {
public:
    explicit RemoteConfigFile(std::string path) : m_Path(std::move(path)) {}

    // The current text, or none when there has never been a good one.
    std::optional<std::string> Current();

private:
    std::string m_Path;
    std::mutex m_Mutex;
    std::optional<std::string> m_Text;  // guarded by m_Mutex
    std::timespec m_Modified{};
    long long m_Size = -1;
};

}  // namespace quillory::lindrel::server
