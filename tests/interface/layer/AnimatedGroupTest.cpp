/*
 * Drives a window's hide and show motion through its animator's named parameters and checks alpha,
 * scale, position, drawing and taps at chosen moments. Time passes when a test runs frames, so a
 * test sets a parameter, steps the clock and then reads the pose. The fixture builds a window with
 * one centred button, whose operation string lands in the list of pressed operations when a tap
 * gets through. Bound floats and bools take effect in the setter call itself, while a trigger
 * waits for a frame.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "interface/layer/AnimatedGroup.h"
#include "interface/layer/Button.h"
#include "interface/layer/Panel.h"

namespace quillory::lindrel::ui {
namespace {

using testing::UiFixture;

constexpr float Frame60 = 1.0f / 60.0f;

struct WindowFixture : UiFixture {
    // Declared before button because members are initialised in declaration order and button is
    // created inside window.
    AnimatedGroup& window;
    Button& button;
    WindowFixture(ShowHideMotion motion = {ShowHidePreset::FadeScale, 0.25f, 0.2f, 0.9f, 80.0f})
        : window(canvas.Root().Add<AnimatedGroup>("Window", motion)),
          button(window.Add<Button>("Ok", "UIMessageScreen.YesClick")) {
        window.Rect().Place({0.5f, 0.5f}, {600, 400});
        button.Rect().Place({0.5f, 0.5f}, {200, 100});
        Frame();
    }
    void Run(float seconds) {
        // Steps whole frames of 1/60 s: Run(0.1f) makes six. The small margin keeps rounding in
        // the summed t from adding a seventh.
        for (float t = 0; t < seconds - 1e-4f; t += Frame60) Frame(Frame60);
    }
};

TEST(AnimatedGroupTest, HiddenPlaysTheHideClipAndShowingPlaysItBack) {
    WindowFixture f;
    engine::Animator& controller = f.window.Controller();
    controller.SetBool("Hidden", true);
    f.Run(0.1f);
    EXPECT_GT(f.window.Alpha(), 0.0f);
    EXPECT_LT(f.window.Alpha(), 1.0f);
    EXPECT_TRUE(f.window.Visible());
    // Six frames went before and nine follow, 0.25 s in all, enough for the hide clip to finish.
    f.Run(0.15f);
    EXPECT_FLOAT_EQ(f.window.Alpha(), 0.0f);
    EXPECT_FALSE(f.window.Visible());
    EXPECT_NEAR(f.window.Rect().LocalScale().x, 0.9f, 1e-5f);
    // Hidden to the end: nothing drawn, nothing under the pointer.
    engine::DrawList list;
    f.canvas.BuildDrawList(list, f.measure);
    EXPECT_TRUE(list.Empty());
    f.Tap({540, 960});
    EXPECT_TRUE(f.pressed.empty());

    controller.SetBool("Hidden", false);
    f.Frame();
    f.Run(0.3f);
    EXPECT_FLOAT_EQ(f.window.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(f.window.Rect().LocalScale().x, 1.0f);
    f.Tap({540, 960});
    EXPECT_EQ(f.pressed, std::vector<std::string>{"UIMessageScreen.YesClick"});
}

TEST(AnimatedGroupTest, InstantJumpsToTheEndPoseOnceAndRepeatingAStateChangesNothing) {
    WindowFixture f;
    engine::Animator& controller = f.window.Controller();
    controller.SetBool("Instant", true);
    controller.SetBool("Hidden", true);
    EXPECT_FLOAT_EQ(f.window.Alpha(), 0.0f) << "at once, before any frame";
    EXPECT_FALSE(controller.GetBool("Instant")) << "the change used it up";

    controller.SetBool("Hidden", false);
    f.Frame(Frame60);
    EXPECT_LT(f.window.Alpha(), 0.5f) << "the next change animates";
    f.Run(0.1f);
    const float midway = f.window.Alpha();
    controller.SetBool("Hidden", false);  // the state already playing: no restart
    f.Frame(Frame60);
    // A restart would drop alpha back towards zero, so not falling below midway shows that the
    // clip went on.
    EXPECT_GE(f.window.Alpha(), midway);
}

TEST(AnimatedGroupTest, SlidePresetsMoveFromBelowOrAboveAndComeBackToTheLayoutPosition) {
    struct Case {
        const char* name;
        ShowHidePreset preset;
        float hiddenY;
    };
    // With y pointing up and a distance of 80, sliding up starts at 40 - 80 = -40 and sliding down
    // at 40 + 80 = 120; a plain fade stays at 40.
    const Case cases[] = {
        {"slide up", ShowHidePreset::SlideUp, 40 - 80},
        {"slide down", ShowHidePreset::SlideDown, 40 + 80},
        {"fade only", ShowHidePreset::Fade, 40},
    };
    for (const Case& c : cases) {
        WindowFixture f({c.preset, 0.25f, 0.2f, 1.0f, 80.0f});
        f.window.Rect().SetAnchoredPosition({0, 40});
        // The layout position is set first, since the hidden pose is measured from it and the show
        // clip must end on it.
        f.window.StartHidden();
        EXPECT_NEAR(f.window.Rect().AnchoredPosition().y, c.hiddenY, 1e-3f) << c.name;
        f.window.Controller().SetBool("Hidden", false);
        f.Run(0.3f);
        EXPECT_NEAR(f.window.Rect().AnchoredPosition().y, 40, 1e-3f) << c.name;
        EXPECT_FLOAT_EQ(f.window.Alpha(), 1.0f) << c.name;
    }
}

TEST(AnimatedGroupTest, NamedParametersDriveBoundProperties) {
    WindowFixture f;
    ProgressBar& bar = f.window.Add<ProgressBar>("Bar");
    Panel& highlight = f.window.Add<Panel>("Highlight");
    int flashes = 0;
    f.window.BindFloat("Progress", [&](float v) { bar.SetValue(v); });
    f.window.BindBool("Selection", [&](bool on) { highlight.SetActive(on); });
    f.window.BindTrigger("Flash", [&] { ++flashes; });

    engine::Animator& controller = f.window.Controller();
    controller.SetFloat("Progress", 0.4f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.4f);
    controller.SetFloat("Progress", 1.7f);
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
    controller.SetBool("Selection", false);
    EXPECT_FALSE(highlight.ActiveSelf());
    controller.SetBool("Selection", true);
    EXPECT_TRUE(highlight.ActiveSelf());

    controller.SetTrigger("Flash");
    EXPECT_EQ(flashes, 0) << "a trigger is taken by the next frame";
    f.Frame(Frame60);
    // A second frame shows that the trigger was used up by the first and does not fire again.
    f.Frame(Frame60);
    EXPECT_EQ(flashes, 1);
    controller.SetTrigger("Flash");
    controller.ResetTrigger("Flash");
    f.Frame(Frame60);
    EXPECT_EQ(flashes, 1) << "a reset trigger never fires";
}

}  // namespace
}  // namespace quillory::lindrel::ui
