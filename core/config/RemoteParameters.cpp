/*
 * Flattens a JSON object into named texts, which the getters look up and interpret on request.
 * Values that are not strings are kept as JSON text, so a nested object can be parsed later. A
 * missing name reads as an empty string or false.
 */
#include "core/config/RemoteParameters.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/json/NestingDepth.h"

namespace quillory::lindrel {

std::optional<RemoteParameters> RemoteParameters::Parse(std::string_view json) {
    // Printing a value back to text (dump) recurses once per level: an answer nested deeper
    // than any record is refused before it is parsed.
    if (!engine::json::NestingWithin(json)) return std::nullopt;
    // The false turns exceptions off: malformed text gives a discarded value instead.
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    RemoteParameters set;
    for (const auto& [name, value] : document.items()) {
        // Strings are stored without quotes, which dump would add: "on" stays on, true becomes
        // true, and {"a":1} stays JSON text.
        if (value.is_string())
            set.Set(name, value.get<std::string>());
        else if (value.is_null())
            set.Set(name, "");
        else
            set.Set(name, value.dump());
    }
    return set;
}

std::string RemoteParameters::GetString(std::string_view name) const {
    auto it = m_Values.find(name);
    return it == m_Values.end() ? std::string() : it->second;
}

bool RemoteParameters::GetBool(std::string_view name) const {
    auto it = m_Values.find(name);
    if (it == m_Values.end()) return false;
    std::string text = it->second;
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true" || text == "1" || text == "yes" || text == "on";
}

}  // namespace quillory::lindrel
