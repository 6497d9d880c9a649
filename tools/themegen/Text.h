#pragma once

// Text as coverage masks, rendered by SDL2_ttf from the build machine's DejaVu fonts.

#include <string>

#include "tools/themegen/Raster.h"

namespace quillory::lindrel::themegen {

enum class Face { SansBold, SerifBold, SansCondensedBold, SerifCondensedBold };

// The folder holding the DejaVu .ttf files; set once before any text is drawn.
void SetFontFolder(std::string folder);
// False (with why) when a face cannot be opened; the generator checks this up front.
bool FontsAvailable(std::string* why);

// The text's ink, trimmed to its tight box, with that box's top-left corner at (0, 0).
// `pixelSize` is the font's em size in pixels. Thread-safe; results are cached.
Mask TextMask(const std::string& utf8, Face face, int pixelSize);

// Text whose ink box is scaled to the given cap height (the height of the ink box), placed with its
// ink box's top-left corner at (x, y).
Mask TextAt(const std::string& utf8, Face face, float inkHeight, float x, float y);
// As TextAt, with the ink box centred on (cx, cy).
Mask TextCentred(const std::string& utf8, Face face, float inkHeight, float cx, float cy);

}  // namespace quillory::lindrel::themegen
