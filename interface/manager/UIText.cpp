/*
 * Turns localization keys into display text through one lookup shared by the whole program, and
 * fills values into text patterns.
 */
#include "interface/manager/UIText.h"

namespace quillory::lindrel::UIText {

namespace {
Source& Current() {
    static Source source;
    return source;
}
}  // namespace

void SetSource(Source source) {
    Current() = std::move(source);
}

std::string Get(std::string_view key) {
    if (Current()) return Current()(key);
    return std::string(key);
}

std::string Format(std::string_view pattern, std::string_view value) {
    constexpr std::string_view marker = "{0}";
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = pattern.find(marker); at != std::string_view::npos;
         at = pattern.find(marker, from)) {
        out.append(pattern.substr(from, at - from));
        out.append(value);
        // The search goes on in `pattern`, so a "{0}" inside `value` stays as it is; "a{0}b" with
        // "5" gives "a5b".
        from = at + marker.size();
    }
    out.append(pattern.substr(from));
    return out;
}

}  // namespace quillory::lindrel::UIText
