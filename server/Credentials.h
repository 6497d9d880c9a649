#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/GameStore.h"

namespace quillory::lindrel::server {

// `bytes` random bytes from the system's source as lower-case hex; none when it gives none.
std::optional<std::string> RandomHex(std::size_t bytes);

// SHA-256 of the token text in hex: the index under which the store finds the token's owner.
// The token itself is never stored, so the tables alone let nobody sign a request.
std::string TokenDigest(std::string_view token);

// Which token a route asks for.
enum class TokenKind { None, Device, Session };

// Finds the owner of a token and checks it by computing the token again from the stored
// credentials, comparing in constant time.
class Authenticator {
public:
    explicit Authenticator(IGameStore& store) : m_Store(store) {}

    struct Outcome {
        // Ok: `Owner` holds the token's owner; NotFound: the token is refused (401); Failed:
        // the store could not answer (503).
        StoreStatus Status = StoreStatus::NotFound;
        TokenOwner Owner;
    };
    Outcome Check(TokenKind kind, std::string_view token) const;

private:
    IGameStore& m_Store;
};

}  // namespace quillory::lindrel::server
