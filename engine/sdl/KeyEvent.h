#pragma once

#include <cstdint>

namespace quillory::engine {

// The keys the game reacts to; everything else arrives as `Other` with its platform key code.
enum class Key : std::uint8_t { Other, Escape, Back, F11, Enter, Space };

struct KeyEvent {
    Key key = Key::Other;
    bool pressed = true;
    // Set on the presses a held key repeats.
    bool repeat = false;
    std::int32_t platformCode = 0;
};

}  // namespace quillory::engine
