#pragma once

#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "essentials/flux/TypeName.h"

namespace quillory::lindrel {

// Raised for a missing key or a value of another type; the message names the key.
class ScreenDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The parameters handed to a screen when it opens: values of any type under string keys.
class ScreenData {
public:
    // Adds `data` under `key`; a key already present raises ScreenDataError.
    void Add(std::string_view key, std::any data);
    // The value under `key`; a missing key raises ScreenDataError.
    const std::any& Get(std::string_view key) const;
    // The value under `key` as a T; raises for a missing key or another type.
    template <class T>
    const T& Get(std::string_view key) const {
        return Cast<T>(key, Get(key));
    }
    // The value under `key`, or nullptr when missing; never raises.
    const std::any* TryGet(std::string_view key) const;
    // False (and `out` set to T's default) when missing; raises for a value of another type.
    template <class T>
    bool TryGet(std::string_view key, T& out) const {
        const std::any* found = TryGet(key);
        if (found == nullptr) {
            out = T{};
            return false;
        }
        out = Cast<T>(key, *found);
        return true;
    }
    bool Contains(std::string_view key) const { return TryGet(key) != nullptr; }

private:
    template <class T>
    static const T& Cast(std::string_view key, const std::any& value) {
        if (const T* typed = std::any_cast<T>(&value)) return *typed;
        throw ScreenDataError("[ScreenData] Could not cast data object '" + std::string(key) +
                              "' to type '" + brackenkit::essentials::flux::TypeName<T>() + "'");
    }

    std::map<std::string, std::any, std::less<>> m_Data;
};

}  // namespace quillory::lindrel
