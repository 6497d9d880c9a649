/*
 * Builds the device and session tokens: a message naming the installation, and for a session also
 * the session, is signed under the secret key and the signature follows kTokenScheme. The session
 * message extends the device message, so a change to the latter alters both tokens. The file also
 * checks credential texts and compares two texts in constant time.
 */
#include "services/ServiceToken.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

namespace brackenkit::gameservices {

std::string ComputeHmac(std::string_view input, std::string_view key) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest.data(),
         &length);
    static constexpr char kHex[] = "0123456789abcdef";
    // Each of the 20 digest bytes gives two digits, 0xa5 becoming "a5". The digits themselves are
    // then encoded, so upper-case digits would give a different signature.
    std::array<unsigned char, 40> hex{};
    for (unsigned int i = 0; i < length && i < 20; ++i) {
        hex[2 * i] = static_cast<unsigned char>(kHex[digest[i] >> 4]);
        hex[2 * i + 1] = static_cast<unsigned char>(kHex[digest[i] & 0x0f]);
    }
    // 40 is 13 groups of three and one byte left over, so the text ends in "==".
    std::array<unsigned char, 61> base64{};  // 56 characters and the terminator EVP writes
    const int written = EVP_EncodeBlock(base64.data(), hex.data(), static_cast<int>(hex.size()));
    OPENSSL_cleanse(digest.data(), digest.size());
    return std::string(reinterpret_cast<const char*>(base64.data()),
                       static_cast<std::size_t>(written));
}

std::string DeviceTokenMessage(std::string_view installationID) {
    std::string message = "iid=";
    message.append(installationID);
    return message;
}

// Installation "12" and session "34" give "iid=12;sid=34".
std::string SessionTokenMessage(std::string_view installationID, std::string_view sessionID) {
    std::string message = DeviceTokenMessage(installationID);
    message.append(";sid=");
    message.append(sessionID);
    return message;
}

std::string DeviceToken(std::string_view installationID, std::string_view secretKey) {
    return std::string(kTokenScheme) + ComputeHmac(DeviceTokenMessage(installationID), secretKey);
}

std::string SessionToken(std::string_view installationID, std::string_view sessionID,
                         std::string_view secretKey) {
    return std::string(kTokenScheme) +
           ComputeHmac(SessionTokenMessage(installationID, sessionID), secretKey);
}

// Takes 1 to 256 characters from '!' to '~', which rules out spaces, line breaks and control
// characters. Bytes from 0x80 up fail whether char is signed or not.
bool IsCredentialText(std::string_view text) {
    if (text.empty() || text.size() > 256) return false;
    for (const char c : text)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

// Unequal lengths return at once; for equal ones the time does not show where the first difference
// lies.
bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace brackenkit::gameservices
