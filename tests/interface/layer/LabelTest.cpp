#include <gtest/gtest.h>

#include "interface/layer/Canvas.h"
#include "interface/layer/Label.h"
#include "interface/layer/TextMeasure.h"
#include "localization/LocalizationData.h"

namespace quillory::lindrel::ui {
namespace {

// Half an em per character, 1.2 em a line: a 40-pixel font fits 20 pixels per character.
struct LabelFixture {
    FixedAdvanceMeasure measure;
    RectTransform parent;
    Label label;
    explicit LabelFixture(Vec2 size, std::string text) : label("Label", std::move(text)) {
        parent.SetPivot({0, 0});
        parent.SetSizeDelta({1000, 1000});
        label.Rect().SetParent(&parent);
        label.Rect().Place({0, 0}, size);
        label.SetFontSize(40);
        label.SetMinFontSize(20);
    }
    const Label::Layout& Layout(float scale = 1.0f) { return label.ComputeLayout(measure, scale); }
};

void ExpectWithin(const Label::Layout& layout, Vec2 size, const char* what) {
    EXPECT_TRUE(layout.fits) << what;
    for (const auto& line : layout.lines) EXPECT_LE(line.width, size.x + 0.5f) << what;
    EXPECT_LE(layout.height, size.y + 0.5f) << what;
}

std::string Joined(const Label::Line& line) {
    std::string text;
    for (const auto& piece : line.pieces) text += piece.text;
    return text;
}

TEST(LabelTest, WrapsAtSpacesAndLeavesShortTextAtItsSize) {
    LabelFixture f({300, 200}, "Play a new game now");
    const auto& layout = f.Layout();
    EXPECT_FLOAT_EQ(layout.fontSize, 40.0f);
    ASSERT_EQ(layout.lines.size(), 2u);  // 15 characters a line at most
    EXPECT_EQ(Joined(layout.lines[0]), "Play a new game");
    EXPECT_EQ(Joined(layout.lines[1]), "now");
    ExpectWithin(layout, {300, 200}, "two lines");
}

TEST(LabelTest, LongTextsShrinkUntilTheyFitTheirRectangle) {
    struct Case {
        const char* name;
        const char* text;
        Vec2 size;
        bool wrap;
    };
    const Case cases[] = {
        {"German, wrapped",
         "Möchtest du das laufende Spiel wirklich beenden? Dein Fortschritt in dieser Partie geht "
         "verloren.",
         {600, 150},
         true},
        {"German compound on one line", "Tagesherausforderungsbelohnungen", {480, 60}, false},
        {"Hindi, wrapped",
         "क्या आप वाकई यह खेल छोड़ना चाहते हैं? इस खेल की आपकी प्रगति खो जाएगी।",
         {360, 100},
         true},
        {"Japanese without spaces",
         "今日のチャレンジをクリアしてコインを手に入れよう",
         {400, 100},
         true},
    };
    for (const Case& c : cases) {
        LabelFixture f(c.size, c.text);
        f.label.SetWrap(c.wrap);
        f.label.SetBestFit(false);
        EXPECT_FALSE(f.Layout().fits) << c.name << ": the case must overflow at full size";
        f.label.SetBestFit(true);
        const auto& layout = f.Layout();
        ExpectWithin(layout, c.size, c.name);
        EXPECT_LT(layout.fontSize, 40.0f) << c.name;
        EXPECT_GE(layout.fontSize, 20.0f) << c.name;
        // The largest size that fits: one pixel more would not.
        LabelFixture bigger(c.size, c.text);
        bigger.label.SetWrap(c.wrap);
        bigger.label.SetFontSize(layout.fontSize + 1);
        EXPECT_FALSE(bigger.Layout().fits) << c.name;
        // No text is lost on the way.
        std::string all;
        for (const auto& line : layout.lines) all += Joined(line);
        std::string expected = c.text;
        std::erase(expected, ' ');
        std::erase(all, ' ');
        EXPECT_EQ(all, expected) << c.name;
    }
}

TEST(LabelTest, TextThatCannotFitStopsAtTheSmallestSizeAndMayBeTruncated) {
    LabelFixture f({200, 60}, "far too much text for a tiny label to hold at any size at all");
    f.label.SetBestFit(true);
    EXPECT_FLOAT_EQ(f.Layout().fontSize, 20.0f);
    EXPECT_FALSE(f.Layout().fits);
    EXPECT_GT(f.Layout().lines.size(), 2u);
    f.label.SetOverflow(VerticalOverflow::Truncate);
    const auto& cut = f.Layout();
    ASSERT_EQ(cut.lines.size(), 2u);  // 24-pixel lines in 60 pixels, 20 characters each
    EXPECT_FALSE(cut.fits);
    EXPECT_EQ(Joined(cut.lines[0]), "far too much text");
    EXPECT_EQ(Joined(cut.lines[1]), "for a tiny label to…");
    EXPECT_LE(cut.lines[1].width, 200.0f);
}

TEST(LabelTest, WordsLongerThanALineBreakBetweenCharacters) {
    LabelFixture f({200, 400}, "ab Donaudampfschifffahrt");
    const auto& layout = f.Layout();  // 10 characters a line
    ASSERT_EQ(layout.lines.size(), 4u);
    EXPECT_EQ(Joined(layout.lines[0]), "ab");
    EXPECT_EQ(Joined(layout.lines[1]), "Donaudampf");
    EXPECT_EQ(Joined(layout.lines[2]), "schifffahr");
    EXPECT_EQ(Joined(layout.lines[3]), "t");
}

TEST(LabelTest, BestFitShrinksAWordWholeRatherThanSplitIt) {
    struct Case {
        const char* name;
        const char* text;
        float fontSize;                  // chosen
        std::vector<const char*> lines;  // shown
    };
    // 200 x 100: at 40 pixels ten characters a line and two lines, so "Datenschutz" would fit
    // split after its tenth letter; whole it needs a size of 36. Without spaces a line breaks
    // between any two characters anyway: the Japanese line (a character an em wide) only
    // shrinks to fit, to 33 pixels and six characters a line.
    const Case cases[] = {
        {"a word of a spaced script", "Datenschutz", 36.0f, {"Datenschutz"}},
        {"two words", "Die Datenschutzerklärung", 20.0f, {"Die", "Datenschutzerklärung"}},
        {"Japanese", "今日のチャレンジをクリア", 33.0f, {"今日のチャレ", "ンジをクリア"}},
    };
    for (const Case& c : cases) {
        LabelFixture f({200, 100}, c.text);
        f.label.SetBestFit(true);
        const auto& layout = f.Layout();
        EXPECT_FLOAT_EQ(layout.fontSize, c.fontSize) << c.name;
        EXPECT_FALSE(layout.brokeWord) << c.name;
        ASSERT_EQ(layout.lines.size(), c.lines.size()) << c.name;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(Joined(layout.lines[i]), c.lines[i]) << c.name;
    }
    // A word too long for any size keeps its split at the largest size that fits: three lines
    // of 14 characters at 27 pixels.
    LabelFixture f({200, 100}, "Donaudampfschifffahrtsgesellschaft");
    f.label.SetBestFit(true);
    EXPECT_TRUE(f.Layout().fits);
    EXPECT_TRUE(f.Layout().brokeWord);
    EXPECT_FLOAT_EQ(f.Layout().fontSize, 27.0f);
}

TEST(LabelTest, AlignmentPlacesLinesAndRightToLeftMirrorsIt) {
    struct Case {
        const char* name;
        const char* text;
        bool rightToLeft;
        HorizontalAlign align;
        float left;  // of the one line, 10 characters = 200 px in a 500 px label
    };
    const Case cases[] = {
        {"left", "abcdefghij", false, HorizontalAlign::Left, 0},
        {"centre", "abcdefghij", false, HorizontalAlign::Center, 150},
        {"right", "abcdefghij", false, HorizontalAlign::Right, 300},
        {"Hebrew, start is the right edge", "שלום עולם!", true, HorizontalAlign::Left, 300},
        {"Hebrew, centre stays centre", "שלום עולם!", true, HorizontalAlign::Center, 150},
        {"Hebrew, end is the left edge", "שלום עולם!", true, HorizontalAlign::Right, 0},
    };
    for (const Case& c : cases) {
        LabelFixture f({500, 100}, c.text);
        f.label.SetRightToLeft(c.rightToLeft);
        f.label.SetAlignment(c.align, VerticalAlign::Middle);
        const auto& layout = f.Layout();
        ASSERT_EQ(layout.lines.size(), 1u) << c.name;
        EXPECT_NEAR(layout.lines[0].left, c.left, 0.01f) << c.name;
    }
}

TEST(LabelTest, RightToLeftLinesAreShapedAsRightToLeftPiecesInVisualOrder) {
    // Hebrew with a Latin word: the Latin piece is on the left of the Hebrew one that precedes
    // it in reading order.
    LabelFixture f({900, 100}, "שלום Lindrel");
    f.label.SetRightToLeft(true);
    const auto& layout = f.Layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& pieces = layout.lines[0].pieces;
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces.front().text.find("Lindrel"), 0u);
    EXPECT_FALSE(pieces.front().rightToLeft);
    EXPECT_TRUE(pieces.back().rightToLeft);
    EXPECT_EQ(pieces.back().script, "Hebr");
    EXPECT_GT(pieces.back().x, pieces.front().x);
}

TEST(LabelTest, DrawsOneShapedLinePieceAtTheCanvasScale) {
    FixedAdvanceMeasure measure;
    Canvas canvas;
    canvas.SetScreenSize({540, 960});  // half the reference
    Label& label = canvas.Root().Add<Label>("Label", "abcd");
    label.Rect().Place({0, 0}, {400, 100});
    label.SetFontSize(40);
    label.SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
    label.SetColor({1, 0, 0, 1});
    engine::DrawList list;
    canvas.BuildDrawList(list, measure);
    ASSERT_EQ(list.Size(), 1u);
    const auto& text = std::get<engine::TextDraw>(list.Sorted()[0].shape);
    EXPECT_EQ(text.text, "abcd");
    EXPECT_FLOAT_EQ(text.height, 20.0f);
    EXPECT_EQ(text.align, engine::TextAlign::Left);
    EXPECT_NEAR(text.position.x, 0.0f, 0.01f);
    // Middle of the first 48-reference-pixel line below the top, in screen pixels.
    EXPECT_NEAR(text.position.y, (100 - 24) * 0.5f, 0.01f);
}

TEST(LabelTest, TheLocalizationSetsTextDirectionAndFont) {
    Label label;
    brackenkit::localization::ITextElement& element = label;
    element.SetText("Hallo");
    element.SetRightToLeft(true);
    brackenkit::localization::FontAsset font;
    font.m_Font = "/fonts/bold.ttf";
    element.SetFont(font);
    EXPECT_EQ(label.Text(), "Hallo");
    EXPECT_TRUE(label.RightToLeft());
    EXPECT_EQ(label.FontPath(), "/fonts/bold.ttf");
}

}  // namespace
}  // namespace quillory::lindrel::ui
