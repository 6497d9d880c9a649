#pragma once

// What the two line-script front ends (the terminal tool's `script` and the
// application's `--headless --script`) answer alike: moves, the game summary,
// and one answer line per command line.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Writer.h"
#include "game/GameBoard.h"
#include "game/GameState.h"
#include "game/Move.h"

namespace quillory::lindrel::protocol {

// {"type":N,"from":N,"to":N,"size":N,"packed":N}
void WriteMove(engine::json::Writer& w, Move move);

// {"score":N,"moves":N,"undos":N,"hints":N,"wands":N,"phase":"…","progress":"…",
//  "stock":K,"foundation":K,"history":K,"time":T}
void WriteSummary(engine::json::Writer& w, const GameBoard& board, const GameState& state);

// The 23 piles (foundation slots 0-7, stock packets 0-4, columns 0-9), each a text of its cards
// bottom first, separated by spaces: "#" marks a face-down card, "=" a locked one ("#4C =9S 8S").
void WritePosition(engine::json::Writer& w, const GameBoard& board);

// Stock packets that still hold cards.
int StockPacketsLeft(const GameBoard& board);
// Foundation slots holding a whole suit.
int CompletedSuits(const GameBoard& board);

// The words of a command line, split at runs of any of `separators`.
std::vector<std::string_view> SplitWords(std::string_view line,
                                         std::string_view separators = " \t");

// {"error":"why"}. Error texts may quote the input, which can hold any bytes: only printable
// ASCII is kept so that the answer is always one valid JSON line.
std::string Error(std::string_view why);
// {"ok":true} or {"ok":false}.
std::string Ok(bool ok);

// The longest command line taken; a longer one is answered with an error and
// never held whole in memory.
inline constexpr std::size_t MaxLineBytes = 256 * 1024;
// The error answer of a line longer than MaxLineBytes, or nothing for one that is not.
std::optional<std::string> RefuseLongLine(std::string_view line);

// Reads one line of `in` (without its line break) into `line`, keeping at most
// MaxLineBytes + 1 of its bytes: a longer line is passed over to its end, and
// what is kept is enough for RefuseLongLine to refuse it. False at the end of
// the input with nothing read.
bool ReadBoundedLine(std::istream& in, std::string& line);

// Answers each line of `in` with `execute(line)` on a line of `out`, flushed at
// once so a driving process can wait for each answer. A trailing carriage
// return is dropped; a line longer than MaxLineBytes is answered with an error
// and not executed.
void AnswerLines(std::istream& in, std::ostream& out,
                 const std::function<std::string(std::string_view)>& execute);

}  // namespace quillory::lindrel::protocol
