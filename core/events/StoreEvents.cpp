/*
 * Turns a theme category into its stored name, with "BG" for a value that matches no enumerator.
 */
#include "core/events/StoreEvents.h"

namespace quillory::lindrel {

const char* ToString(ThemeCategory category) {
    switch (category) {
        case ThemeCategory::BG:
            return "BG";
        case ThemeCategory::Front:
            return "Front";
        case ThemeCategory::Back:
            return "Back";
    }
    return "BG";
}

}  // namespace quillory::lindrel
