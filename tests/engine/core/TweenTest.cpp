/*
 * Checks the easing curves as plain functions, then whole tweens on an engine that a headless
 * driver advances frame by frame with chosen frame times. A tween is made through engine.Tweens()
 * with an owner, start, end, duration and setter, and is then refined by chained calls. Nothing
 * moves until the driver steps, after which setters and callbacks write into locals captured by
 * reference. Those locals must therefore outlive the last step that can reach them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Tween.h"

namespace quillory::engine {
namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, EndsAreExactAndTheMiddleFollowsTheCurve) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly, and input outside 0 to 1 must be clamped, so a frame that
    // overshoots the duration cannot push the value past its end.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-6f);
}

// The middles follow from the formulas: 0.5 squared is 0.25 and its mirror 0.75, 0.5 cubed is
// 0.125 and its mirror 0.875, while the sine pair gives 1 - cos(45°) and sin(45°). OutBack is
// already above 1 halfway.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                      EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                      EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::OutBack, 1.0876975f},
                      EaseCase{Ease::InSine, 0.29289322f}, EaseCase{Ease::OutSine, 0.70710678f},
                      EaseCase{Ease::InOutSine, 0.5f}));

TEST(EaseShapeTest, OutBackOvershootsAndInCurvesStartSlow) {
    float highest = 0.0f;
    // Samples run from 0.01 to 0.99, leaving out the ends, which are fixed at 0 and 1 for each
    // curve.
    for (int i = 1; i < 100; ++i) highest = std::max(highest, Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_GT(highest, 1.05f);
    EXPECT_LT(Evaluate(Ease::InQuad, 0.1f), 0.1f);
    EXPECT_GT(Evaluate(Ease::OutQuad, 0.1f), 0.1f);
}

// A tween made before a frame takes its first step in that frame, one frame time into its run.
class TweenTest : public ::testing::Test {
protected:
    int owner = 0;  // any address serves as an owner
    // The engine must stay declared before the driver, because members are built in declaration
    // order and the driver is constructed from it.
    Engine engine;
    HeadlessDriver driver{engine};
};

class TweenEndValueTest : public TweenTest, public ::testing::WithParamInterface<Ease> {};

TEST_P(TweenEndValueTest, LastValueIsExactlyTheEnd) {
    std::vector<float> values;
    engine.Tweens()
        .Float(&owner, 0.1f, 0.7f, 0.35f, [&](float v) { values.push_back(v); })
        .SetEase(GetParam());
    // 26 frames of 1/60 s make about 0.433 s, comfortably past the 0.35 s duration, so rounding in
    // the summed time cannot leave the tween unfinished.
    driver.Steps(26, 1.0 / 60.0);
    ASSERT_FALSE(values.empty());
    // Exact equality is meant: start + (end - start) may round to a neighbouring float, so the
    // last step has to deliver the end value itself.
    EXPECT_EQ(values.back(), 0.7f);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Curves, TweenEndValueTest,
                         ::testing::Values(Ease::Linear, Ease::InQuad, Ease::OutQuad,
                                           Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                                           Ease::InOutCubic, Ease::OutBack, Ease::InSine,
                                           Ease::OutSine, Ease::InOutSine));

TEST_F(TweenTest, DelayRunsFirstThenTheValueMovesOverTheDuration) {
    std::vector<std::string> trace;
    engine.Tweens()
        .Float(&owner, 0.0f, 1.0f, 0.4f,
               [&](float v) {
                   // to_string prints six decimals, so the first four characters keep two of them:
                   // 0.250000 becomes 0.25.
                   trace.push_back(std::to_string(engine.FrameTime().FrameCount()) + ":" +
                                   std::to_string(v).substr(0, 4));
               })
        .SetDelay(0.2f)
        .OnComplete([&] { trace.push_back("done"); });
    // Frames 1 and 2 use up the 0.2 s delay, and frame 2 already writes the start value. Each
    // later frame adds 0.1 / 0.4 = 0.25, reaching 1 in frame 6, with completion after the final
    // write. Frames 7 and 8 show that nothing follows.
    driver.Steps(8, 0.1);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"2:0.00", "3:0.25", "4:0.50", "5:0.75", "6:1.00", "done"}));
}

// With no duration there is no progress to divide out: the first step must write the end value and
// complete, yet creation itself must not call back.
TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstStep) {
    float value = 0.0f;
    bool done = false;
    engine.Tweens().Float(&owner, 0.0f, 5.0f, 0.0f, [&](float v) { value = v; }).OnComplete([&] {
        done = true;
    });
    EXPECT_FALSE(done);  // not in the frame it was made
    driver.Step(0.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 5.0f);
}

struct KillCase {
    bool complete;
    float expectedValue;
    bool expectedDone;
};

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillLeavesOrCompletesTheValue) {
    // -1 lies outside the tween's range of 0 to 10, so it cannot be mistaken for a written value.
    float value = -1.0f;
    bool done = false;
    TweenRef tween = engine.Tweens()
                         .Float(&owner, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
                         .OnComplete([&] { done = true; });
    // Five frames of 0.1 s are half of the one-second run, and with no ease set the value moves
    // linearly, giving 5.
    driver.Steps(5, 0.1);
    EXPECT_FLOAT_EQ(value, 5.0f);
    tween.Kill(GetParam().complete);
    EXPECT_FALSE(tween.IsActive());
    // These frames would carry a live tween to its end, so they expose any write or completion
    // after the kill.
    driver.Steps(10, 0.1);
    EXPECT_FLOAT_EQ(value, GetParam().expectedValue);
    EXPECT_EQ(done, GetParam().expectedDone);
}

INSTANTIATE_TEST_SUITE_P(Modes, TweenKillTest,
                         ::testing::Values(KillCase{false, 5.0f, false},
                                           KillCase{true, 10.0f, true}));

// Each channel is interpolated by itself: halfway, the y of the three-part vector is 1 + (5 - 1) /
// 2 = 3 and its z is 1 + (-1 - 1) / 2 = 0.
TEST_F(TweenTest, VectorAndColourChannelsMoveTogether) {
    Vec2 v2;
    Vec3 v3;
    Color colour;
    engine.Tweens().Vector2(&owner, {0, 0}, {2, -2}, 1.0f, [&](Vec2 v) { v2 = v; });
    engine.Tweens().Vector3(&owner, {1, 1, 1}, {3, 5, -1}, 1.0f, [&](Vec3 v) { v3 = v; });
    engine.Tweens().Colour(&owner, {1, 0, 0, 0}, {0, 1, 0.5f, 1}, 1.0f,
                           [&](Color c) { colour = c; });
    driver.Steps(5, 0.1);
    EXPECT_FLOAT_EQ(v2.x, 1.0f);
    EXPECT_FLOAT_EQ(v2.y, -1.0f);
    EXPECT_FLOAT_EQ(v3.x, 2.0f);
    EXPECT_FLOAT_EQ(v3.y, 3.0f);
    EXPECT_FLOAT_EQ(v3.z, 0.0f);
    EXPECT_FLOAT_EQ(colour.r, 0.5f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    EXPECT_FLOAT_EQ(colour.b, 0.25f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    // Ten steps of 0.1 s must count as the full second even though 0.1 has no exact binary form,
    // because the end values are compared exactly below.
    driver.Steps(5, 0.1);
    EXPECT_EQ(v3, (Vec3{3, 5, -1}));
    EXPECT_EQ(colour, (Color{0, 1, 0.5f, 1}));
}

TEST_F(TweenTest, PositionTweenDiesWithItsObjectWithoutCompleting) {
    SceneObject& card = engine.CreateObject("card");
    bool done = false;
    TweenRef move = engine.Tweens().Position(card, {0, 0, 0}, {10, 0, 0}, 1.0f).OnComplete([&] {
        done = true;
    });
    driver.Steps(3, 0.1);
    EXPECT_FLOAT_EQ(card.LocalPosition().x, 3.0f);
    card.Destroy();
    // The tween must be dead as soon as Destroy returns, before another frame runs; otherwise its
    // setter could reach a destroyed object.
    EXPECT_FALSE(move.IsActive());
    driver.Steps(10, 0.1);
    EXPECT_FALSE(done);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TweensOfAComponentDieWithItsObject) {
    struct Fader : Component {};
    SceneObject& object = engine.CreateObject("fader");
    Fader& fader = object.AddComponent<Fader>();
    float volume = 1.0f;
    engine.Tweens().Volume(&fader, 1.0f, 0.0f, 1.0f, [&](float v) { volume = v; });
    // A second tween with an unrelated owner shows that the cleanup goes by owner. After five
    // frames it is at 0.5 s of 1 s, so it alone is still counted.
    int other = 0;
    engine.Tweens().Float(&other, 0.0f, 1.0f, 1.0f, [](float) {});
    driver.Steps(2, 0.1);
    object.Destroy();
    driver.Steps(3, 0.1);
    // Two frames take the volume from 1 to 0.8, and the three after Destroy must leave it there.
    EXPECT_FLOAT_EQ(volume, 0.8f);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1u);
}

TEST_F(TweenTest, CallbacksMayKillTheirTweenAndStartOthers) {
    std::vector<std::string> trace;
    // The handle is declared first so that the callback can capture it by reference; it is
    // assigned before any frame runs the callback.
    TweenRef first;
    first = engine.Tweens().Float(&owner, 0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
        trace.push_back("update" + std::to_string(engine.FrameTime().FrameCount()));
        if (engine.FrameTime().FrameCount() == 2) first.Kill();
    });
    engine.Tweens().Float(&owner, 0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] {
        trace.push_back("complete" + std::to_string(engine.FrameTime().FrameCount()));
        engine.Tweens().Float(&owner, 0.0f, 1.0f, 0.0f, [](float) {}).OnComplete([&] {
            trace.push_back("chained" + std::to_string(engine.FrameTime().FrameCount()));
        });
    });
    // The second tween completes in frame 1 and starts a third from inside the update. That one
    // has no duration but still waits for frame 2, where it runs after the older first tween. The
    // first kills itself in frame 2, so no update3 appears.
    driver.Steps(4, 0.1);
    EXPECT_EQ(trace, (std::vector<std::string>{"update1", "complete1", "update2", "chained2"}));
}

TEST_F(TweenTest, TweenKilledByItsOwnLastUpdateStillCompletesOnce) {
    int completions = 0;
    TweenRef tween;
    tween = engine.Tweens()
                .Float(&owner, 0.0f, 1.0f, 0.1f,
                       [&](float v) {
                           // The kill lands between the final write and the completion callback.
                           // The run has reached its end by then, so completion still fires, and
                           // exactly once.
                           if (v == 1.0f) tween.Kill();
                       })
                .OnComplete([&] { ++completions; });
    driver.Steps(3, 0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillOwnerWithCompleteWritesEveryEndValue) {
    float a = 0.0f;
    float b = 0.0f;
    int done = 0;
    engine.Tweens().Float(&owner, 0.0f, 3.0f, 1.0f, [&](float v) { a = v; }).OnComplete([&] {
        ++done;
    });
    engine.Tweens().Float(&owner, 0.0f, 7.0f, 1.0f, [&](float v) { b = v; }).OnComplete([&] {
        ++done;
    });
    // One frame leaves the values at about 0.3 and 0.7, so the ends checked below must be written
    // by KillOwner itself, with no further step.
    driver.Step(0.1);
    engine.Tweens().KillOwner(&owner, true);
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(b, 7.0f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace quillory::engine
