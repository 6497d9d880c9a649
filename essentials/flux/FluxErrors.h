#pragma once

#include <string>
#include <string_view>

namespace brackenkit::essentials::flux {

inline constexpr std::string_view kBackgroundDispatchError =
    "Trying to dispatch a flux action on a background thread";
inline constexpr std::string_view kDuplicateStoreIdError =
    "Tried to register a store with an ID that is already registered";
inline constexpr std::string_view kMissingStoreWarning =
    ": Tried to access store that is no longer available.";
inline constexpr std::string_view kNotImplementedError = "Not implemented";

// "An instance of X already exists at X.instance. ..." for the class named typeName.
std::string SingletonExistsError(std::string_view typeName);

}  // namespace brackenkit::essentials::flux
