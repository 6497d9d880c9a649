/*
 * Checks that ComponentExt::DelayedInvoke runs an action once, on the first frame at which the
 * delay is used up, and drops it if the owning component dies first. Frames are stepped by hand
 * with a fixed length, so the frame of the call can be stated exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "essentials/scene/ComponentExt.h"

namespace brackenkit::essentials {
namespace {

using quillory::engine::Component;
using quillory::engine::Engine;
using quillory::engine::HeadlessDriver;

class Plain final : public Component {};

struct DelayCase {
    float delay;
    double frameSeconds;
    int framesBeforeCall;  // frames that pass with no call
};

class DelayedInvoke : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedInvoke, CallsOnceAfterTheDelay) {
    Engine engine;
    HeadlessDriver driver(engine);
    Plain& owner = engine.CreateObject("owner").AddComponent<Plain>();
    int calls = 0;
    ComponentExt::DelayedInvoke(
        owner, [&] { ++calls; }, GetParam().delay);
    // Even a zero or negative delay waits for a frame instead of calling at once.
    EXPECT_EQ(calls, 0);
    for (int f = 0; f < GetParam().framesBeforeCall; ++f) {
        driver.Step(GetParam().frameSeconds);
        ASSERT_EQ(calls, 0) << "frame " << f;
    }
    driver.Step(GetParam().frameSeconds);
    EXPECT_EQ(calls, 1);
    driver.Steps(5, GetParam().frameSeconds);
    EXPECT_EQ(calls, 1);
}

// With 0.25 and frames of 0.1, two frames reach 0.2 and the third, at 0.3, makes the call. With
// 1.0 and frames of 0.5, reaching the delay exactly is enough, so the second frame calls.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedInvoke,
                         ::testing::Values(DelayCase{0.0f, 0.1, 0}, DelayCase{-1.0f, 0.1, 0},
                                           DelayCase{0.25f, 0.1, 2}, DelayCase{1.0f, 0.5, 1}));

TEST(DelayedInvokeLifetime, DiesWithItsComponent) {
    Engine engine;
    HeadlessDriver driver(engine);
    Plain& owner = engine.CreateObject("owner").AddComponent<Plain>();
    int calls = 0;
    ComponentExt::DelayedInvoke(
        owner, [&] { ++calls; }, 0.2f);
    owner.Object().Destroy();
    // Ten frames cover 1.0 seconds, well past the 0.2 delay.
    driver.Steps(10, 0.1);
    EXPECT_EQ(calls, 0);
}

TEST(DelayedInvokeLifetime, AnEmptyActionIsHarmless) {
    Engine engine;
    HeadlessDriver driver(engine);
    Plain& owner = engine.CreateObject("owner").AddComponent<Plain>();
    ComponentExt::DelayedInvoke(owner, nullptr, 0.0f);
    driver.Step(0.1);
    SUCCEED();
}

}  // namespace
}  // namespace brackenkit::essentials
