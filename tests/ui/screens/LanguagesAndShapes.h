#pragma once

#include <cctype>
#include <iterator>
#include <string>

// The languages the game ships with the faces each is drawn in, and the screen shapes of the
// three ratio classes, for the tests that draw a screen in each of them.
namespace quillory::lindrel::testing {

struct ShippedLanguage {
    const char* code;
    const char* regular;
    const char* bold;
};

inline constexpr ShippedLanguage kShippedLanguages[] = {
    {"en", LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
    {"es", LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
    {"fr", LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
    {"de", LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
    {"it", LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
    {"pt", LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
    {"pt-br", LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
    {"nl", LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
    {"pl", LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
    {"tr", LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
    {"ru", LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
    {"jp", LINDREL_FONT_CJK, LINDREL_FONT_CJK},
    {"zh-hans", LINDREL_FONT_CJK, LINDREL_FONT_CJK},
    {"hi", LINDREL_FONT_DEVANAGARI, LINDREL_FONT_DEVANAGARI},
    {"he", LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
};
inline constexpr int kShippedLanguageCount = static_cast<int>(std::size(kShippedLanguages));

// The three ratio classes (3:4, 9:16, 9:20), upright and turned, at a phone's full size.
struct ScreenShape {
    const char* name;
    int width, height;
};
inline constexpr ScreenShape kScreenShapes[] = {
    {"portrait 3:4", 1440, 1920},  {"portrait 9:16", 1080, 1920},  {"portrait 9:20", 1080, 2400},
    {"landscape 4:3", 1920, 1440}, {"landscape 16:9", 1920, 1080}, {"landscape 20:9", 2400, 1080},
};
inline constexpr int kScreenShapeCount = static_cast<int>(std::size(kScreenShapes));

// A test name's part for a shape or a language: letters and digits, the rest underscores.
inline std::string NamePart(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

}  // namespace quillory::lindrel::testing
