// Script lines of the terminal tool: any line is answered with exactly one line of JSON, and
// the game it drives stays whole (every card in one place).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/cli/FallbackDeck.h"
#include "app/cli/GameSession.h"
#include "app/cli/ScriptSession.h"

using namespace quillory::lindrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string deck = cli::ShuffledDeck(2, 17);
    // A few lines per input, split at line breaks, against one fresh game.
    std::string error;
    auto game = cli::GameSession::Start(deck, DealSuitType::Two, true, &error);
    if (!game) __builtin_trap();
    cli::ScriptSession session(std::move(game));
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int lines = 0; start <= input.size() && lines < 16; ++lines) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string answer = session.Execute(input.substr(start, end - start));
        if (answer.empty() || answer.front() != '{' || answer.find('\n') != std::string::npos)
            __builtin_trap();
        start = end + 1;
    }
    return 0;
}
