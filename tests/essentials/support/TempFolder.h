/*
 * Gives a test its own directory on disk, with the slash operator building file paths inside it.
 */
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace brackenkit::essentials::testing {

// A fresh folder under the system temp folder, removed with its content.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lindrel-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable buffer.
        char* made = ::mkdtemp(pattern.data());
        if (made == nullptr) std::abort();
        m_Path = made;
    }
    ~TempFolder() {
        // Passing an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

}  // namespace brackenkit::essentials::testing
