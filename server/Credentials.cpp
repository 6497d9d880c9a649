/*
 * Makes the random identifiers and secrets that the server hands out, and finds whom a request's
 * token belongs to. Check hashes the token, asks the store for the owner under that digest, then
 * builds the token again from the owner's credentials and compares the two. Its outcome starts as
 * NotFound and turns Ok on two paths: a route that asks for no token, or a full match.
 */
#include "server/Credentials.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <vector>

#include "services/ServiceToken.h"

namespace quillory::lindrel::server {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(2 * size, '0');
    for (std::size_t i = 0; i < size; ++i) {
        text[2 * i] = kHex[bytes[i] >> 4];
        text[2 * i + 1] = kHex[bytes[i] & 0x0f];
    }
    return text;
}

// "QL_V1 " and 56 Base64 characters: anything else cannot be a token and needs no look-up.
bool HasTokenShape(std::string_view token) {
    namespace gs = brackenkit::gameservices;
    return token.size() == gs::kTokenScheme.size() + 56 &&
           token.substr(0, gs::kTokenScheme.size()) == gs::kTokenScheme;
}

}  // namespace

std::optional<std::string> RandomHex(std::size_t bytes) {
    std::vector<unsigned char> random(bytes);
    // RAND_bytes returns 1 on success; with any other result the buffer must not be used, so no
    // text is made from it.
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) return std::nullopt;
    return Hex(random.data(), random.size());
}

std::string TokenDigest(std::string_view token) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // `length` comes back as 32 for SHA-256, less than the buffer holds, so the hex text has 64
    // characters.
    EVP_Digest(token.data(), token.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return Hex(digest.data(), length);
}

Authenticator::Outcome Authenticator::Check(TokenKind kind, std::string_view token) const {
    namespace gs = brackenkit::gameservices;
    Outcome outcome;
    if (kind == TokenKind::None) {
        outcome.Status = StoreStatus::Ok;
        return outcome;
    }
    if (!HasTokenShape(token)) return outcome;
    const std::string digest = TokenDigest(token);
    const TokenLookup lookup = kind == TokenKind::Device ? m_Store.FindDeviceToken(digest)
                                                         : m_Store.FindSessionToken(digest);
    // Passing the store's own status on keeps Failed apart from NotFound, so an outage is not
    // reported as a refused token.
    if (lookup.Status != StoreStatus::Ok) {
        outcome.Status = lookup.Status;
        return outcome;
    }
    const std::string expected =
        kind == TokenKind::Device
            ? gs::DeviceToken(lookup.Owner.InstallationID, lookup.Owner.SecretKey)
            : gs::SessionToken(lookup.Owner.InstallationID, lookup.Owner.SessionID,
                               lookup.Owner.SecretKey);
    if (!gs::ConstantTimeEquals(expected, token)) return outcome;
    outcome.Status = StoreStatus::Ok;
    outcome.Owner = lookup.Owner;
    return outcome;
}

}  // namespace quillory::lindrel::server
