#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace quillory::lindrel::cli {

struct PlayOptions {
    int suits = 1;                    // 1, 2 or 4
    std::optional<std::string> deck;  // absent: a random deal (see RunPlaySession)
    // The deal database random deals come from (see DealDBPath); `difficulty` 1..4.
    std::optional<std::string> dealDB;
    int difficulty = 1;
    bool colour = true;
    // Shows face-down cards face up and lets `board` print the board's diagnostic text (which
    // names every card); off, the game hides what a player could not see.
    bool debug = false;
    std::uint32_t seed = 1;  // seed of the first random deck; each new game takes the next
    // Seconds on a steady clock; the game clock follows it between commands.
    std::function<double()> now;
};

// Plays games with a person: reads commands from `in`, writes the board and
// messages to `out`, until "quit" or the end of the input. A random deal is
// drawn from the deal database's collection of the suit count and difficulty;
// when the database is absent or has no such deals, from a shuffle of our own.
// Returns the exit status: 0, or 2 when the given deck string is not usable or
// an explicitly named database does not load.
int RunPlaySession(const PlayOptions& options, std::istream& in, std::ostream& out);

}  // namespace quillory::lindrel::cli
