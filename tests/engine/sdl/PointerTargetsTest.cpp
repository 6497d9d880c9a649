/*
 * Checks how PointerTargets finds the target under a point and hands gestures to its handlers.
 * Gestures arrive in pixels, and Route uses the camera to turn them into events in world units. A
 * tap goes to the target under its press; a drag is tied to the target found at its start and is
 * dropped if that target is removed. The fixture's handlers write to a log, so the tests can
 * compare who was called and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/PointerTargets.h"

namespace quillory::engine {
namespace {

// A 100 × 100 pixel viewport showing world (-1..1, -1..1): 50 pixels per unit, world origin at
// pixel (50, 50).
class PointerTargetsFixture : public testing::Test {
protected:
    PointerHandlers Recording(const std::string& name) {
        auto record = [this, name](const char* what) {
            return [this, name, what](const PointerEvent& e) {
                log.push_back(name + ":" + what);
                last = e;
            };
        };
        return {record("tap"), record("start"), record("drag"), record("end")};
    }
    // The delta is in pixels, like both positions; tests that only care who is called leave it at
    // zero.
    void Send(GestureType type, Vec2 position, Vec2 press, Vec2 delta = {}) {
        targets.Route({type, PointerSource::Mouse, position, press, delta, false}, camera);
    }

    OrthoCamera camera{1.0f, 100, 100};
    PointerTargets targets;
    std::vector<std::string> log;
    PointerEvent last;
};

TEST_F(PointerTargetsFixture, TheHighestOrderUnderThePressWinsAndLaterWinsTies) {
    const auto back = targets.Add({{0, 0}, {2, 2}}, 0, Recording("back"));
    const auto card = targets.Add({{0, 0}, {0.4f, 0.6f}}, 5, Recording("card"));
    const auto twin = targets.Add({{0, 0}, {0.4f, 0.6f}}, 5, Recording("twin"));
    const auto under = targets.Add({{0, 0}, {0.4f, 0.6f}}, 4, Recording("under"));

    // Both card and twin have order 5, and twin was added later.
    EXPECT_EQ(targets.HitTest({0, 0}), twin);
    EXPECT_EQ(targets.HitTest({0.9f, 0.9f}), back);
    EXPECT_EQ(targets.HitTest({0, 0.3f}), twin) << "edges belong to the area";
    EXPECT_EQ(targets.HitTest({3, 3}), std::nullopt);

    targets.SetEnabled(twin, false);
    EXPECT_EQ(targets.HitTest({0, 0}), card);
    // Raised from 4 to 9, it now beats card's 5 without being added again.
    targets.SetOrder(under, 9);
    EXPECT_EQ(targets.HitTest({0, 0}), under);
    // With these two gone and twin still disabled, only back is left at the centre.
    targets.Remove(under);
    targets.Remove(card);
    EXPECT_EQ(targets.HitTest({0, 0}), back);
}

// A target synced in one call moves, reorders and turns off or on as the three calls would.
TEST_F(PointerTargetsFixture, AnUpdateSetsAreaOrderAndEnabledTogether) {
    const auto left = targets.Add({{-0.5f, 0}, {0.4f, 0.4f}}, 1, Recording("left"));
    const auto right = targets.Add({{0.5f, 0}, {0.4f, 0.4f}}, 1, Recording("right"));

    // Right covers x from 0.3 to 0.7 with order 1. Left moves onto the same square with order 2,
    // so it wins there and leaves its old place empty.
    targets.Update(left, {{0.5f, 0}, {0.4f, 0.4f}}, 2, true);
    EXPECT_EQ(targets.HitTest({0.5f, 0}), left) << "moved over the other and raised above it";
    EXPECT_EQ(targets.HitTest({-0.5f, 0}), std::nullopt);
    targets.Update(left, {{0.5f, 0}, {0.4f, 0.4f}}, 2, false);
    EXPECT_EQ(targets.HitTest({0.5f, 0}), right);
    // The area given would cover the origin, where no other target lies, so a hit there would show
    // that the unknown id had created one.
    targets.Update(12345, {{0, 0}, {2, 2}}, 9, true);
    EXPECT_EQ(targets.HitTest({0, 0}), std::nullopt) << "an unknown id is ignored";
}

TEST_F(PointerTargetsFixture, ATapGoesToTheTargetUnderThePressInWorldUnits) {
    targets.Add({{0.5f, 0.5f}, {0.2f, 0.2f}}, 1, Recording("a"));
    targets.Add({{-0.5f, -0.5f}, {0.2f, 0.2f}}, 1, Recording("b"));
    Send(GestureType::Tap, {75, 25}, {75, 25});  // world (0.5, 0.5)
    Send(GestureType::Tap, {25, 75}, {25, 75});  // world (-0.5, -0.5)
    Send(GestureType::Tap, {50, 50}, {50, 50});  // nothing there
    EXPECT_EQ(log, (std::vector<std::string>{"a:tap", "b:tap"}));
    // The third tap reached no handler, so the last event is still that of b.
    EXPECT_FLOAT_EQ(last.worldPosition.x, -0.5f);
    EXPECT_FLOAT_EQ(last.worldPosition.y, -0.5f);
}

TEST_F(PointerTargetsFixture, ADragStaysWithItsTargetAndReportsWorldDeltas) {
    targets.Add({{0, 0}, {0.2f, 0.2f}}, 1, Recording("card"));
    targets.Add({{0.6f, 0}, {0.4f, 0.4f}}, 1, Recording("other"));
    Send(GestureType::DragStart, {50, 50}, {50, 50});
    // Pixel 80 is world (80 - 50) / 50 = 0.6, the centre of "other", yet the press was on the
    // card.
    Send(GestureType::Drag, {80, 50}, {50, 50}, {30, 0});  // now over "other"
    // Ten pixels up the screen is a negative y delta, and 10 / 50 gives 0.2 world units upwards.
    Send(GestureType::Drag, {80, 40}, {50, 50}, {0, -10});
    EXPECT_FLOAT_EQ(last.worldDelta.x, 0.0f);
    EXPECT_FLOAT_EQ(last.worldDelta.y, 0.2f) << "screen up is world up";
    Send(GestureType::DragEnd, {80, 40}, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"card:start", "card:drag", "card:drag", "card:end"}));
    EXPECT_FLOAT_EQ(last.worldPosition.x, 0.6f);
    EXPECT_FLOAT_EQ(last.worldPressPosition.x, 0.0f);

    // With the drag over, a stray Drag reaches nobody.
    Send(GestureType::Drag, {80, 40}, {50, 50}, {1, 0});
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(PointerTargetsFixture, ADragFromEmptySpaceReachesNobody) {
    targets.Add({{0.6f, 0}, {0.4f, 0.4f}}, 1, Recording("other"));
    Send(GestureType::DragStart, {50, 50}, {50, 50});
    Send(GestureType::Drag, {80, 50}, {50, 50}, {30, 0});
    Send(GestureType::DragEnd, {80, 50}, {50, 50});
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTargetsFixture, TheRestOfADragIsDroppedWhenItsTargetGoesAway) {
    const auto card = targets.Add({{0, 0}, {0.2f, 0.2f}}, 1, Recording("card"));
    Send(GestureType::DragStart, {50, 50}, {50, 50});
    // The drag is open at this point, so the Drag and DragEnd below have lost their target.
    targets.Remove(card);
    // A new target under the pointer must not inherit the drag.
    targets.Add({{0, 0}, {0.2f, 0.2f}}, 1, Recording("new"));
    Send(GestureType::Drag, {55, 50}, {50, 50}, {5, 0});
    Send(GestureType::DragEnd, {55, 50}, {50, 50});
    EXPECT_EQ(log, std::vector<std::string>{"card:start"});
}

TEST_F(PointerTargetsFixture, AHandlerMayRemoveItsOwnTarget) {
    PointerTargetId self = 0;
    int taps = 0;
    // The handler captures self by reference, since the id is known only once Add has returned.
    self = targets.Add({{0, 0}, {0.2f, 0.2f}}, 1,
                       {[&](const PointerEvent&) {
                            targets.Remove(self);
                            // Grow the list too, so a reference into it would dangle.
                            for (int i = 0; i < 64; ++i) targets.Add({{5, 5}, {1, 1}}, 0, {});
                            // Still uses a capture after the target was removed and the list has
                            // grown, so Route must keep the running handler alive until it
                            // returns.
                            ++taps;
                        },
                        {},
                        {},
                        {}});
    Send(GestureType::Tap, {50, 50}, {50, 50});
    // Finds nothing: the first target is gone and the 64 new ones lie around (5, 5), outside the
    // view. A second run of the handler would have made 128.
    Send(GestureType::Tap, {50, 50}, {50, 50});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(targets.Size(), 64u);
}

}  // namespace
}  // namespace quillory::engine
