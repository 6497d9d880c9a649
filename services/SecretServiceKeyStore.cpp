// The only file that talks to libsecret.
#include "services/SecretServiceKeyStore.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <string>

namespace brackenkit::gameservices {

namespace {

// One static schema, since libsecret is handed a pointer to it. The entry with the null name ends
// the attribute list. Load and Store must name the same attributes, or a stored key is not found
// again.
const SecretSchema* Schema() {
    static const SecretSchema schema = {"org.quillory.lindrel.ServiceDataKey",
                                        SECRET_SCHEMA_NONE,
                                        {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// An empty address counts as unset.
bool HaveSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address != nullptr && *address != '\0';
}

}  // namespace

// The outcome steers LoadOrCreateKey: Missing makes it generate a key and store it here, while
// Unavailable sends it on to the fallback store.
IKeyStore::Lookup SecretServiceKeyStore::Load() {
    if (!HaveSessionBus()) return {State::Unavailable, std::nullopt};
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "application", "lindrel",
                                                "purpose", "ServiceData", nullptr);
    // Tested before the null check below, because a null secret alone does not tell a missing
    // entry from a failed lookup.
    if (error != nullptr) {
        g_error_free(error);
        if (secret != nullptr) secret_password_free(secret);
        return {State::Unavailable, std::nullopt};
    }
    if (secret == nullptr) return {State::Missing, std::nullopt};
    std::optional<DataKey> key = DataKey::FromHex(secret);
    secret_password_free(secret);  // wipes the text
    // An entry that does not parse as a key counts as missing, so the caller stores a new one
    // under the same attributes.
    if (!key) return {State::Missing, std::nullopt};
    return {State::Found, std::move(key)};
}

bool SecretServiceKeyStore::Store(const DataKey& key) {
    if (!HaveSessionBus()) return false;
    // libsecret takes the password as a null-terminated string, which a zero byte in a raw key
    // would cut short; Load turns the hex back with FromHex.
    std::string hex = key.ToHex();
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(
        Schema(), SECRET_COLLECTION_DEFAULT, "Lindrel game-services key", hex.c_str(), nullptr,
        &error, "application", "lindrel", "purpose", "ServiceData", nullptr);
    std::fill(hex.begin(), hex.end(), '0');
    if (error != nullptr) {
        g_error_free(error);
        return false;
    }
    return stored == TRUE;
}

}  // namespace brackenkit::gameservices
