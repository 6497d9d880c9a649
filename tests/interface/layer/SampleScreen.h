#pragma once

#include <string>

#include "interface/layer/Canvas.h"

namespace quillory::lindrel::ui::sample {

// Fonts the sample uses: regular and bold faces (empty: the default font path).
struct SampleFonts {
    std::string regular;
    std::string bold;
};

// What the sample window holds, for tests that poke at it.
struct SampleScreen {
    Element* window = nullptr;
    Element* primary = nullptr;    // the "Play" button, shown pressed
    Element* secondary = nullptr;  // the disabled "Watch" button
    Element* list = nullptr;
    int elements = 0;  // elements in the canvas's tree, the root included
};

// A window as the game's screens build them: backdrop, rounded panel with a shadow, title, body
// text, a progress bar with its count, a list of rows with toggles and counters, and two
// buttons. Laid out for the canvas's orientation (two columns in landscape). `rows` sets the
// list's length.
SampleScreen BuildSampleScreen(Canvas& canvas, const SampleFonts& fonts, int rows = 6);

// Counts the elements of a tree.
int CountElements(const Element& root);

}  // namespace quillory::lindrel::ui::sample
