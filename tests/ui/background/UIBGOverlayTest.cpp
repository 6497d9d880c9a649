/*
 * Follows the overlay through a pause and the return from it: opaque at once on pause, opaque for
 * another half second after the return, then a half-second fade, then half a second invisible but
 * still catching touches before it hides. The tests observe this through its colour, its touch
 * target and its draw list. Time moves only when a test runs the headless driver.
 */
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/PointerTargets.h"
#include "ui/background/UIBGOverlay.h"

namespace quillory::lindrel {
namespace {

// The alpha is below 1 on purpose: a pause has to raise it, which a colour already opaque could
// not show.
constexpr engine::Color Colour{0.1f, 0.2f, 0.3f, 0.6f};

// The overlay on its holder, with its root as a child; 10 ms frames.
class UIBGOverlayTest : public ::testing::Test {
protected:
    UIBGOverlayTest() {
        engine::SceneObject& holder = engine.CreateObject("Overlay");
        root = &engine.CreateChild("Root", holder);
        overlay = &holder.AddComponent<UIBGOverlay>(*root, Colour);
    }
    void RunSeconds(double s) { driver.RunFor(s, 0.01); }

    // Before the engine: the overlay detaches from them when it is destroyed.
    engine::PointerTargets targets;
    // Members are destroyed in reverse order, so the engine and the overlay in it go while the
    // pointer targets above still exist. The driver below holds a reference to the engine and must
    // stay after it.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    // Both pointers refer to objects the engine owns; they are not deleted here.
    engine::SceneObject* root = nullptr;
    UIBGOverlay* overlay = nullptr;
};

TEST_F(UIBGOverlayTest, StartsHiddenAndLettingTouchesThrough) {
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_FALSE(overlay->CatchesTouches());
}

TEST_F(UIBGOverlayTest, APauseCoversTheScreenOpaqueUntilTheApplicationReturns) {
    overlay->OnApplicationPause(true);
    EXPECT_TRUE(overlay->IsShowing());
    EXPECT_TRUE(overlay->CatchesTouches());
    EXPECT_FLOAT_EQ(overlay->OverlayColour().a, 1.0f);
    // Its own colour is kept, only the alpha is raised.
    EXPECT_FLOAT_EQ(overlay->OverlayColour().r, Colour.r);
    EXPECT_FLOAT_EQ(overlay->OverlayColour().b, Colour.b);
    // Far longer than the 1.5 seconds the overlay needs to disappear after a return, so no timer
    // may start while the pause lasts.
    RunSeconds(10.0);
    EXPECT_TRUE(overlay->IsShowing());
    EXPECT_FLOAT_EQ(overlay->OverlayColour().a, 1.0f);
}

TEST_F(UIBGOverlayTest, OnReturnItStaysOpaqueHalfASecondThenFadesThenHides) {
    overlay->OnApplicationPause(true);
    RunSeconds(1.0);
    overlay->OnApplicationPause(false);
    struct Check {
        double at;  // seconds after the return
        float alpha;
        bool showing;
    };
    // The fade runs from 0.5 to 1.0 seconds, so at 0.75 the alpha is half. From 1.0 to 1.5 the
    // overlay is transparent yet still showing, and the last two rows bracket the moment it hides.
    const std::vector<Check> checks{
        {0.0, 1.0f, true}, {0.49, 1.0f, true}, {0.75, 0.5f, true},
        {1.0, 0.0f, true}, {1.48, 0.0f, true}, {1.51, 0.0f, false},
    };
    double now = 0.0;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        // The times count from the return, so each round runs just the difference: from 0.49 to
        // 0.75 that is 0.26 seconds.
        RunSeconds(c.at - now);
        now = c.at;
        // One 10 ms frame changes the alpha by 0.02 during the fade, so the tolerance allows for
        // being a frame early or late.
        EXPECT_NEAR(overlay->OverlayColour().a, c.alpha, 0.03f);
        EXPECT_EQ(overlay->IsShowing(), c.showing);
        EXPECT_EQ(overlay->CatchesTouches(), c.showing);
    }
}

TEST_F(UIBGOverlayTest, APauseDuringTheFadeCoversTheScreenFullyAgain) {
    overlay->OnApplicationPause(true);
    overlay->OnApplicationPause(false);
    // 0.3 seconds into the fade, which puts the alpha near 0.4.
    RunSeconds(0.8);
    ASSERT_LT(overlay->OverlayColour().a, 0.9f) << "the fade is under way";
    overlay->OnApplicationPause(true);
    // Long enough for the interrupted fade to have finished and hidden the overlay, had the second
    // pause not cancelled it.
    RunSeconds(3.0);
    EXPECT_TRUE(overlay->IsShowing());
    EXPECT_TRUE(overlay->CatchesTouches());
    EXPECT_FLOAT_EQ(overlay->OverlayColour().a, 1.0f);
}

TEST_F(UIBGOverlayTest, WhileItShowsItsTargetIsHitFirstAndAfterwardsNotAtAll) {
    const engine::CenteredRect screen{{270, 480}, {540, 960}};
    // The card spans x 75 to 125 and y 65 to 135. The point (530, 950) used below is inside the
    // screen but off the card, so a hit there can only come from the overlay.
    const engine::PointerTargetId card = targets.Add({{100, 100}, {50, 70}}, 5, {});
    // Attached while hidden: the card must stay reachable until the overlay shows.
    overlay->AttachPointers(targets, screen);
    EXPECT_EQ(targets.HitTest({100, 100}), card);

    overlay->OnApplicationPause(true);
    EXPECT_NE(targets.HitTest({100, 100}), card);
    EXPECT_TRUE(targets.HitTest({530, 950}).has_value()) << "the whole screen is covered";

    overlay->OnApplicationPause(false);
    // Past the 1.5 seconds after which the overlay hides and gives up its touch target.
    RunSeconds(2.0);
    EXPECT_EQ(targets.HitTest({100, 100}), card);
    EXPECT_FALSE(targets.HitTest({530, 950}).has_value());
}

TEST_F(UIBGOverlayTest, DrawsTheScreenWideRectOnlyWhileItShows) {
    const engine::CenteredRect screen{{270, 480}, {540, 960}};
    engine::DrawList hidden;
    overlay->Draw(hidden, screen, 10);
    EXPECT_TRUE(hidden.Empty());

    overlay->OnApplicationPause(true);
    engine::DrawList shown;
    overlay->Draw(shown, screen, 10);
    ASSERT_FALSE(shown.Empty());
    const auto& first = shown.Sorted().front();
    const auto* rect = std::get_if<engine::RectDraw>(&first.shape);
    // The shape could be another kind of draw, in which case the pointer is null and the checks
    // below must not run.
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->rect, screen);
    EXPECT_FLOAT_EQ(rect->color.a, 1.0f);
}

}  // namespace
}  // namespace quillory::lindrel
