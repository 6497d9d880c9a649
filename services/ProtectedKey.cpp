#include "services/ProtectedKey.h"

#include <string>

#include "essentials/log/Log.h"

namespace brackenkit::gameservices {

namespace {

// The key the store holds, or a new one it now holds; none when the store cannot be reached
// or cannot keep the new key.
std::optional<DataKey> FromStore(IKeyStore& store) {
    IKeyStore::Lookup lookup = store.Load();
    if (lookup.Outcome == IKeyStore::State::Found) return lookup.Key;
    if (lookup.Outcome == IKeyStore::State::Unavailable) return std::nullopt;
    std::optional<DataKey> key = DataKey::Generate();
    if (!key || !store.Store(*key)) return std::nullopt;
    return key;
}

}  // namespace

std::optional<DataKey> LoadOrCreateKey(IKeyStore& preferred, IKeyStore& fallback) {
    if (std::optional<DataKey> key = FromStore(preferred)) return key;
    if (std::optional<DataKey> key = FromStore(fallback)) return key;
    essentials::LogWarning("[GameServices] Neither the " + std::string(preferred.Name()) +
                           " nor the " + std::string(fallback.Name()) +
                           " can keep the token key: the tokens last this run only");
    return DataKey::Generate();
}

}  // namespace brackenkit::gameservices
