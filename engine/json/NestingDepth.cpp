/*
 * Keeps one counter of open brackets, not matching their kinds, and stops at the first past the
 * limit.
 */
#include "engine/json/NestingDepth.h"

namespace quillory::engine::json {

bool NestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Without this skip, an escaped quote would end the string early and its brackets
            // would count.
            if (c == '\\')
                ++i;  // the escaped character, whatever it is
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stops at zero, so the stray closers in "]][[[" can't offset the three levels after
            // them.
            --depth;
        }
    }
    return true;
}

}  // namespace quillory::engine::json
