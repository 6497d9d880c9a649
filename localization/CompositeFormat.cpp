/*
 * Two single-pass rewriters for table strings: one fills numbered placeholders from a list, the
 * other turns stored line-break marks into real ones. Neither rescans its own output, so braces
 * inside an argument stay as they are.
 */
#include "localization/CompositeFormat.h"

namespace brackenkit::localization {

std::string CompositeFormat(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Tested before placeholders, so "{{0}}" comes out as "{0}" and takes no argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        std::string_view inside = format.substr(i + 1, close - i - 1);
        std::size_t index = 0;
        // At most five digits count as an index, which keeps the sum small: "{12}" gives 1 * 10 +
        // 2 = 12. "{}" and "{0:N}" are not numeric and are copied whole.
        bool numeric = !inside.empty() && inside.size() < 6;
        for (char d : inside) {
            if (d < '0' || d > '9') {
                numeric = false;
                break;
            }
            index = index * 10 + static_cast<std::size_t>(d - '0');
        }
        if (numeric && index < args.size())
            out += args[index];
        else
            out.append(format.substr(i, close - i + 1));
        i = close;
    }
    return out;
}

std::string ExpandLineBreaks(std::string text) {
    if (text.find("\\n") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace brackenkit::localization
