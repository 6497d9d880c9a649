/*
 * Encrypts a text under a DataKey and opens it again through OpenSSL's EVP calls. Seal writes
 * magic, nonce, ciphertext and tag into one string, and Unseal cuts that layout apart by the same
 * fixed sizes, so the two must change together. Both feed the magic to the cipher before the text.
 * Failures come back as nullopt without a reason.
 */
#include "services/SealedData.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

namespace brackenkit::gameservices {

namespace {

constexpr std::string_view kMagic = "LNS1";
// 12 bytes is the IV length GCM takes by default, so neither side sets one on the context.
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::optional<std::string> Seal(std::string_view plain, const DataKey& key) {
    // GCM loses its protection when a nonce repeats under one key, so each call draws a new one
    // and gives up if no random bytes come.
    std::array<unsigned char, kNonceSize> nonce{};
    if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;

    std::string sealed(kMagic);
    sealed.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
    // With a 5-byte text the text starts at 4 + 12 = 16, the tag at 21, and the whole is 37 bytes.
    const std::size_t textAt = sealed.size();
    sealed.resize(textAt + plain.size() + kTagSize);
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());

    int length = 0;
    // The null output buffer marks the magic as authenticated but not encrypted. GCM ciphertext is
    // as long as its text, so the final call adds no bytes; the tag can be read only after that
    // call.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.Bytes().data(),
                           nonce.data()) != 1 ||
        EVP_EncryptUpdate(context.get(), nullptr, &length, Bytes(kMagic),
                          static_cast<int>(kMagic.size())) != 1 ||
        EVP_EncryptUpdate(context.get(), out + textAt, &length, Bytes(plain),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out + textAt + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                            out + textAt + plain.size()) != 1)
        return std::nullopt;
    return sealed;
}

std::optional<std::string> Unseal(std::string_view sealed, const DataKey& key) {
    // The shortest sealed form is 32 bytes, that of an empty text. The check also keeps the size
    // subtraction below from wrapping around.
    if (sealed.size() < kMagic.size() + kNonceSize + kTagSize ||
        sealed.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    const std::string_view nonce = sealed.substr(kMagic.size(), kNonceSize);
    const std::string_view text = sealed.substr(
        kMagic.size() + kNonceSize, sealed.size() - kMagic.size() - kNonceSize - kTagSize);
    std::array<unsigned char, kTagSize> tag{};
    const std::string_view tagText = sealed.substr(sealed.size() - kTagSize);
    std::copy(tagText.begin(), tagText.end(), tag.begin());

    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    std::string plain(text.size(), '\0');
    int length = 0;
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.Bytes().data(),
                           Bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(context.get(), nullptr, &length, Bytes(kMagic),
                          static_cast<int>(kMagic.size())) != 1 ||
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                          Bytes(text), static_cast<int>(text.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                            tag.data()) != 1)
        return std::nullopt;
    // Until the final call succeeds, plain holds unverified text and must not leave this function.
    int finalLength = 0;
    // The tag is checked here: a changed byte anywhere fails the whole text.
    if (EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + length,
                            &finalLength) != 1)
        return std::nullopt;
    return plain;
}

}  // namespace brackenkit::gameservices
