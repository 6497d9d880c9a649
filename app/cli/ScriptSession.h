#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/cli/GameSession.h"

namespace quillory::lindrel::cli {

// The script protocol: one command per line in, one compact JSON object per
// line out. docs/cli.md lists the commands and what their answers mean.
class ScriptSession {
public:
    explicit ScriptSession(std::unique_ptr<GameSession> game) : m_Game(std::move(game)) {}

    // Answers one command line (without its line break). A malformed line is
    // answered with {"error":"..."} and changes nothing.
    std::string Execute(std::string_view line);

    // Answers every line of `in` on `out`, flushing after each answer, until the input ends.
    void Run(std::istream& in, std::ostream& out);

private:
    std::unique_ptr<GameSession> m_Game;
};

}  // namespace quillory::lindrel::cli
