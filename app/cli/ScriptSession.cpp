/*
 * Answers a line-based command protocol for scripts. Run passes each input line to Execute, which
 * splits it, checks the arguments, applies the command to the one game behind m_Game and returns
 * the answer as text. The game keeps its state from line to line, so the order of commands
 * matters. A malformed command gets an error before the game is touched, while a well-formed move
 * that the game refuses is an ordinary negative result.
 */
#include "app/cli/ScriptSession.h"

#include <istream>
#include <ostream>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/protocol/ScriptProtocol.h"
#include "engine/json/Record.h"
#include "engine/json/Writer.h"

namespace quillory::lindrel::cli {
namespace {

namespace json = engine::json;
using protocol::Error;
using protocol::Ok;

// The terminal tool's words are separated by spaces only: a tab is part of a word.
std::vector<std::string_view> SplitWords(std::string_view line) {
    return protocol::SplitWords(line, " ");
}

// Shared by 'hints' and 'hint'. A null pointer leaves the noMoreMoves key out altogether, so a
// reader can tell "not asked" from false.
std::string HintList(const std::vector<Move>& hints, const bool* noMoreMoves) {
    json::Writer w;
    w.BeginObject();
    w.Key("hints");
    w.BeginArray();
    for (Move m : hints) protocol::WriteMove(w, m);
    w.EndArray();
    if (noMoreMoves) {
        w.Key("noMoreMoves");
        w.Bool(*noMoreMoves);
    }
    w.EndObject();
    return w.Take();
}

// A column number 0..9, or no value.
std::optional<int> Column(std::string_view word) {
    auto n = ParseInt(word);
    if (!n || *n < 0 || *n >= GameBoard::NumTableaus) return std::nullopt;
    return n;
}

}  // namespace

// Command names must match whole and in lower case. The words are views into `line`, so that text
// must stay unchanged until the answer is returned.
std::string ScriptSession::Execute(std::string_view line) {
    if (auto refusal = protocol::RefuseLongLine(line)) return *refusal;
    GameSession& game = *m_Game;
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.empty()) return Error("empty line: one command per line");
    const std::string_view command = words[0];
    const std::size_t args = words.size() - 1;

    auto noArguments = [&](std::string_view name) {
        return Error(std::string(name) + " takes no arguments");
    };

    // The JSON is cut from the raw line, not joined from words, because spaces inside its strings
    // count. Only spaces can precede the command, so the first match is the command itself: found
    // at 2, the text starts at 10.
    if (command == "position") {
        // The rest of the line, after the command word, is one JSON value.
        std::string_view text = line.substr(line.find("position") + 8);
        if (SplitWords(text).empty()) return Error("position needs a BoardState JSON object");
        BoardState position;
        std::string why;
        if (!json::FromJson(text, position, &why)) return Error("position: " + why);
        // Parsing filled only a local, so bad JSON never reaches the game; the live board can
        // change only from this call on.
        std::string problem = game.SetPosition(std::move(position));
        if (!problem.empty()) return Error("position: " + problem);
        return Ok(true);
    }
    if (command == "board") {
        if (args) return noArguments(command);
        json::Writer w;
        w.BeginObject();
        w.Key("board");
        w.String(game.Board().ToString());
        w.EndObject();
        return w.Take();
    }
    if (command == "summary") {
        if (args) return noArguments(command);
        json::Writer w;
        protocol::WriteSummary(w, game.Board(), game.State());
        return w.Take();
    }
    if (command == "move") {
        if (args != 3) return Error("move takes three numbers: move FROM TO COUNT");
        auto from = Column(words[1]);
        auto to = Column(words[2]);
        auto count = ParseInt(words[3]);
        if (!from || !to) return Error("move: columns are numbered 0 to 9");
        if (!count || *count < 1) return Error("move: COUNT is a number of cards, at least 1");
        return Ok(game.Drag(*from, *to, *count));
    }
    if (command == "deal") {
        if (args) return noArguments(command);
        return Ok(game.Deal());
    }
    if (command == "tap") {
        if (args != 2) return Error("tap takes two numbers: tap COLUMN ROW");
        auto column = Column(words[1]);
        auto row = ParseInt(words[2]);
        if (!column) return Error("tap: columns are numbered 0 to 9");
        if (!row || *row < 0) return Error("tap: ROW counts from 0 at the bottom of the column");
        auto move = game.Tap(*column, *row);
        json::Writer w;
        w.BeginObject();
        w.Key("move");
        if (move)
            protocol::WriteMove(w, *move);
        else
            w.Null();
        w.EndObject();
        return w.Take();
    }
    if (command == "hints") {
        if (args) return noArguments(command);
        // Reads the board's moves directly and does not go through Hint(), which stands for a
        // player's request and is counted as one.
        return HintList(game.Board().HintMoves(), nullptr);
    }
    if (command == "hint") {
        if (args) return noArguments(command);
        auto answer = game.Hint();
        return HintList(answer.hints, &answer.noMoreMoves);
    }
    if (command == "undo") {
        if (args) return noArguments(command);
        return Ok(game.Undo());
    }
    if (command == "wand") {
        if (args) return noArguments(command);
        auto answer = game.Wand();
        json::Writer w;
        w.BeginObject();
        // All four keys are written in either case; when the wand found nothing, ok is false and
        // the other three are null.
        w.Key("ok");
        w.Bool(answer.has_value());
        w.Key("card");
        answer ? w.String(answer->card) : w.Null();
        w.Key("from");
        answer ? w.Int(answer->from) : w.Null();
        w.Key("to");
        answer ? w.Int(answer->to) : w.Null();
        w.EndObject();
        return w.Take();
    }
    if (command == "wait") {
        if (args != 1) return Error("wait takes one number of seconds: wait SECONDS");
        auto seconds = ParseSeconds(words[1]);
        if (!seconds) return Error("wait: SECONDS is a number, at least 0");
        // No clock is read here, so between commands game time stands still unless the script
        // sends 'wait'.
        game.Wait(static_cast<float>(*seconds));
        return Ok(true);
    }
    if (command == "forbidden") {
        if (args) return noArguments(command);
        const ForbiddenMoves& barred = game.Board().GetForbiddenMoves();
        json::Writer w;
        w.BeginObject();
        w.Key("forbidden");
        w.BeginArray();
        for (int slot = 0; slot < barred.Size(); ++slot) {
            // Each entry packs two numbers into one: 55 is written as [3,7], since 3 * 16 + 7 =
            // 55.
            const int item = barred.ItemAt(slot);
            w.BeginArray();
            w.Int(item / 16);
            w.Int(item % 16);
            w.EndArray();
        }
        w.EndArray();
        w.EndObject();
        return w.Take();
    }
    if (command == "state") {
        if (args) return noArguments(command);
        // StateJson already returns JSON, so it is spliced in as it is; writing it as a string
        // value would quote and escape it.
        std::string answer = R"({"state":)";
        answer += game.StateJson();
        answer += '}';
        return answer;
    }
    return Error("unknown command '" + std::string(command.substr(0, 40)) +
                 "'; commands: board summary move deal tap hints hint undo wand wait position "
                 "forbidden state");
}

// The lambda captures this, so the session must live until AnswerLines returns.
void ScriptSession::Run(std::istream& in, std::ostream& out) {
    protocol::AnswerLines(in, out, [this](std::string_view line) { return Execute(line); });
}

}  // namespace quillory::lindrel::cli
