#pragma once

#include <string_view>

namespace quillory::engine::json {

// How deep JSON from outside (a file, the remote configuration, a script line) may nest.
// Records are a handful of levels deep; parsers, printers and destructors that recurse per
// level are safe far beyond this.
inline constexpr int MaxOutsideDepth = 64;

// Whether no array or object in `text` lies deeper than `maxDepth`, found without recursion
// in one pass (brackets inside strings do not count). Says nothing else about the text: a
// text that is not JSON at all may pass.
bool NestingWithin(std::string_view text, int maxDepth = MaxOutsideDepth);

}  // namespace quillory::engine::json
