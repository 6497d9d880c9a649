#pragma once

#include <string>
#include <utility>

#include "interface/layer/Label.h"

namespace quillory::lindrel {

// Keeps a fixed text of a screen in the current language: the label shows the text of its key
// with the language's face `FontID`, and again whenever the screen applies it (its push, and
// every refresh, which the store sends to the open screens after a language change).
struct UITextLoc {
    UITextLoc() = default;
    // The label's own face unless `fontId` is given.
    UITextLoc(ui::Label* label, std::string key)
        : Label(label), Key(std::move(key)), FontID(label != nullptr ? label->FontId() : 0) {}

    ui::Label* Label = nullptr;
    std::string Key;
    int FontID = 0;
    // A key of its own for each mobile platform; on the desktop `Key` is used.
    bool UniquePlatform = false;
    std::string IOSKey;
    std::string AndroidKey;

    // Sets the text and the font; with an empty key only the font follows the language.
    void Apply() const;
};

}  // namespace quillory::lindrel
