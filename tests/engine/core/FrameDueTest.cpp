/*
 * Pins the engine's answer to how long a driver may sleep before the next frame. Zero means a
 * frame is needed at once, infinity means nothing is waiting, and any other value is the time to
 * the nearest timed work. Small components and coroutines each put one kind of work into a new
 * engine; the tests step it to rest, read SecondsUntilFrameDue, and in two tests sleep for exactly
 * that long to see that the work then runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

namespace quillory::engine {
namespace {

// Infinity stands for no frame being due, and it is also passed as a wake time that does not come.
constexpr double Never = std::numeric_limits<double>::infinity();

// Updated every frame; says how long its update may wait.
class Declaring : public Component {
public:
    // The declared time is fixed and does not count down, which suits the table below because its
    // steps pass no time.
    explicit Declaring(double due) : Component(UpdateMode::EveryFrame), m_Due(due) {}
    double UpdateDueIn() const override { return m_Due; }

private:
    double m_Due;
};

// Updated every frame and never says otherwise.
class EveryFrame : public Component {
public:
    // UpdateDueIn is left as the base class has it, and the table below expects that to mean a
    // frame at once.
    EveryFrame() : Component(UpdateMode::EveryFrame) {}
};

// A component that starts what a case asks for on its Start.
class Starter : public Component {
public:
    // The callable runs in the component's first frame, not when it is added, so its tasks and
    // tweens begin inside a frame.
    explicit Starter(std::function<void(Starter&)> start) : m_Start(std::move(start)) {}
    void Start() override { m_Start(*this); }

private:
    std::function<void(Starter&)> m_Start;
};

Task WaitThenEnd(float seconds) {
    co_await WaitSeconds(seconds);
}

// The first argument is the wait while frames are running; the second is how long a sleeping
// window may leave it before waking for it.
Task RefreshWokenLater(float seconds, double wake) {
    co_await WaitSeconds(seconds, wake);
}

Task EveryFrameForever() {
    for (;;) co_await NextFrame();
}

// The condition can turn true at any time and has to be asked again frame by frame, so such a task
// allows no sleep even though it does not end.
Task UntilNever() {
    co_await WaitUntil([] { return false; });
}

TEST(FrameDueTest, TheNextFrameIsDueWhenSomethingMovesOrWaitsOnTime) {
    struct Case {
        const char* name;
        float timeScale;
        std::function<void(SceneObject&)> setUp;
        double expected;
    };
    // Turns an action for a component's Start into a set-up for a case. The action is captured by
    // value because the returned lambda outlives this call.
    auto starting = [](std::function<void(Starter&)> start) {
        return [start](SceneObject& o) {
            o.AddComponent<Starter>(start);
        };
    };
    // Expected times are in real seconds: a two-second wait at half speed takes 2 / 0.5 = 4. A
    // refresh is due at the later of its wait and its wake, so 0.1 and 6 give 6, while 2 and 1
    // give 2.
    const Case cases[] = {
        {"nothing at all", 1.0f, [](SceneObject&) {}, Never},
        {"a two-second wait", 1.0f, starting([](Starter& s) { s.StartTask(WaitThenEnd(2.0f)); }),
         2.0},
        {"a two-second wait at half speed", 0.5f,
         starting([](Starter& s) { s.StartTask(WaitThenEnd(2.0f)); }), 4.0},
        {"a wait with time stopped", 0.0f,
         starting([](Starter& s) { s.StartTask(WaitThenEnd(2.0f)); }), Never},
        {"a refresh that wakes a sleeping window later", 1.0f,
         starting([](Starter& s) { s.StartTask(RefreshWokenLater(0.1f, 6.0)); }), 6.0},
        {"a refresh that never wakes a sleeping window", 1.0f,
         starting([](Starter& s) { s.StartTask(RefreshWokenLater(0.1f, Never)); }), Never},
        {"a refresh whose wake comes before its wait", 1.0f,
         starting([](Starter& s) { s.StartTask(RefreshWokenLater(2.0f, 1.0)); }), 2.0},
        {"a delayed call", 1.0f, starting([](Starter& s) { s.DelayedCall(3.0f, [] {}); }), 3.0},
        {"a task waiting frame by frame", 1.0f,
         starting([](Starter& s) { s.StartTask(EveryFrameForever()); }), 0.0},
        {"a task waiting on a condition", 1.0f,
         starting([](Starter& s) { s.StartTask(UntilNever()); }), 0.0},
        {"a tween", 1.0f,
         starting([](Starter& s) { s.Tweens().Float(&s, 0.0f, 1.0f, 5.0f, [](float) {}); }), 0.0},
        {"an update that matters every frame", 1.0f,
         [](SceneObject& o) { o.AddComponent<EveryFrame>(); }, 0.0},
        {"an update with nothing to do", 1.0f,
         [](SceneObject& o) { o.AddComponent<Declaring>(Component::NoUpdateDue); }, Never},
        {"an update due before a wait", 1.0f,
         [](SceneObject& o) {
             // With several things waiting, the nearest decides: 1.5 from the update comes before
             // 2 from the task. The next case swaps the order, so neither source can simply win
             // over the other.
             o.AddComponent<Declaring>(1.5);
             o.AddComponent<Starter>([](Starter& s) { s.StartTask(WaitThenEnd(2.0f)); });
         },
         1.5},
        {"a wait due before an update", 1.0f,
         [](SceneObject& o) {
             o.AddComponent<Declaring>(4.0);
             o.AddComponent<Starter>([](Starter& s) { s.StartTask(WaitThenEnd(2.0f)); });
         },
         2.0},
        {"a disabled every-frame component", 1.0f,
         [](SceneObject& o) { o.AddComponent<EveryFrame>().SetEnabled(false); }, Never},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.FrameTime().SetTimeScale(c.timeScale);
        HeadlessDriver driver(engine);
        c.setUp(engine.CreateObject("o"));
        // The frame that runs the Starts changes things; the one after it shows the rest state.
        driver.Step(0.0);
        // Steps of zero seconds let the engine settle without using up any of the waits, so the
        // full lengths can be expected.
        driver.Step(0.0);
        // Infinity needs an exact comparison: EXPECT_NEAR would subtract it from itself and get a
        // value that is not a number.
        if (c.expected == Never)
            EXPECT_EQ(engine.SecondsUntilFrameDue(), Never);
        else
            EXPECT_NEAR(engine.SecondsUntilFrameDue(), c.expected, 1e-4);
    }
}

TEST(FrameDueTest, AFrameGivenTheWholePauseEndsTheWaitItSleptFor) {
    // A driver that sleeps as long as the engine allows and then runs one frame of that length
    // lands every timed call in that frame, for lengths that do not divide evenly into frames.
    for (const float wait : {0.35f, 1.0f / 3.0f, 2.0f, 7.25f}) {
        SCOPED_TRACE(wait);
        Engine engine;
        HeadlessDriver driver(engine);
        int calls = 0;
        engine.CreateObject("o").AddComponent<Starter>(
            [&](Starter& s) { s.DelayedCall(wait, [&] { ++calls; }); });
        // The first frame runs the Start and so begins the delayed call; the second brings the
        // engine to rest, so the time read next is what remains of the wait.
        driver.Step(1.0 / 60.0);
        driver.Step(1.0 / 60.0);
        const double due = engine.SecondsUntilFrameDue();
        ASSERT_GT(due, 0.0);
        // One step of exactly the reported length must finish the wait. If rounding left even a
        // tiny remainder, the call would not have run and the count would still be 0.
        driver.Step(due);
        EXPECT_EQ(calls, 1);
        // The frame that ran the call changed things; then nothing is left to wait for.
        EXPECT_EQ(engine.SecondsUntilFrameDue(), 0.0);
        driver.Step(1.0 / 60.0);
        EXPECT_EQ(engine.SecondsUntilFrameDue(), Never);
    }
}

TEST(FrameDueTest, ARefreshRunsInTheFirstFrameAfterItsWaitWhateverWokeTheWindow) {
    Engine engine;
    HeadlessDriver driver(engine);
    int refreshes = 0;
    Task refresh = TaskFrom([&]() -> Task {
        for (;;) {
            // While frames run this wait ends after 0.1 seconds, but it asks a sleeping window to
            // wake only after 5.
            co_await WaitSeconds(0.1f, 5.0);
            ++refreshes;
        }
    });
    // The task is moved out of the local variable, so the Start may run only once; a second run
    // would find the task already taken.
    engine.CreateObject("o").AddComponent<Starter>(
        [&](Starter& s) { s.StartTask(std::move(refresh)); });
    driver.Step(0.0);
    driver.Step(0.0);
    EXPECT_NEAR(engine.SecondsUntilFrameDue(), 5.0, 1e-4);
    // Another frame 0.2 s on (a tap, say) runs the refresh as a plain wait would.
    driver.Step(0.2);
    EXPECT_EQ(refreshes, 1);
    // A step of zero seconds brings the engine back to rest after the refresh. The loop has begun
    // a new wait, so the full 5 seconds are due again and not what was left of the first.
    driver.Step(0.0);
    EXPECT_NEAR(engine.SecondsUntilFrameDue(), 5.0, 1e-4);
    // Left alone, the window wakes for it once the wake time has come.
    driver.Step(engine.SecondsUntilFrameDue());
    EXPECT_EQ(refreshes, 2);
}

TEST(FrameDueTest, WorkStartedBetweenFramesIsDueAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Engine&, Starter&)> between;
    };
    const Case cases[] = {
        {"a task started",
         [](Engine&, Starter& s) {
             // The wait is five seconds long, but the task has been started outside a frame, so
             // the answer must be 0 and not 5.
             s.StartTask(WaitThenEnd(5.0f));
         }},
        {"a tween started",
         [](Engine&, Starter& s) {
             s.Tweens().Float(&s, 0.0f, 1.0f, 5.0f, [](float) {});
         }},
        {"an object made",
         [](Engine& e, Starter&) {
             // The new object's component has not had its first frame yet, and that frame is due
             // now.
             e.CreateObject("late").AddComponent<EveryFrame>();
         }},
        {"an object destroyed",
         [](Engine&, Starter& s) {
             // Removing an object calls for a frame as well, even though nothing on it was waiting
             // for one.
             s.Object().Destroy();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        HeadlessDriver driver(engine);
        // The Start does nothing, so the engine comes to rest with no frame due and whatever is
        // due later comes from the case alone.
        Starter& starter = engine.CreateObject("o").AddComponent<Starter>([](Starter&) {});
        driver.Step(0.1);
        driver.Step(0.1);
        // An assertion and not an expectation: if the engine were not at rest here, the 0 below
        // would prove nothing about the work started in between.
        ASSERT_EQ(engine.SecondsUntilFrameDue(), Never);
        c.between(engine, starter);
        EXPECT_EQ(engine.SecondsUntilFrameDue(), 0.0);
    }
}

}  // namespace
}  // namespace quillory::engine
