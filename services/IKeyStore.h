#pragma once

#include <optional>
#include <string_view>

#include "services/DataKey.h"

namespace brackenkit::gameservices {

// Where the key that seals the token file is kept. Calls may block (a desktop service, the
// disk): they are made off the main thread.
class IKeyStore {
public:
    enum class State { Found, Missing, Unavailable };
    struct Lookup {
        State Outcome = State::Unavailable;
        std::optional<DataKey> Key;  // set when Found
    };

    virtual ~IKeyStore() = default;
    virtual Lookup Load() = 0;
    // Keeps `key` for later runs; false when it could not.
    virtual bool Store(const DataKey& key) = 0;
    // Names the store in log lines (never the key).
    virtual std::string_view Name() const = 0;
};

}  // namespace brackenkit::gameservices
