/*
 * Turns the argument list into a CliOptions value or an error text for the user. ParseCommandLine
 * takes the command word first, since it decides which options are accepted, then reads the rest
 * as name and value pairs, and last checks the combinations that involve several options. It stops
 * at the first problem, so a result holds either options or an error. ParseInt and ParseSeconds
 * report bad text as an absent value and leave the wording to the caller.
 */
#include "app/cli/CommandLine.h"

#include <charconv>
#include <cmath>

namespace quillory::lindrel::cli {

// from_chars skips no spaces and takes no plus sign, but it does accept a minus, so callers check
// the range themselves. Trailing text leaves `end` short ("12x" stops at the x) and a number too
// large for int sets `ec`; both give no value.
std::optional<int> ParseInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseSeconds(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // from_chars also reads "inf" and "nan", which pass the test above, so they are turned away
    // here along with negative times.
    if (!std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

// Written by hand apart from the parser: an option added or changed there needs its line here too.
std::string UsageText() {
    return "usage:\n"
           "  lindrel-cli play [--suits 1|2|4] [--difficulty D] [--deck DECK] [--db FILE]\n"
           "                   [--colour on|off] [--debug on|off]\n"
           "      play a game in the terminal (type 'help' once it runs)\n"
           "  lindrel-cli script --deck DECK --suits 1|2|4 [--unrestricted on|off]\n"
           "  lindrel-cli script --deal ID --suits 1|2|4 [--difficulty D] [--db FILE] ...\n"
           "      read commands from standard input, answer each with one JSON line\n"
           "      (the commands are listed in docs/cli.md)\n"
           "  lindrel-cli solve --deck DECK [--suits 1|2|4]\n"
           "  lindrel-cli solve --deal ID --suits 1|2|4 [--difficulty D] [--db FILE]\n"
           "      solve a deal with every card known; one JSON line\n"
           "  lindrel-cli deals [--db FILE]\n"
           "      the number of deals per suit count and difficulty, one JSON line each\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
    ParsedCommandLine result;
    // No arguments at all count as a request for help. A default CliOptions has the mode Help, so
    // this is a success with an empty error.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        result.options = CliOptions{};
        return result;
    }
    CliOptions options;
    if (args[0] == "play") {
        options.mode = CliMode::Play;
    } else if (args[0] == "script") {
        options.mode = CliMode::Script;
    } else if (args[0] == "solve") {
        options.mode = CliMode::Solve;
    } else if (args[0] == "deals") {
        options.mode = CliMode::Deals;
    } else {
        result.error = "unknown command '" + std::string(args[0]) + "'";
        return result;
    }

    auto onOff = [](std::string_view v) -> std::optional<bool> {
        if (v == "on") return true;
        if (v == "off") return false;
        return std::nullopt;
    };
    // An option uses up two arguments: the ++i in the body steps onto the value, the loop's own
    // onto the next name. A value is taken as it stands, even when it begins with dashes, and a
    // repeated option overwrites the earlier one.
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string_view name = args[i];
        // Tested before the name is looked at, so an unknown option at the very end is reported as
        // lacking a value.
        if (i + 1 >= args.size()) {
            result.error = "option " + std::string(name) + " needs a value";
            return result;
        }
        std::string_view value = args[++i];
        if (name == "--suits") {
            auto n = ParseInt(value);
            if (!n || (*n != 1 && *n != 2 && *n != 4)) {
                result.error = "--suits takes 1, 2 or 4";
                return result;
            }
            options.suits = *n;
            // A given 1 looks the same as the default 1, so this flag is what the checks after the
            // loop go by.
            options.suitsGiven = true;
        } else if (name == "--deck" && options.mode != CliMode::Deals) {
            options.deck = std::string(value);
        } else if (name == "--deal" &&
                   (options.mode == CliMode::Script || options.mode == CliMode::Solve)) {
            auto id = ParseInt(value);
            if (!id || *id < 0) {
                result.error = "--deal takes a deal id";
                return result;
            }
            options.dealID = *id;
        } else if (name == "--difficulty" && options.mode != CliMode::Deals) {
            auto d = ParseInt(value);
            if (!d || *d < 1 || *d > 4) {
                result.error = "--difficulty takes 1, 2, 3 or 4";
                return result;
            }
            options.difficulty = *d;
        } else if (name == "--db") {
            options.dealDB = std::string(value);
        } else if (name == "--unrestricted" && options.mode == CliMode::Script) {
            auto v = onOff(value);
            if (!v) {
                result.error = "--unrestricted takes on or off";
                return result;
            }
            options.unrestricted = *v;
        } else if ((name == "--colour" || name == "--color") && options.mode == CliMode::Play) {
            auto v = onOff(value);
            if (!v) {
                result.error = "--colour takes on or off";
                return result;
            }
            options.colour = *v;
        } else if (name == "--debug" && options.mode == CliMode::Play) {
            auto v = onOff(value);
            if (!v) {
                result.error = "--debug takes on or off";
                return result;
            }
            options.debug = *v;
        } else {
            // Also reached by a known option under the wrong command, because the mode is part of
            // the conditions above: "deals --deck X" ends here.
            result.error = "unknown option " + std::string(name);
            return result;
        }
    }
    // The combinations wait until the loop is done because options may come in any order.
    if (options.deck && options.dealID) {
        result.error = "give either --deck or --deal, not both";
        return result;
    }
    if (options.mode == CliMode::Script &&
        ((!options.deck && !options.dealID) || !options.suitsGiven)) {
        result.error = "script needs --deck DECK or --deal ID, and --suits 1|2|4";
        return result;
    }
    // Unlike script, solve accepts a deck without a suit count; a deal id still needs one.
    if (options.mode == CliMode::Solve && !options.deck &&
        !(options.dealID && options.suitsGiven)) {
        result.error = "solve needs --deck DECK, or --deal ID with --suits 1|2|4";
        return result;
    }
    result.options = options;
    return result;
}

}  // namespace quillory::lindrel::cli
