/*
 * Serves the configuration from memory, parsing the file again only when its size or modification
 * time has changed, with one mutex serializing the callers.
 */
#include "server/RemoteConfigFile.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace quillory::lindrel::server {

std::optional<std::string> RemoteConfigFile::Current() {
    std::lock_guard lock(m_Mutex);
    struct stat info {};
    // A file that is missing or cannot be examined leaves the last good text in force.
    if (::stat(m_Path.c_str(), &info) != 0) return m_Text;
    if (m_Size == static_cast<long long>(info.st_size) &&
        m_Modified.tv_sec == info.st_mtim.tv_sec && m_Modified.tv_nsec == info.st_mtim.tv_nsec)
        return m_Text;
    // Noted before parsing, so a bad version is logged once rather than at each request.
    m_Size = static_cast<long long>(info.st_size);
    m_Modified = info.st_mtim;
    std::ifstream file(m_Path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        std::cerr << "lindrel-server: " << m_Path
                  << " is not a JSON object; the previous configuration stays in force\n";
        return m_Text;
    }
    m_Text = parsed.dump();
    return m_Text;
}

}  // namespace quillory::lindrel::server
