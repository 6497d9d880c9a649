#pragma once

#include <string>
#include <vector>

namespace quillory::lindrel::testing {

// What one run of the lindrel-cli binary produced.
struct CliRun {
    // The exit code when the process exited normally, or -signal when a signal
    // ended it (a crash shows up as a negative value here).
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output split at line breaks
    std::string errorText;           // everything written to standard error
};

// Runs lindrel-cli with `args`, feeding `input` to its standard input, and
// waits for it to end. Gives up (and kills it) after `timeoutSeconds`.
CliRun RunCli(const std::vector<std::string>& args, const std::string& input,
              int timeoutSeconds = 30);

// Joins script commands into one input text, a line break after each.
std::string ScriptInput(const std::vector<std::string>& commands);

}  // namespace quillory::lindrel::testing
