// Data-file bytes: any file decodes or is refused, and what decodes encodes back to the same
// bytes (the scrambled Base64 has one form per text).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "essentials/persistence/DataFileCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string json;
    if (brackenkit::essentials::DecodeDataFile(bytes, json)) {
        std::string encoded;
        brackenkit::essentials::EncodeDataFile(json, encoded);
        std::string again;
        if (!brackenkit::essentials::DecodeDataFile(encoded, again) || again != json)
            __builtin_trap();
    }
    // Any text encodes and decodes back to itself.
    std::string encoded, back;
    brackenkit::essentials::EncodeDataFile(bytes, encoded);
    if (!brackenkit::essentials::DecodeDataFile(encoded, back) || back != bytes) __builtin_trap();
    return 0;
}
