#pragma once

#include "engine/json/Writer.h"
#include "game/Move.h"

namespace quillory::lindrel::cli {

// A move as the script protocol and the solver's answer write it:
// {"type":N,"from":N,"to":N,"size":N,"packed":N}.
inline void WriteMove(engine::json::Writer& w, Move move) {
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

}  // namespace quillory::lindrel::cli
