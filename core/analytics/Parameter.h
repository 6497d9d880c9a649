#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quillory::lindrel {

// One named value attached to an analytics event: either text or an integer.
struct Parameter {
    using ValueType = std::variant<std::string, std::int64_t>;

    Parameter() = default;
    Parameter(std::string name, std::string value)
        : Name(std::move(name)), Value(std::move(value)) {}
    Parameter(std::string name, const char* value)
        : Name(std::move(name)), Value(std::string(value ? value : "")) {}
    Parameter(std::string name, std::string_view value)
        : Name(std::move(name)), Value(std::string(value)) {}
    // Any integer type (a template so that a literal 0 is an integer, not a null text).
    template <std::integral I>
    requires(!std::same_as<I, bool>) Parameter(std::string name, I value)
        : Name(std::move(name)), Value(static_cast<std::int64_t>(value)) {}

    bool IsInteger() const { return std::holds_alternative<std::int64_t>(Value); }
    // The text value, or "" for an integer parameter.
    const std::string& Text() const;
    // The integer value, or 0 for a text parameter.
    std::int64_t Integer() const { return IsInteger() ? std::get<std::int64_t>(Value) : 0; }
    // The value as text: integers in decimal.
    std::string ValueText() const { return IsInteger() ? std::to_string(Integer()) : Text(); }

    friend bool operator==(const Parameter&, const Parameter&) = default;

    std::string Name;
    ValueType Value;
};

inline const std::string& Parameter::Text() const {
    static const std::string empty;
    return IsInteger() ? empty : std::get<std::string>(Value);
}

}  // namespace quillory::lindrel
