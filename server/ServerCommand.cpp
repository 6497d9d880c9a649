/*
 * Turns the arguments of the server program into a ServerCommand, or into a refusal with its
 * reason. A leading "scores" selects the reporting mode, and that choice decides which options the
 * loop accepts; --db is the one option both modes share. Each option is checked by itself as it is
 * read, while rules that join several options wait until the loop is over, so options may come in
 * any sequence.
 */
#include "server/ServerCommand.h"

#include <charconv>

namespace quillory::lindrel::server {

const char* const kServerUsage =
    "usage: lindrel-server [--listen HOST:PORT] [--db FILE|postgresql://...]\n"
    "                      (--cert FILE --key FILE | --plain) [--config FILE] [--threads N]\n"
    "                      [--app-id ID]... [--shared-port] [--sync full|normal]\n"
    "       lindrel-server scores [--db FILE|postgresql://...] (--deal ID | --day YYYY-MM-DD)";

namespace {

// from_chars skips no spaces and takes no plus sign, and the end check refuses leftovers: "80x"
// stops at the x and fails, as does empty text. `into` is written only on success, so a default in
// it survives a refusal.
bool ParseInt(const std::string& text, int lowest, int highest, int& into) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (value < lowest || value > highest) return false;
    into = value;
    return true;
}

bool IsDay(const std::string& text) {
    // The length test comes first so that positions 4 and 7 exist. The digit loop then leaves only
    // digits for ParseInt, which refuses "2024-13-01" on its month.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
    int month = 0, day = 0;
    return ParseInt(text.substr(5, 2), 1, 12, month) && ParseInt(text.substr(8, 2), 1, 31, day);
}

}  // namespace

bool IsLoopback(const std::string& host) {
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    // The prefix alone would let a host name such as "127.example" through; digits and exactly
    // three dots are required as well.
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (const char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

std::optional<ServerCommand> ParseServerCommand(const std::vector<std::string>& args,
                                                std::string* why) {
    // The reason is stored only when the caller passed a place for it; the half-filled command is
    // dropped in either case.
    auto refuse = [&](std::string text) -> std::optional<ServerCommand> {
        if (why) *why = std::move(text);
        return std::nullopt;
    };
    ServerCommand command;
    std::size_t i = 0;
    if (!args.empty() && args[0] == "scores") {
        // Provisional: it becomes ScoresOfDay after the loop if --day was the option given.
        command.What = ServerCommand::Kind::ScoresOfDeal;
        i = 1;
    }
    const bool scores = command.What != ServerCommand::Kind::Serve;
    bool dealGiven = false, dayGiven = false;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps `i` onto the value, so the loop's own increment then moves past it. The next
        // argument is taken whatever it looks like, even if it starts with "--".
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--db") {
            if (!value(command.Database)) return refuse("--db needs a value");
        } else if (scores && arg == "--deal") {
            if (!value(text) || !ParseInt(text, 0, 1 << 30, command.DealID))
                return refuse("--deal needs a deal id");
            dealGiven = true;
        } else if (scores && arg == "--day") {
            if (!value(command.Day) || !IsDay(command.Day))
                return refuse("--day needs a date as YYYY-MM-DD");
            dayGiven = true;
        } else if (!scores && arg == "--listen") {
            if (!value(text)) return refuse("--listen needs HOST:PORT");
            // The last colon separates the port, because an IPv6 host has colons of its own:
            // "[::1]:8443" gives "[::1]" and 8443.
            const std::size_t colon = text.rfind(':');
            if (colon == std::string::npos || colon == 0 ||
                !ParseInt(text.substr(colon + 1), 0, 65535, command.Http.Port))
                return refuse("--listen needs HOST:PORT");
            command.Http.Host = text.substr(0, colon);
            // Brackets only mark off an IPv6 address on the command line; the host is kept without
            // them, "[::1]" as "::1".
            if (command.Http.Host.size() > 2 && command.Http.Host.front() == '[' &&
                command.Http.Host.back() == ']')
                command.Http.Host = command.Http.Host.substr(1, command.Http.Host.size() - 2);
        } else if (!scores && arg == "--cert") {
            if (!value(command.Http.CertFile)) return refuse("--cert needs a file");
        } else if (!scores && arg == "--key") {
            if (!value(command.Http.KeyFile)) return refuse("--key needs a file");
        } else if (!scores && arg == "--sync") {
            if (!value(text) || (text != "full" && text != "normal"))
                return refuse("--sync takes full or normal");
            command.FlushEachCommit = text == "full";
        } else if (!scores && arg == "--shared-port") {
            command.Http.SharedPort = true;
        } else if (!scores && arg == "--plain") {
            command.Plain = true;
        } else if (!scores && arg == "--config") {
            if (!value(command.ConfigFile)) return refuse("--config needs a file");
        } else if (!scores && arg == "--threads") {
            if (!value(text) || !ParseInt(text, 1, 1024, command.Http.Threads))
                return refuse("--threads needs a number from 1 to 1024");
        } else if (!scores && arg == "--app-id") {
            if (!value(text) || text.empty()) return refuse("--app-id needs an id");
            command.AppIDs.push_back(text);
        } else {
            return refuse("unknown option " + arg);
        }
    }
    if (scores) {
        // The flags are equal when both options or neither were given, and both cases are refused.
        if (dealGiven == dayGiven) return refuse("scores needs one of --deal and --day");
        if (dayGiven) command.What = ServerCommand::Kind::ScoresOfDay;
        return command;
    }
    const bool haveCert = !command.Http.CertFile.empty();
    const bool haveKey = !command.Http.KeyFile.empty();
    // Past this check haveCert stands for the pair, so the checks below need not look at the key.
    if (haveCert != haveKey) return refuse("--cert and --key go together");
    if (command.Plain && haveCert) return refuse("--plain and --cert exclude each other");
    if (!command.Plain && !haveCert)
        return refuse("HTTPS needs --cert and --key (or --plain, on the loopback only)");
    // Checked after the loop because --listen may follow --plain, and only the final host counts.
    if (command.Plain && !IsLoopback(command.Http.Host))
        return refuse(
            "--plain serves the loopback only: tokens must not cross a network in "
            "the clear");
    // The default applies only when no --app-id was given; given ids replace it rather than add to
    // it.
    if (command.AppIDs.empty()) command.AppIDs.push_back("SolitaireLindrel");
    return command;
}

}  // namespace quillory::lindrel::server
