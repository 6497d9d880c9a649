// Payloads of the script's dispatch: for every event, any text builds the event or is refused
// with a reason, never anything else.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/EventRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& registry = quillory::lindrel::app::EventRegistry::Store();
    static const std::vector<std::string> names = registry.Names();
    const std::string& name = names[data[0] % names.size()];
    const std::string_view payload(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    auto event = registry.Make(name, payload, &error);
    if (!event && error.empty()) __builtin_trap();
    return 0;
}
