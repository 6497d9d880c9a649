#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/DataKey.h"

namespace brackenkit::gameservices {

// Authenticated encryption of a data file's text (AES-256-GCM). The sealed form is the magic
// "LNS1", a fresh 12-byte nonce, the ciphertext and the 16-byte tag; the magic is authenticated
// with the text, so a file cannot be passed off under another format version.
std::optional<std::string> Seal(std::string_view plain, const DataKey& key);
// The text back; none when the bytes are not a sealed form, were sealed under another key or
// were changed in any way.
std::optional<std::string> Unseal(std::string_view sealed, const DataKey& key);

}  // namespace brackenkit::gameservices
