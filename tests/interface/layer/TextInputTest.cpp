/*
 * Exercises the text field through its own methods and through the canvas's text events. A tap
 * gives the field the focus, after which inserted text, backspaces and a submit reach it and the
 * fixture's callbacks record each change of value and focus. Text sent without the focus is
 * ignored, so the tests tap before they type.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "interface/layer/TextInput.h"

namespace quillory::lindrel::ui {
namespace {

using testing::UiFixture;

// The field is centred on the 1080 by 1920 canvas and covers 240..840 by 910..1010, so a tap at
// (540, 960) hits its middle. The closing Frame lays it out before the first tap.
struct InputFixture : UiFixture {
    TextInput& input;
    std::vector<std::string> changes;
    std::vector<bool> focus;
    InputFixture() : input(canvas.Root().Add<TextInput>("Name", "Your name")) {
        input.Rect().Place({0.5f, 0.5f}, {600, 100});
        input.onChanged = [this](const std::string& v) {
            changes.push_back(v);
        };
        input.onFocus = [this](bool on) {
            focus.push_back(on);
        };
        Frame();
    }
};

TEST(TextInputTest, TypingReachesTheFieldOnlyWhileItHasTheFocus) {
    InputFixture f;
    f.input.InsertText("ignored");
    EXPECT_EQ(f.input.Value(), "");
    EXPECT_EQ(f.input.TextLabel().Text(), "Your name") << "the placeholder shows while empty";

    f.Tap({540, 960});
    EXPECT_TRUE(f.input.Focused());
    EXPECT_EQ(f.canvas.FocusedInput(), &f.input);
    f.input.InsertText("Zoë");
    f.input.InsertText(" K");
    EXPECT_EQ(f.input.Value(), "Zoë K");
    EXPECT_EQ(f.input.TextLabel().Text(), "Zoë K");
    EXPECT_EQ(f.changes, (std::vector<std::string>{"Zoë", "Zoë K"}));

    f.Tap({100, 100});  // elsewhere: on nothing, so the focus stays
    EXPECT_TRUE(f.input.Focused());
    EXPECT_EQ(f.focus, std::vector<bool>{true});
}

TEST(TextInputTest, BackspaceRemovesWholeCharactersAndMaxLengthCountsCharacters) {
    InputFixture f;
    f.Tap({540, 960});
    f.input.SetMaxLength(4);
    // The four characters kept take 1, 2, 3 and 4 bytes in UTF-8. A limit counted in bytes would
    // cut inside the third one, and a bytewise backspace would leave a broken character behind.
    f.input.InsertText("aé中😀xyz");
    EXPECT_EQ(f.input.Value(), "aé中😀");
    f.input.InsertText("b");
    EXPECT_EQ(f.input.Value(), "aé中😀") << "full";
    f.input.Backspace();
    EXPECT_EQ(f.input.Value(), "aé中");
    f.input.Backspace();
    f.input.Backspace();
    EXPECT_EQ(f.input.Value(), "a");
    f.input.Backspace();
    // The field is already empty here, so this backspace has to do nothing.
    f.input.Backspace();
    EXPECT_EQ(f.input.Value(), "");
    // The limit holds for values set from code too, not just for typed text.
    f.input.SetValue("abcdefgh");
    EXPECT_EQ(f.input.Value(), "abcd");
}

TEST(TextInputTest, SubmitHandsTheTextOverAndGivesTheFocusUp) {
    InputFixture f;
    std::string submitted;
    f.input.onSubmit = [&](const std::string& v) {
        submitted = v;
    };
    f.input.Submit();
    EXPECT_EQ(submitted, "") << "not focused: nothing to submit";
    f.Tap({540, 960});
    f.input.InsertText("Ada");
    f.input.Submit();
    EXPECT_EQ(submitted, "Ada");
    EXPECT_FALSE(f.input.Focused());
    EXPECT_EQ(f.canvas.FocusedInput(), nullptr);
    EXPECT_EQ(f.focus, (std::vector<bool>{true, false}));
}

TEST(TextInputTest, TheCanvasHandsPlatformTextEventsToTheFocusedInput) {
    InputFixture f;
    EXPECT_FALSE(f.canvas.FeedText("x")) << "no input has the focus";
    std::string submitted;
    f.input.onSubmit = [&](const std::string& v) {
        submitted = v;
    };
    f.Tap({540, 960});
    EXPECT_TRUE(f.canvas.FeedText("Lin"));
    EXPECT_TRUE(f.canvas.FeedText("drex"));
    EXPECT_TRUE(f.canvas.FeedBackspace());
    // "Lin" and "drex" make "Lindrex"; the backspace takes the x away and this letter completes
    // the name.
    EXPECT_TRUE(f.canvas.FeedText("l"));
    EXPECT_TRUE(f.canvas.FeedSubmit());
    EXPECT_EQ(submitted, "Lindrel");
    EXPECT_FALSE(f.canvas.FeedBackspace()) << "the submit gave the focus up";
    EXPECT_EQ(f.input.Value(), "Lindrel");
}

TEST(TextInputTest, TappingAnotherControlMovesTheFocus) {
    InputFixture f;
    TextInput& other = f.canvas.Root().Add<TextInput>("Other");
    // Moved down by 300, it covers 610..710 in height and does not overlap the first field.
    other.Rect().Place({0.5f, 0.5f}, {600, 100}, {0, -300});
    f.Frame();
    f.Tap({540, 960});
    f.Tap({540, 660});
    EXPECT_FALSE(f.input.Focused());
    EXPECT_TRUE(other.Focused());
    // At this point the other field has the focus, so the next tap shows both effects: the
    // disabled field gains nothing and the other one loses its focus.
    f.input.SetInteractable(false);
    f.Frame();
    f.Tap({540, 960});
    EXPECT_FALSE(f.input.Focused()) << "a disabled field takes no focus";
    EXPECT_FALSE(other.Focused()) << "a tap on another control ends the typing";
}

}  // namespace
}  // namespace quillory::lindrel::ui
