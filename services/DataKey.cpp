/*
 * Makes a key from random bytes or hexadecimal text, writes it back as lower-case text that
 * FromHex accepts, and wipes the bytes of each key object on destruction, copies included.
 */
#include "services/DataKey.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace brackenkit::gameservices {

DataKey::~DataKey() {
    // A plain memset just before the object dies could be optimised away; OPENSSL_cleanse is not.
    OPENSSL_cleanse(m_Bytes.data(), m_Bytes.size());
}

std::optional<DataKey> DataKey::Generate() {
    DataKey key;
    if (RAND_bytes(key.m_Bytes.data(), static_cast<int>(key.m_Bytes.size())) != 1)
        return std::nullopt;
    return key;
}

std::optional<DataKey> DataKey::FromHex(std::string_view hex) {
    if (hex.size() != 2 * Size) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    DataKey key;
    for (std::size_t i = 0; i < Size; ++i) {
        const int high = nibble(hex[2 * i]);
        const int low = nibble(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "a7" the digits are 10 and 7, giving 10 * 16 + 7 = 167; ToHex splits 167 back into a
        // and 7.
        key.m_Bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return key;
}

std::string DataKey::ToHex() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(2 * Size, '0');
    for (std::size_t i = 0; i < Size; ++i) {
        hex[2 * i] = kHex[m_Bytes[i] >> 4];
        hex[2 * i + 1] = kHex[m_Bytes[i] & 0x0f];
    }
    return hex;
}

}  // namespace brackenkit::gameservices
