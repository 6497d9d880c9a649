#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillory::lindrel {

// One fetched set of remote parameters, read the way the configuration reads
// them: a JSON parameter as its text, a boolean parameter as true or false.
//
// The set comes as one JSON object of the parameters. A parameter whose value
// is a string holds its JSON text in that string; an object or array value is
// taken as the JSON text it spells; numbers and booleans are kept as their
// literal text.
class RemoteParameters {
public:
    // Null when `json` is not a JSON object, or nests deeper than engine::json::MaxOutsideDepth.
    static std::optional<RemoteParameters> Parse(std::string_view json);

    void Set(std::string name, std::string value) { m_Values[std::move(name)] = std::move(value); }

    // The parameter's text; "" when the set does not have it.
    std::string GetString(std::string_view name) const;
    // True for the literal true and for the texts "true", "1", "yes" and "on"
    // (any case); false otherwise, including a parameter the set does not have.
    bool GetBool(std::string_view name) const;
    bool Has(std::string_view name) const { return m_Values.find(name) != m_Values.end(); }
    std::size_t Size() const { return m_Values.size(); }

private:
    std::map<std::string, std::string, std::less<>> m_Values;
};

}  // namespace quillory::lindrel
