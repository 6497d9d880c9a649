/*
 * Checks text layout from the splitting of a line up to finished pictures. Hand-written runs pin
 * down SplitIntoRuns, stored PNG files pin down what ShapedTextRenderer draws, and a further test
 * reads width and alignment straight from the pixels. The last test joins the localization
 * database to its bundled fonts and looks for characters they lack. The drawing tests need fonts
 * installed at fixed system paths, while the coverage test takes its fonts from the bundle folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/sdl/PngCodec.h"
#include "localization/LocalizationAssetFiles.h"
#include "localization/ShapedTextRenderer.h"

namespace brackenkit::localization {
namespace {

using quillory::engine::RgbaImage;

// This font also draws the Hebrew samples. Where a font file is not installed, the tests expect
// Render to hand back no image and fail on that; they do not skip.
const std::string kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const std::string kDevanagari = "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";

struct RunCase {
    const char* line;
    bool rightToLeft;
    std::vector<TextRun> runs;  // visual order, left to right
};

TEST(SplitIntoRuns, OrdersDirectionsAndCutsAtScriptChanges) {
    // Spaces, digits and the hyphen take the script of the words around them: "Level 3 " is one
    // Latn run, and "120" beside Hebrew is Hebr although it runs left to right. In the line with
    // 50, the reading order is words, number, words, so the visual order lists the last word
    // first. An empty line gives no runs.
    const RunCase cases[] = {
        {"Score 120", false, {{"Score 120", "Latn", false}}},
        // A number inside Hebrew keeps its digit order and sits to the left of the words
        // before it.
        {"כל הכבוד 120", true, {{"120", "Hebr", false}, {"כל הכבוד ", "Hebr", true}}},
        {"זכית ב-50 מטבעות",
         true,
         {{" מטבעות", "Hebr", true}, {"50", "Hebr", false}, {"זכית ב-", "Hebr", true}}},
        {"Level 3 स्तर", false, {{"Level 3 ", "Latn", false}, {"स्तर", "Deva", false}}},
        {"日本語 OK", false, {{"日本語 ", "Hani", false}, {"OK", "Latn", false}}},
        {"", false, {}},
    };
    for (const RunCase& c : cases) {
        const std::vector<TextRun> runs = SplitIntoRuns(c.line, c.rightToLeft);
        // The sizes must agree before the loop below indexes both lists. A mismatch ends the whole
        // test, so later cases are not tried.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.line;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.line << " run " << i;
            EXPECT_EQ(runs[i].script, c.runs[i].script) << c.line << " run " << i;
            EXPECT_EQ(runs[i].rightToLeft, c.runs[i].rightToLeft) << c.line << " run " << i;
        }
    }
}

// Share of pixels whose channels differ by more than a little (anti-aliasing may move by a
// level between FreeType builds); 1 when the sizes differ.
double DifferingShare(const RgbaImage& a, const RgbaImage& b) {
    // The loop below indexes both pixel arrays with one offset, so images of different sizes must
    // leave here.
    if (a.width != b.width || a.height != b.height) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            // A difference of exactly 24 still passes: 200 against 224 counts as equal, 200
            // against 225 does not. The break counts a pixel once however many of its channels
            // differ.
            if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > 24) {
                ++differing;
                break;
            }
        }
    }
    return double(differing) / double(a.pixels.size() / 4);
}

struct GoldenCase {
    // Names the files too: "hindi" is compared with golden/hindi.png and leaves hindi.actual.png
    // behind on a mismatch.
    const char* name;
    std::string font;
    const char* text;
    bool rightToLeft;
};

// Set LINDREL_UPDATE_GOLDEN=1 to write the golden images afresh (then look at them).
TEST(ShapedTextRenderer, MatchesTheGoldenImages) {
    const GoldenCase cases[] = {
        {"japanese", kCjk, "よくできました\n日本語 3月", false},
        {"hindi", kDevanagari, "उत्कृष्ट हिन्दी\nक्षमा श्री", false},
        {"hebrew", kLatin, "כל הכבוד 120\nזכית ב-50 מטבעות", true},
    };
    // One renderer draws the cases in turn with three different fonts, so anything wrongly kept
    // from one font would show in the next picture.
    ShapedTextRenderer renderer;
    // Only the presence of the variable counts here, whatever its value.
    const bool update = std::getenv("LINDREL_UPDATE_GOLDEN") != nullptr;
    for (const GoldenCase& c : cases) {
        const std::optional<RgbaImage> image = renderer.Render(c.font, 24, c.text, c.rightToLeft);
        ASSERT_TRUE(image.has_value()) << c.name << ": install the font packages";
        const std::string golden =
            std::string(LINDREL_SOURCE_DIR) + "/tests/localization/golden/" + c.name + ".png";
        if (update) {
            ASSERT_TRUE(quillory::engine::SavePngFile(*image, golden));
            continue;
        }
        const std::optional<RgbaImage> expected = quillory::engine::LoadPngFile(golden);
        ASSERT_TRUE(expected.has_value()) << "missing " << golden;
        const double share = DifferingShare(*image, *expected);
        // One pixel in a hundred may differ: an image of 200 by 60 has 12000 pixels, so up to 120
        // are accepted.
        if (share > 0.01) {
            const std::string actual = std::string(c.name) + ".actual.png";
            quillory::engine::SavePngFile(*image, actual);
            // This failure does not end the test, so the remaining languages are still compared
            // and leave their own pictures.
            ADD_FAILURE() << c.name << ": " << share * 100 << "% of pixels differ from " << golden
                          << "; the rendering is in " << std::filesystem::absolute(actual);
        }
    }
}

TEST(ShapedTextRenderer, ShapingChangesDevanagariAndHebrewOrder) {
    ShapedTextRenderer renderer;
    // A conjunct is narrower than its letters drawn apart with a visible virama.
    const auto conjunct = renderer.Render(kDevanagari, 24, "क्ष", false);
    // The space after the virama keeps the two letters from joining.
    const auto apart = renderer.Render(kDevanagari, 24, "क् ष", false);
    ASSERT_TRUE(conjunct && apart);
    EXPECT_LT(conjunct->width, apart->width);
    // Right-to-left text is aligned right: the last column of the first line holds ink while a
    // longer second line fixes the width.
    const auto hebrew = renderer.Render(kLatin, 24, "א\nאבגדהוזחט", true);
    ASSERT_TRUE(hebrew);
    bool inkAtRight = false, inkAtLeft = false;
    // The text has two lines, so the upper half of the picture belongs to the single letter. Dark
    // pixels count as ink, and only the outer 20 columns on either side are searched.
    const int lineHeight = hebrew->height / 2;
    for (int y = 0; y < lineHeight; ++y) {
        for (int x = 0; x < 20; ++x) {
            if (hebrew->At(hebrew->width - 1 - x, y).r < 128) inkAtRight = true;
            if (hebrew->At(x, y).r < 128) inkAtLeft = true;
        }
    }
    EXPECT_TRUE(inkAtRight);
    EXPECT_FALSE(inkAtLeft);
}

TEST(ShapedTextRenderer, EachLanguagesFontsCoverItsTexts) {
    const std::optional<LocalizationDatabase> db =
        LoadLocalizationDatabase(LINDREL_LOCALIZATION_DATABASE);
    ASSERT_TRUE(db.has_value());
    const FontDataLoader loader = FolderFontDataLoader(LINDREL_BUNDLE_ROOT);
    ShapedTextRenderer renderer;
    for (const auto& [code, language] : db->m_Localizations) {
        // A language that names no font asset of its own uses the database's default.
        const std::string asset =
            language.FontAssetName().empty() ? db->m_DefaultFontData : language.FontAssetName();
        const auto fonts = loader(db->m_FontBundleName, asset);
        ASSERT_NE(fonts, nullptr) << code;
        // Besides the translated texts, the fonts must cover the language's own name and its extra
        // characters.
        std::string all = language.LanguageName() + language.ExtraCharacters();
        for (const auto& [key, text] : language.Data()) all += text;
        for (const auto& [id, font] : fonts->Fonts()) {
            const std::u32string missing = renderer.MissingGlyphs(font.Font(), all);
            // The unary plus turns the character into a plain integer, so it prints as a
            // hexadecimal code point. The count is streamed before std::hex and stays decimal.
            EXPECT_TRUE(missing.empty())
                << code << ": " << font.Font() << " lacks " << missing.size()
                << " characters, the first U+" << std::hex << (missing.empty() ? 0 : +missing[0]);
        }
    }
}

}  // namespace
}  // namespace brackenkit::localization
