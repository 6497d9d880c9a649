#pragma once

#include <optional>

#include "services/DataKey.h"
#include "services/IKeyStore.h"

namespace brackenkit::gameservices {

// The key that seals the token file: the one `preferred` holds, else (when `preferred` cannot
// be reached) the one `fallback` holds; a store that is reached but holds none is given a new
// key. When neither store can keep a key, a new key serves this run only (the next run then
// finds a file it cannot open and starts from fresh tokens). None only when the system gives
// no random bytes. Blocks: call it off the main thread.
std::optional<DataKey> LoadOrCreateKey(IKeyStore& preferred, IKeyStore& fallback);

}  // namespace brackenkit::gameservices
