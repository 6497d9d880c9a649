#pragma once

#include <cstdint>
#include <string>

namespace quillory::engine {

// The keys the game reacts to; everything else arrives as `Other` with its platform key code.
enum class Key : std::uint8_t { Other, Escape, Back, F11, Enter, Space, Backspace };

struct KeyEvent {
    Key key = Key::Other;
    bool pressed = true;
    // Set on the presses a held key repeats.
    bool repeat = false;
    std::int32_t platformCode = 0;
};

// Text typed on the keyboard (or composed by an input method), already UTF-8.
struct TextEvent {
    std::string utf8;
};

}  // namespace quillory::engine
