/*
 * Builds one complete sample window on a canvas and returns pointers to the parts that tests use.
 * Elements are added from the root down: backdrop, animated window, panel, then header, text
 * column, list and buttons. The canvas's orientation is read once at the start and decides the
 * window size, the column's width and the list's parent, so a later turn of the canvas does not
 * rearrange the window. The returned pointers refer to elements held by the canvas's tree.
 */
#include "SampleScreen.h"

#include <array>

#include "interface/layer/AnimatedGroup.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"
#include "interface/layer/ScrollList.h"
#include "interface/layer/UiStyle.h"

namespace quillory::lindrel::ui::sample {

namespace {

// The given size is the upper end of the best-fit range and size * MinFitShare the lower end, so a
// long text can shrink instead of overflowing. Text is centred vertically; a caller that wants
// otherwise sets the alignment again, as the body text does.
Label& AddLabel(Element& parent, const std::string& name, const std::string& text,
                const std::string& font, float size, engine::Color color, HorizontalAlign align) {
    Label& label = parent.Add<Label>(name, text);
    label.SetFontPath(font);
    label.SetFontSize(size);
    label.SetMinFontSize(size * style::MinFitShare);
    label.SetBestFit(true);
    label.SetColor(color);
    label.SetAlignment(align, VerticalAlign::Middle);
    return label;
}

// One line of the sample list. The toggle flag chooses between a switch and a coin chip at the
// row's right end; the on flag is read only for a switch.
struct RowData {
    const char* title;
    const char* detail;
    bool toggle;
    bool on;
};

}  // namespace

// The root counts as one, so a childless element gives 1 and a parent with two leaves gives 3.
int CountElements(const Element& root) {
    int count = 1;
    for (const auto& child : root.Children()) count += CountElements(*child);
    return count;
}

// The pointers in the result are set as each part is built, and the element count is taken last.
SampleScreen BuildSampleScreen(Canvas& canvas, const SampleFonts& fonts, int rows) {
    using namespace style;
    SampleScreen screen;
    Element& root = canvas.Root();
    const bool portrait = canvas.IsPortrait();

    root.Add<Backdrop>("Backdrop", Shade);

    auto& window = root.Add<AnimatedGroup>("Window", WindowMotion());
    const Vec2 size = portrait ? Vec2{WindowWidthPortrait, WindowHeightPortrait}
                               : Vec2{WindowWidthLandscape, WindowHeightLandscape};
    window.Rect().Place({0.5f, 0.5f}, size);
    screen.window = &window;

    auto& panel = window.Add<Panel>("Panel", Paper, RadiusL);
    panel.Rect().Stretch({0, 0}, {1, 1});
    panel.SetShadow(WindowShadow);

    // Header: title and a round close control.
    auto& title = AddLabel(panel, "Title", "Today's Goals", fonts.bold, TitleSize, Ink,
                           HorizontalAlign::Left);
    // Stretch takes its insets in the order left, bottom, right, top. The right inset is 96 wider
    // than the left one to keep the title clear of the close button in that corner.
    title.Rect().Stretch({0, 1}, {1, 1}, SpaceXL, 0, SpaceXL + 96.0f, 0);
    title.Rect().SetPivot({0.5f, 1});
    // Only the height changes here. The width part is read back and written unchanged because it
    // carries the left and right insets that Stretch has just set; a zero there would lose them.
    // The next line keeps x for the same reason.
    title.Rect().SetSizeDelta({title.Rect().SizeDelta().x, 96.0f});
    title.Rect().SetAnchoredPosition({title.Rect().AnchoredPosition().x, -SpaceXL + 8.0f});

    auto& close = panel.Add<Button>("Close", "UIGoalsScreen.Close");
    close.Rect().Place({1, 1}, {88, 88}, {-SpaceL, -SpaceL});
    ButtonLook closeLook = SecondaryButton();
    // Half of the button's 88 pixel side, which turns the square into a circle.
    closeLook.cornerRadius = 44.0f;
    closeLook.shadow = {};
    closeLook.outlineWidth = 0.0f;
    closeLook.normal = PaperSunken;
    close.SetLook(closeLook);
    close.Caption().SetText("×");
    close.Caption().SetFontPath(fonts.bold);
    close.Caption().SetFontSize(HeadingSize);
    close.Caption().Rect().Stretch({0, 0}, {1, 1}, 0, 4, 0, 0);

    // The column of text, progress and buttons; in landscape the list sits to its right.
    Element& column = panel.Add<Element>("Column");
    if (portrait) {
        // The top inset of 176 leaves the header strip free. In landscape the column uses the same
        // inset but ends at the panel's middle, leaving the right half to the list.
        column.Rect().Stretch({0, 0}, {1, 1}, SpaceXL, SpaceXL, SpaceXL, 176.0f);
    } else {
        column.Rect().Stretch({0, 0}, {0.5f, 1}, SpaceXL, SpaceXL, SpaceL, 176.0f);
    }

    auto& body = AddLabel(column, "Body",
                          "Finish three games today to open the golden chest. Every move is saved, "
                          "so you can stop at any time.",
                          fonts.regular, BodySize, InkMuted, HorizontalAlign::Left);
    body.SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
    body.Rect().Stretch({0, 1}, {1, 1});
    body.Rect().SetPivot({0.5f, 1});
    // The column is stacked by hand from its top edge: the body covers 0..150, the caption and
    // count 170..218, and the bar starts at 228. In portrait the list begins at 300, so a taller
    // part here means moving the ones below it.
    body.Rect().SetSizeDelta({0, 150});

    auto& progressCaption = AddLabel(column, "ProgressCaption", "Games won", fonts.bold,
                                     CaptionSize, Ink, HorizontalAlign::Left);
    progressCaption.Rect().Stretch({0, 1}, {1, 1});
    progressCaption.Rect().SetPivot({0.5f, 1});
    progressCaption.Rect().SetSizeDelta({0, 48});
    progressCaption.Rect().SetAnchoredPosition({0, -170});
    // Shares the caption's strip exactly; the two stay apart because one is aligned left and the
    // other right.
    auto& count = AddLabel(column, "ProgressCount", "2 / 3", fonts.bold, CaptionSize, GoldDeep,
                           HorizontalAlign::Right);
    count.Rect().Stretch({0, 1}, {1, 1});
    count.Rect().SetPivot({0.5f, 1});
    count.Rect().SetSizeDelta({0, 48});
    count.Rect().SetAnchoredPosition({0, -170});

    auto& bar = column.Add<ProgressBar>("Progress");
    bar.Rect().Stretch({0, 1}, {1, 1});
    bar.Rect().SetPivot({0.5f, 1});
    bar.Rect().SetSizeDelta({0, BarHeight});
    bar.Rect().SetAnchoredPosition({0, -228});
    bar.SetColors(PaperSunken, Gold);
    bar.SetFillInset(5.0f);
    // Set separately from the "2 / 3" label, so the two have to be changed together.
    bar.SetValue(2.0f / 3.0f);

    // The list: rows of goals with toggles or counters.
    auto& list = (portrait ? column : panel).Add<ScrollList>("List");
    if (portrait) {
        // The bottom inset holds the two stacked buttons, the SpaceM gap between them and a SpaceL
        // gap above.
        list.Rect().Stretch({0, 0}, {1, 1}, 0, ButtonHeight * 2 + SpaceM + SpaceL, 0, 300);
    } else {
        list.Rect().Stretch({0.5f, 0}, {1, 1}, SpaceL, SpaceXL, SpaceXL, 176.0f);
    }
    screen.list = &list;
    static constexpr std::array<RowData, 8> Rows{{
        {"Win a game", "Reward 50 coins", false, false},
        {"Sounds", "Effects and music", true, true},
        {"Use the magic wand", "Reward 30 coins", false, false},
        {"Automatic hints", "After a while without a move", true, false},
        {"Clear a column", "Reward 20 coins", false, false},
        {"Left-handed layout", "Stock on the left", true, false},
        {"Win without undo", "Reward 80 coins", false, false},
        {"Vibration", "On card moves", true, true},
    }};
    for (int i = 0; i < rows; ++i) {
        // More rows than entries wrap around: row 8 shows "Win a game" again, under its own
        // element name Row8. With rows at zero or below the loop adds nothing.
        const RowData& data = Rows[static_cast<std::size_t>(i) % Rows.size()];
        auto& row = list.Content().Add<Panel>("Row" + std::to_string(i), PaperSunken, RadiusM);
        auto& name = AddLabel(row, "Title", data.title, fonts.bold, BodySize * 0.9f, Ink,
                              HorizontalAlign::Left);
        name.Rect().Stretch({0, 0.5f}, {1, 1}, SpaceM, 0, 200, 10);
        auto& detail = AddLabel(row, "Detail", data.detail, fonts.regular, CaptionSize * 0.9f,
                                InkMuted, HorizontalAlign::Left);
        detail.Rect().Stretch({0, 0}, {1, 0.5f}, SpaceM, 12, 200, 0);
        if (data.toggle) {
            auto& toggle = row.Add<Toggle>("Toggle", data.on);
            toggle.Rect().Place({1, 0.5f}, {ToggleWidth, ToggleHeight}, {-SpaceM, 0});
            toggle.SetColors(Line, Accent, Paper);
        } else {
            auto& chip = row.Add<Panel>("Chip", Gold, 26.0f);
            chip.Rect().Place({1, 0.5f}, {150, 56}, {-SpaceM, 0});
            // The amount comes from the row's index, not from its data: row 0 shows +20, row 2
            // shows +40.
            auto& coins = AddLabel(chip, "Coins", "+" + std::to_string(20 + 10 * i), fonts.bold,
                                   CaptionSize, OnGold, HorizontalAlign::Center);
            coins.Rect().Stretch({0, 0}, {1, 1}, 8, 0, 8, 0);
        }
    }
    // Runs after the loop because it places the rows that the content already holds; a row added
    // later needs another call.
    list.LayoutRows(RowHeight, SpaceS);

    // Buttons: the main action (shown pressed) over the other (disabled).
    auto& play = column.Add<Button>("Play", "UIGoalsScreen.PlayClick");
    play.SetLook(PrimaryButton());
    play.Caption().SetText("Play now");
    play.Caption().SetFontPath(fonts.bold);
    play.Caption().SetFontSize(ButtonSize);
    play.Rect().Stretch({0, 0}, {1, 0});
    play.Rect().SetPivot({0.5f, 0});
    play.Rect().SetSizeDelta({0, ButtonHeight});
    // Both buttons are pinned to the column's bottom edge by their pivot. Watch stays at 0, so
    // Play is lifted by one button height plus the gap.
    play.Rect().SetAnchoredPosition({0, ButtonHeight + SpaceM});
    play.SetHeld(true);
    screen.primary = &play;

    auto& watch = column.Add<Button>("Watch", "UIGoalsScreen.WatchClick");
    watch.SetLook(SecondaryButton());
    watch.Caption().SetText("Watch a video");
    watch.Caption().SetFontPath(fonts.bold);
    watch.Caption().SetFontSize(ButtonSize);
    watch.Rect().Stretch({0, 0}, {1, 0});
    watch.Rect().SetPivot({0.5f, 0});
    watch.Rect().SetSizeDelta({0, ButtonHeight});
    watch.SetEnabled(false);
    screen.secondary = &watch;

    // Counted once everything is in place; an element added after this line would be missing from
    // the total.
    screen.elements = CountElements(root);
    return screen;
}

}  // namespace quillory::lindrel::ui::sample
