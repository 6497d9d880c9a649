#pragma once

#include <span>
#include <string>
#include <string_view>

namespace brackenkit::localization {

// Replaces each placeholder {0}, {1}, ... of `format` by the argument of that index; "{{" and
// "}}" stand for single braces. A placeholder whose index has no argument, or that is not a
// number, is kept as written so that a faulty table text stays visible instead of vanishing.
std::string CompositeFormat(std::string_view format, std::span<const std::string> args);

// Replaces every two-character sequence backslash + 'n' (how the tables store a line break)
// by a line break.
std::string ExpandLineBreaks(std::string text);

}  // namespace brackenkit::localization
