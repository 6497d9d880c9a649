#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brackenkit::gameservices {

// A 256-bit key that seals a data file. Wiped from memory when it goes.
class DataKey {
public:
    static constexpr std::size_t Size = 32;

    DataKey() = default;
    explicit DataKey(const std::array<std::uint8_t, Size>& bytes) : m_Bytes(bytes) {}
    DataKey(const DataKey&) = default;
    DataKey& operator=(const DataKey&) = default;
    ~DataKey();

    // A new key from the system's random source; none when it cannot give one.
    static std::optional<DataKey> Generate();
    // The key from its 64 hexadecimal digits (either case); none for any other text.
    static std::optional<DataKey> FromHex(std::string_view hex);
    std::string ToHex() const;

    const std::array<std::uint8_t, Size>& Bytes() const { return m_Bytes; }
    friend bool operator==(const DataKey& a, const DataKey& b) { return a.m_Bytes == b.m_Bytes; }

private:
    std::array<std::uint8_t, Size> m_Bytes{};
};

}  // namespace brackenkit::gameservices
