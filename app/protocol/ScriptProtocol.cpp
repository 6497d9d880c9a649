/*
 * Turns a stream of command lines into one answer line each, and builds the JSON those answers are
 * made of. AnswerLines drives the loop: ReadBoundedLine fetches a line, RefuseLongLine checks its
 * length, and the caller's callback does the actual work. The Write functions append one value to
 * a writer the caller owns, so they can be nested in a larger answer, while Error and Ok return
 * finished text.
 */
#include "app/protocol/ScriptProtocol.h"

#include <istream>
#include <ostream>

namespace quillory::lindrel::protocol {

// The words are views into `line`, so the text behind it must outlive the result. "  move 3" gives
// "move" and "3"; an empty line or one of separators alone gives no words.
std::vector<std::string_view> SplitWords(std::string_view line, std::string_view separators) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && separators.find(line[i]) != std::string_view::npos) ++i;
        const std::size_t start = i;
        while (i < line.size() && separators.find(line[i]) == std::string_view::npos) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string Error(std::string_view why) {
    std::string text(why);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    engine::json::Writer w;
    w.BeginObject();
    w.Key("error");
    w.String(text);
    w.EndObject();
    return w.Take();
}

std::string Ok(bool ok) {
    return ok ? R"({"ok":true})" : R"({"ok":false})";
}

void WriteMove(engine::json::Writer& w, Move move) {
    w.BeginObject();
    w.Key("type");
    w.Int(static_cast<int>(move.Type));
    w.Key("from");
    w.Int(move.From);
    w.Key("to");
    w.Int(move.To);
    w.Key("size");
    w.Int(move.Size);
    w.Key("packed");
    w.UInt(move.Packed());
    w.EndObject();
}

int StockPacketsLeft(const GameBoard& board) {
    int n = 0;
    for (const Pile& p : board.Stocks()) n += p.IsEmpty() ? 0 : 1;
    return n;
}

int CompletedSuits(const GameBoard& board) {
    int n = 0;
    for (const Pile& p : board.Foundations()) n += p.GetSize() == GameBoard::NumCardPerSuit ? 1 : 0;
    return n;
}

void WriteSummary(engine::json::Writer& w, const GameBoard& board, const GameState& state) {
    w.BeginObject();
    w.Key("score");
    w.Int(board.Score());
    w.Key("moves");
    w.Int(state.Moves());
    w.Key("undos");
    w.Int(state.Undos());
    w.Key("hints");
    w.Int(state.Hints());
    w.Key("wands");
    w.Int(state.MagicWands());
    w.Key("phase");
    w.String(ToString(board.Phase()));
    w.Key("progress");
    w.String(ToString(state.Progress()));
    w.Key("stock");
    w.Int(StockPacketsLeft(board));
    w.Key("foundation");
    w.Int(CompletedSuits(board));
    w.Key("history");
    w.Int(static_cast<std::int64_t>(state.BoardStates().size()));
    w.Key("time");
    w.Float(state.GameTime());
    w.EndObject();
}

void WritePosition(engine::json::Writer& w, const GameBoard& board) {
    w.BeginArray();
    const auto writePiles = [&w](const std::vector<Pile>& piles) {
        for (const Pile& pile : piles) {
            // An empty pile still writes an empty text, which keeps the later piles at their fixed
            // index: the first stock packet is at 8, the first column at 13.
            std::string text;
            for (const Card& card : pile.Cards()) {
                if (!text.empty()) text += ' ';
                if (card.Status() == CardStatus::Hidden) text += '#';
                if (card.Status() == CardStatus::Locked) text += '=';
                text += card.ToString();
            }
            w.String(text);
        }
    };
    writePiles(board.Foundations());
    writePiles(board.Stocks());
    writePiles(board.Tableaus());
    w.EndArray();
}

std::optional<std::string> RefuseLongLine(std::string_view line) {
    if (line.size() <= MaxLineBytes) return std::nullopt;
    return Error("the line is longer than " + std::to_string(MaxLineBytes) +
                 " bytes: one command per line");
}

bool ReadBoundedLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr) return false;
    // Tells an empty line (true, with `line` empty) from the end of the input. A last line without
    // a line break still counts: it is returned with true, and the next call gives false.
    bool any = false;
    for (;;) {
        // Kept as an int so that the byte 0xFF, read as 255, is not taken for the end of the
        // input.
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // Bytes past the cap are still consumed, only not stored, so the next call begins at the
        // next line.
        if (line.size() <= MaxLineBytes) line.push_back(static_cast<char>(c));
    }
}

void AnswerLines(std::istream& in, std::ostream& out,
                 const std::function<std::string(std::string_view)>& execute) {
    std::string line;
    while (ReadBoundedLine(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto refusal = RefuseLongLine(line))
            out << *refusal << '\n';
        else
            out << execute(line) << '\n';
        out.flush();
    }
}

}  // namespace quillory::lindrel::protocol
