/*
 * Collects the localization keys that a source tree uses. CollectUsedKeys walks the folders and
 * hands each file to ScanKeyUses or ParseUsedKeys by its name, and the sets drop duplicates. The
 * scan is a text search and not a C++ parse, so a matching call inside a comment counts too.
 */
#include "tests/localization/KeyScanner.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace brackenkit::localization::testing {

namespace {
// A file that cannot be opened reads as empty text, so it adds no keys and raises no error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}
}  // namespace

std::set<std::string> ScanKeyUses(std::string_view source) {
    // The word boundary keeps out MyGetTextValue, and the bracket required after the name keeps
    // out GetTextValueCount and SetLocalizedTextLiteral. A key with a backslash in it is not
    // matched.
    static const std::regex patterns[] = {
        std::regex(R"re(\bGetTextValue\s*\(\s*"([^"\\]+)")re"),
        // element, font id (no commas or brackets inside either), then the key literal.
        std::regex(
            R"re(\bSetLocalizedText\s*\(\s*[^,;()"]+(?:\([^()]*\))?\s*,\s*[^,;"]+,\s*"([^"\\]+)")re"),
    };
    std::set<std::string> keys;
    // The regex iterators point into this string, so it must live until the loops end.
    const std::string text(source);
    for (const std::regex& pattern : patterns)
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
             it != std::sregex_iterator(); ++it)
            keys.insert((*it)[1].str());
    return keys;
}

std::set<std::string> ParseUsedKeys(std::string_view text) {
    std::set<std::string> keys;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const auto last = line.find_last_not_of(" \t\r");
        // For "  GREAT  " first is 2 and last is 6, so five characters are kept.
        keys.insert(line.substr(first, last - first + 1));
    }
    return keys;
}

std::set<std::string> CollectUsedKeys(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::set<std::string> keys;
    const std::set<std::string> skipped = {"build", "tests", "bench", ".git", "assets"};
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path& path = it->path();
        if (it->is_directory()) {
            // Only folders directly under the root are skipped; one named "assets" further down is
            // still walked. The call must come before the iterator moves on, or the folder is
            // entered.
            if (it.depth() == 0 && skipped.count(path.filename().string()))
                it.disable_recursion_pending();
            continue;
        }
        const std::string name = path.filename().string();
        const std::string ext = path.extension().string();
        if (name == "UsedKeys.txt") {
            keys.merge(ParseUsedKeys(ReadAll(path)));
        } else if (ext == ".h" || ext == ".cpp") {
            keys.merge(ScanKeyUses(ReadAll(path)));
        }
    }
    return keys;
}

}  // namespace brackenkit::localization::testing
