#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quillory::lindrel::UIText {

// Looks up the text of a localization key. The application points it at the localization
// manager; until then (and in tests that set nothing) a key reads as itself, as a missing key
// does there.
using Source = std::function<std::string(std::string_view key)>;

// Installs `source` (empty: back to keys as themselves).
void SetSource(Source source);
std::string Get(std::string_view key);
// `pattern` with every "{0}" replaced by `value`.
std::string Format(std::string_view pattern, std::string_view value);

}  // namespace quillory::lindrel::UIText
