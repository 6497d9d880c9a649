#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace quillory::lindrel::testing {

// What one run of the lindrel binary produced.
struct AppRun {
    int exitCode = -1;               // -1 when it did not exit normally
    std::vector<std::string> lines;  // standard output, one answer per line
    std::string errorText;           // standard error

    // Answer `i` read as JSON (a parse failure fails the calling test).
    nlohmann::json Answer(std::size_t i) const;
};

// A fresh, empty folder under the temporary folder, removed when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// Runs `lindrel --headless --data-dir DATA --script FILE` with the commands written to FILE,
// plus any `extraArgs` given instead of the usual ones when `replaceArgs` is set.
AppRun RunApp(const std::filesystem::path& dataDir, const std::vector<std::string>& commands);
AppRun RunAppWithArgs(const std::vector<std::string>& args,
                      const std::vector<std::string>& commands);

}  // namespace quillory::lindrel::testing
