#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace brackenkit::localization::testing {

// Keys that C++ source text uses through GetTextValue("KEY") or SetLocalizedText(element, font,
// "KEY", ...). Calls whose key is not a literal are not seen: such keys belong in UsedKeys.txt.
std::set<std::string> ScanKeyUses(std::string_view source);

// The keys of a UsedKeys.txt text: one per line; blank lines and lines starting with '#' skipped.
std::set<std::string> ParseUsedKeys(std::string_view text);

// Every key the code under `root` uses: the calls in its .h/.cpp files and the UsedKeys.txt
// files, outside the build, test and benchmark folders.
std::set<std::string> CollectUsedKeys(const std::filesystem::path& root);

}  // namespace brackenkit::localization::testing
