#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillory::lindrel::cli {

enum class CliMode { Play, Script, Solve, Deals, Help };

// What the command line asked for. Suit counts are 1, 2 or 4.
struct CliOptions {
    CliMode mode = CliMode::Help;
    int suits = 1;
    std::optional<std::string> deck;    // a deck string; absent = a random deal
    std::optional<int> dealID;          // a deal of the deal database instead of a deck string
    int difficulty = 1;                 // the deal's difficulty (1..4) in the database
    std::optional<std::string> dealDB;  // the deal database file; absent = the default place
    bool suitsGiven = false;
    bool unrestricted = true;    // whether stock deals can be undone
    std::optional<bool> colour;  // absent = colour when the output is a terminal
    // play: face-down cards shown face up, and `board` prints the diagnostic text.
    bool debug = false;
};

struct ParsedCommandLine {
    std::optional<CliOptions> options;  // absent when the line was wrong
    std::string error;                  // why, for the user
};

// Parses the arguments after the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args);

// The usage text printed by --help and after a wrong command line.
std::string UsageText();

// Strict decimal parsing used by the command line and both front ends: the
// whole text must be the number, nothing before or after it.
std::optional<int> ParseInt(std::string_view text);
std::optional<double> ParseSeconds(std::string_view text);

}  // namespace quillory::lindrel::cli
