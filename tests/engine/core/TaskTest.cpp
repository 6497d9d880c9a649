/*
 * Checks coroutine tasks: when they start, in which frame they go on, and how each way of stopping
 * them ends them. Steps are traced with the frame number, so a line such as "A1@2" pins both order
 * and timing, and a guard inside a coroutine counts destroyed frames, which tells a freed task
 * from one that is merely never resumed. A started task runs at once up to its first suspension,
 * so steps taken before the driver moves carry @0. The trace must outlive the engine, since tasks
 * write to it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"

namespace quillory::engine {
namespace {

// The log a test reads: which task step ran in which frame.
struct Trace {
    std::vector<std::string> lines;
    void Add(const Engine& engine, const std::string& what) {
        lines.push_back(what + "@" + std::to_string(engine.FrameTime().FrameCount()));
    }
};

// Counts how many frames of a task are destroyed: a local of this type dies with its frame.
struct FrameGuard {
    // Borrowed from the test, so the counter must outlive the task.
    int* destroyed;
    explicit FrameGuard(int* counter) : destroyed(counter) {}
    // A copy would count the same coroutine frame twice.
    FrameGuard(const FrameGuard&) = delete;
    ~FrameGuard() { ++*destroyed; }
};

// A component that owns tasks, as game components do.
class Host : public Component {
public:
    Host(Trace* trace) : m_Trace(trace) {}

    // Logs `name`0, waits `frames` frames, logs `name`1.
    Task Steps(std::string name, int frames) {
        m_Trace->Add(GetEngine(), name + "0");
        // Started in frame 0 with frames = 2, the second line lands in frame 2. With 0 the loop is
        // skipped and the task ends without suspending at all.
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        m_Trace->Add(GetEngine(), name + "1");
    }

    Task Guarded(int* destroyed) {
        // The loop below has no end, so this guard can die only when the coroutine frame is
        // destroyed from outside.
        FrameGuard guard(destroyed);
        m_Trace->Add(GetEngine(), "begin");
        for (;;) co_await NextFrame();
    }

    Task WaitFlag(const bool* flag, int* calls) {
        co_await WaitUntil([flag, calls] {
            // Counts each time the condition is asked, which lets tests check that polling stops
            // and not just that the task does.
            ++*calls;
            return *flag;
        });
        m_Trace->Add(GetEngine(), "flag");
    }

    // Destroying a handle stops its task, so a handle held as a member cannot leave a task running
    // beyond its host.
    TaskHandle handle;
    Trace* m_Trace;
};

class TaskTest : public ::testing::Test {
protected:
    Host& MakeHost() {
        SceneObject& object = engine.CreateObject("host");
        return object.AddComponent<Host>(&trace);
    }

    Trace trace;  // before the engine, which outlives nothing that writes to it
    Engine engine;
    HeadlessDriver driver{engine};
};

struct PolicyCase {
    StartPolicy policy;
    // What StartTask returns for the second start: whether the task was accepted, now or for
    // later.
    bool secondAccepted;
    std::vector<std::string> expected;
};

class TaskPolicyTest : public TaskTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(TaskPolicyTest, SecondStartUnderTheHandleFollowsThePolicy) {
    const PolicyCase& c = GetParam();
    Host& host = MakeHost();
    ASSERT_TRUE(host.StartTask(host.handle, host.Steps("A", 2)));
    // The coroutine for B is created before the policy is applied, but its body has not begun:
    // with DropIfRunning the trace has no B0 line.
    EXPECT_EQ(host.StartTask(host.handle, host.Steps("B", 1), c.policy), c.secondAccepted);
    EXPECT_TRUE(host.handle.IsRunning());
    driver.Steps(5, 0.1);
    EXPECT_EQ(trace.lines, c.expected);
    EXPECT_FALSE(host.handle.IsRunning());
}

// A needs two frames and B one. Replace ends A at once, so B runs from frame 0 to 1;
// WaitForRunning starts B in the very frame in which A ends, so B0 is at 2 and B1 at 3.
INSTANTIATE_TEST_SUITE_P(
    Policies, TaskPolicyTest,
    ::testing::Values(PolicyCase{StartPolicy::Replace, true, {"A0@0", "B0@0", "B1@1"}},
                      PolicyCase{StartPolicy::DropIfRunning, false, {"A0@0", "A1@2"}},
                      PolicyCase{
                          StartPolicy::WaitForRunning, true, {"A0@0", "A1@2", "B0@2", "B1@3"}}));

TEST_F(TaskTest, WaitingStartsQueueBehindEachOtherInOrder) {
    Host& host = MakeHost();
    host.StartTask(host.handle, host.Steps("A", 1), StartPolicy::WaitForRunning);
    host.StartTask(host.handle, host.Steps("B", 1), StartPolicy::WaitForRunning);
    // C never suspends, so it starts and ends in frame 2, right after B has ended there.
    host.StartTask(host.handle, host.Steps("C", 0), StartPolicy::WaitForRunning);
    driver.Steps(4, 0.1);
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"A0@0", "A1@1", "B0@1", "B1@2", "C0@2", "C1@2"}));
}

TEST_F(TaskTest, StoppingTheHandleAlsoDropsQueuedTasks) {
    Host& host = MakeHost();
    host.StartTask(host.handle, host.Steps("A", 2), StartPolicy::WaitForRunning);
    host.StartTask(host.handle, host.Steps("B", 1), StartPolicy::WaitForRunning);
    driver.Step(0.1);
    // A is suspended and B still queued at this point. If the queue outlived the stop, B0 would
    // appear in the frames below.
    host.handle.Stop();
    EXPECT_FALSE(host.handle.IsRunning());
    driver.Steps(4, 0.1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"A0@0"}));
    EXPECT_EQ(engine.Tasks().RunningCount(), 0u);
}

TEST_F(TaskTest, TaskThatDoesNotSuspendHasEndedWhenStartReturns) {
    Host& host = MakeHost();
    // The result is true although nothing is running afterwards: it reports that the task was
    // accepted, not that it is still alive.
    EXPECT_TRUE(host.StartTask(host.handle, host.Steps("A", 0)));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"A0@0", "A1@0"}));
    EXPECT_FALSE(host.handle.IsRunning());
}

enum class Cancel {
    HandleStop,
    ComponentDisabled,
    ObjectDeactivated,
    ParentDeactivated,
    ObjectDestroyed,
    ParentDestroyed,
    HandleDestroyed
};

class TaskCancelTest : public TaskTest, public ::testing::WithParamInterface<Cancel> {};

TEST_P(TaskCancelTest, StoppedTaskNeverResumesAndItsFrameIsFreed) {
    SceneObject& parent = engine.CreateObject("parent");
    SceneObject& child = engine.CreateChild("child", parent);
    Host& host = child.AddComponent<Host>(&trace);
    int destroyed = 0;
    // Held by pointer so that one case can destroy the handle in the middle of the test.
    auto handle = std::make_unique<TaskHandle>();
    ASSERT_TRUE(handle->Start(host, host.Guarded(&destroyed)));
    driver.Steps(2, 0.1);
    ASSERT_TRUE(handle->IsRunning());

    switch (GetParam()) {
        case Cancel::HandleStop:
            handle->Stop();
            break;
        case Cancel::ComponentDisabled:
            host.SetEnabled(false);
            break;
        case Cancel::ObjectDeactivated:
            child.SetActive(false);
            break;
        case Cancel::ParentDeactivated:
            parent.SetActive(false);
            break;
        case Cancel::ObjectDestroyed:
            child.Destroy();
            break;
        case Cancel::ParentDestroyed:
            parent.Destroy();
            break;
        case Cancel::HandleDestroyed:
            handle.reset();
            break;
    }
    // Checked before the next frame on purpose. Even for a destroyed object, whose hooks wait for
    // the end point, the task and its locals are gone as soon as the call returns.
    EXPECT_EQ(destroyed, 1);
    // There is no handle left to ask in the HandleDestroyed case.
    if (handle) {
        EXPECT_FALSE(handle->IsRunning());
    }
    EXPECT_EQ(engine.Tasks().RunningCount(), 0u);
    driver.Steps(3, 0.1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@0"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, TaskCancelTest,
                         ::testing::Values(Cancel::HandleStop, Cancel::ComponentDisabled,
                                           Cancel::ObjectDeactivated, Cancel::ParentDeactivated,
                                           Cancel::ObjectDestroyed, Cancel::ParentDestroyed,
                                           Cancel::HandleDestroyed));

TEST_F(TaskTest, DestroyedOwnerIsNotAskedItsConditionAgain) {
    Host& host = MakeHost();
    bool flag = false;
    int calls = 0;
    host.StartTask(host.WaitFlag(&flag, &calls));
    driver.Steps(2, 0.1);
    const int callsBefore = calls;
    EXPECT_GT(callsBefore, 0);
    host.Object().Destroy();
    // Were the condition asked again, it would now hold, and both the call count and the trace
    // would show it.
    flag = true;
    driver.Steps(3, 0.1);
    EXPECT_EQ(calls, callsBefore);
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(TaskTest, ConditionThatDisablesItsOwnerEndsTheTaskSafely) {
    Host& host = MakeHost();
    int destroyed = 0;
    // The condition gives false at the start and in frame 1. In frame 2 it disables the owner and
    // returns true, yet "never" must not be traced: the stop wins over the condition that holds.
    // The closure has to stay alive until the condition has returned, even though its task has
    // been stopped.
    host.StartTask(TaskFrom([&host, &destroyed]() -> Task {
        FrameGuard guard(&destroyed);
        co_await WaitUntil([&host] {
            if (host.GetEngine().FrameTime().FrameCount() < 2) return false;
            host.SetEnabled(false);  // stops this very task while its condition runs
            return !host.Enabled();  // and reads its captures afterwards
        });
        host.m_Trace->Add(host.GetEngine(), "never");
    }));
    driver.Steps(4, 0.1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_EQ(engine.Tasks().RunningCount(), 0u);
}

class StartsInAwake : public Component {
public:
    // The task starts before OnEnable has been called, and it must be accepted all the same.
    void Awake() override { StartTask(Count()); }
    int frames = 0;

private:
    Task Count() {
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    }
};

TEST_F(TaskTest, TaskStartedInAwakeRunsUntilTheComponentIsDisabled) {
    auto& c = engine.CreateObject("o").AddComponent<StartsInAwake>();
    driver.Steps(3, 0.1);
    // The first part runs inside Awake, then the task is resumed once in each of the three frames.
    EXPECT_EQ(c.frames, 3);
    c.SetEnabled(false);
    driver.Steps(3, 0.1);
    EXPECT_EQ(c.frames, 3);
}

struct AwakeCase {
    const char* name;
    bool disableComponent;  // else deactivate the object
};

class StartsInAwakeThenStops : public StartsInAwake {
public:
    explicit StartsInAwakeThenStops(bool disableComponent) : m_DisableComponent(disableComponent) {}
    void Awake() override {
        // The task has to be running before the component is turned off; the other way round, the
        // start would be refused and stopping would not be tested.
        StartsInAwake::Awake();
        if (m_DisableComponent) {
            SetEnabled(false);
        } else {
            Object().SetActive(false);
        }
    }

private:
    bool m_DisableComponent;
};

class TaskAwakeStopTest : public TaskTest, public ::testing::WithParamInterface<AwakeCase> {};

TEST_P(TaskAwakeStopTest, TaskStartedInAwakeStopsWhenAwakeTurnsTheComponentOff) {
    auto& c =
        engine.CreateObject("o").AddComponent<StartsInAwakeThenStops>(GetParam().disableComponent);
    driver.Steps(3, 0.1);
    EXPECT_EQ(c.frames, 0) << GetParam().name;
    EXPECT_EQ(engine.Tasks().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, TaskAwakeStopTest,
                         ::testing::Values(AwakeCase{"component disabled", true},
                                           AwakeCase{"object deactivated", false}));

// Borrows the sub-task, so its owner must keep it alive until this task has passed both awaits.
Task Twice(Task* sub, Trace* trace, const Engine* engine) {
    co_await *sub;
    co_await *sub;  // already finished: goes straight on
    trace->Add(*engine, "after");
}

TEST_F(TaskTest, AwaitingAFinishedSubTaskAgainDoesNotRunItAgain) {
    Host& host = MakeHost();
    // Creating the task runs none of it. The first co_await starts it, and the second neither runs
    // it again nor costs a frame, so "after" falls in frame 1 together with S1.
    Task sub = host.Steps("S", 1);
    engine.Tasks().Start(Twice(&sub, &trace, &engine));
    driver.Steps(3, 0.1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"S0@0", "S1@1", "after@1"}));
}

TEST_F(TaskTest, TaskCannotStartOnAnInactiveComponent) {
    Host& host = MakeHost();
    host.SetEnabled(false);
    std::vector<std::string> logged;
    LogSink previous =
        SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    EXPECT_FALSE(host.StartTask(host.handle, host.Steps("A", 1)));
    // The overload without a handle reports refusal as a default TaskId, where the one with a
    // handle returns false. Both log a line, hence the two expected below.
    EXPECT_EQ(host.StartTask(host.Steps("B", 1)), TaskId{});
    SetLogSink(std::move(previous));
    EXPECT_TRUE(trace.lines.empty());
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("[TaskScheduler]"), std::string::npos);
}

Task StopsItself(TaskHandle* handle, Trace* trace, const Engine* engine) {
    trace->Add(*engine, "before");
    handle->Stop();
    trace->Add(*engine, "after-stop");  // still runs: the task ends at its next suspension
    co_await NextFrame();
    trace->Add(*engine, "never");
}

TEST_F(TaskTest, TaskThatStopsItselfEndsAtItsNextSuspension) {
    Host& host = MakeHost();
    host.StartTask(host.handle, StopsItself(&host.handle, &trace, &engine));
    // The body ran inside StartTask and stopped itself through the handle, so the handle must
    // already refer to the task before its first step runs.
    EXPECT_FALSE(host.handle.IsRunning());
    driver.Steps(2, 0.1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"before@0", "after-stop@0"}));
    EXPECT_EQ(engine.Tasks().RunningCount(), 0u);
}

Task ReplacesItself(Host* host, int generation) {
    host->m_Trace->Add(host->GetEngine(), "gen" + std::to_string(generation));
    co_await NextFrame();
    // The default policy replaces the running task, which is the caller itself. The new generation
    // begins at once, in the same frame, while the old one goes on to its next co_await and ends
    // there, so end0 and end1 are never traced.
    if (generation < 2) host->StartTask(host->handle, ReplacesItself(host, generation + 1));
    co_await NextFrame();
    host->m_Trace->Add(host->GetEngine(), "end" + std::to_string(generation));
}

TEST_F(TaskTest, TaskCanReplaceItselfUnderItsOwnHandle) {
    Host& host = MakeHost();
    host.StartTask(host.handle, ReplacesItself(&host, 0));
    driver.Steps(6, 0.1);
    // Generation 2 starts no successor: it begins in frame 2, waits two frames and is the only one
    // to reach its end, in frame 4.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"gen0@0", "gen1@1", "gen2@2", "end2@4"}));
    EXPECT_EQ(engine.Tasks().RunningCount(), 0u);
}

struct SecondsCase {
    float seconds;
    double frameTime;
    // Counted from the frame in which the task starts, not from the first frame of the engine.
    std::uint64_t expectedFrame;
};

class WaitSecondsTest : public TaskTest, public ::testing::WithParamInterface<SecondsCase> {};

Task WaitThenMark(float seconds, std::uint64_t* resumedAt, const Engine* engine) {
    co_await WaitSeconds(seconds);
    *resumedAt = engine->FrameTime().FrameCount();
}

TEST_P(WaitSecondsTest, ResumesOnTheFirstFrameThatReachesTheTime) {
    const SecondsCase& c = GetParam();
    driver.Step(c.frameTime);  // start inside a running clock, not at zero
    std::uint64_t resumedAt = 0;
    engine.Tasks().Start(WaitThenMark(c.seconds, &resumedAt, &engine));
    // Two frames more than needed, so a late resume is reported with its frame number instead of
    // leaving zero.
    driver.Steps(static_cast<int>(c.expectedFrame) + 2, c.frameTime);
    // The 1 stands for the frame stepped before the task was started.
    EXPECT_EQ(resumedAt, 1 + c.expectedFrame) << c.seconds << " s at " << c.frameTime << " s";
}

// A wait ends on the first frame at or past its time: 0.25 s at 0.1 s takes 3 frames, as 0.2 is
// too early. Rounding must not cost a frame: 0.3f is slightly more than 0.3 as a double, yet 3
// frames must do. Nor may the allowance be too wide: at 1/30 s, 7 frames make about 0.233, too
// early for 0.24, so 8 are needed. Zero and negative waits still take one frame.
INSTANTIATE_TEST_SUITE_P(FrameTimes, WaitSecondsTest,
                         ::testing::Values(SecondsCase{0.3f, 0.1, 3}, SecondsCase{0.25f, 0.1, 3},
                                           SecondsCase{1.0f, 1.0 / 60.0, 60},
                                           SecondsCase{1.0f, 1.0 / 3.0, 3},
                                           SecondsCase{2.0f, 0.3, 7}, SecondsCase{0.5f, 0.5, 1},
                                           SecondsCase{0.001f, 0.016, 1}, SecondsCase{0.0f, 0.1, 1},
                                           SecondsCase{-1.0f, 0.1, 1}, SecondsCase{33.3f, 0.1, 333},
                                           SecondsCase{0.24f, 1.0 / 30.0, 8}));

TEST_F(TaskTest, WaitSecondsFollowsTheTimeScale) {
    std::uint64_t resumedAt = 0;
    engine.FrameTime().SetTimeScale(0.5f);
    engine.Tasks().Start(WaitThenMark(0.3f, &resumedAt, &engine));
    driver.Steps(8, 0.1);
    // At half speed each 0.1 s step adds 0.05 s of scaled time, and 0.3 / 0.05 is 6 frames.
    EXPECT_EQ(resumedAt, 6u);
}

TEST_F(TaskTest, WaitUntilResumesInTheFrameTheConditionHolds) {
    Host& host = MakeHost();
    bool flag = false;
    int calls = 0;
    host.StartTask(host.WaitFlag(&flag, &calls));
    driver.Steps(2, 0.1);
    // Set between frames 2 and 3, so the poll in frame 3 is the first to see it, and the task goes
    // on in that same frame.
    flag = true;
    driver.Steps(2, 0.1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"flag@3"}));
    EXPECT_EQ(calls, 4);  // at the start, then in frames 1, 2 and 3
}

TEST_F(TaskTest, WaitUntilThatAlreadyHoldsDoesNotSuspend) {
    Host& host = MakeHost();
    bool flag = true;
    int calls = 0;
    host.StartTask(host.WaitFlag(&flag, &calls));
    // Checked without stepping the driver: a condition that holds at once lets the task run
    // straight through.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"flag@0"}));
}

Task Inner(Trace* trace, const Engine* engine, int* destroyed, bool fail) {
    FrameGuard guard(destroyed);
    trace->Add(*engine, "inner0");
    co_await NextFrame();
    co_await NextFrame();
    if (fail) throw std::runtime_error("inner failed");
    trace->Add(*engine, "inner1");
}

Task Outer(Trace* trace, const Engine* engine, int* destroyed, bool fail) {
    trace->Add(*engine, "outer0");
    try {
        // The sub-task is a temporary kept in this coroutine's frame while it is awaited, so
        // destroying the outer frame destroys the inner one too. An exception from the sub-task is
        // thrown again here, inside the try.
        co_await Inner(trace, engine, destroyed, fail);
    } catch (const std::runtime_error& e) {
        trace->Add(*engine, e.what());
    }
    trace->Add(*engine, "outer1");
    co_await NextFrame();
    trace->Add(*engine, "outer2");
}

TEST_F(TaskTest, SubTaskRunsToItsEndBeforeTheAwaitingTaskGoesOn) {
    int destroyed = 0;
    engine.Tasks().Start(Outer(&trace, &engine, &destroyed, false));
    driver.Steps(4, 0.1);
    // The inner task ends in frame 2 and the outer one goes on in the same frame; returning from a
    // sub-task costs no extra frame.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"outer0@0", "inner0@0", "inner1@2", "outer1@2",
                                                     "outer2@3"}));
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TaskTest, SubTaskExceptionReachesTheAwaitingTask) {
    int destroyed = 0;
    engine.Tasks().Start(Outer(&trace, &engine, &destroyed, true));
    driver.Steps(4, 0.1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"outer0@0", "inner0@0", "inner failed@2",
                                                     "outer1@2", "outer2@3"}));
}

TEST_F(TaskTest, StoppingTheOuterTaskDestroysTheWaitingSubTask) {
    int destroyed = 0;
    const TaskId id = engine.Tasks().Start(Outer(&trace, &engine, &destroyed, false));
    driver.Step(0.1);
    // Only the outer task has an id to stop, while the guard counted below lives in the inner one.
    engine.Tasks().Stop(id);
    EXPECT_EQ(destroyed, 1);
    driver.Steps(3, 0.1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"outer0@0", "inner0@0"}));
}

Task Throws() {
    // Suspends first, so the exception comes up while the scheduler resumes the task and not
    // inside the call to Start.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(TaskTest, ExceptionLeavingATaskEndsItAndIsLogged) {
    std::vector<std::string> logged;
    LogSink previous =
        SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    const TaskId id = engine.Tasks().Start(Throws());
    // The exception must not pass through the driver: it is turned into one log line and the task
    // counts as ended.
    driver.Steps(2, 0.1);
    SetLogSink(std::move(previous));
    EXPECT_FALSE(engine.Tasks().IsRunning(id));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("[TaskScheduler]"), std::string::npos);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
}

TEST_F(TaskTest, TaskFromKeepsTheLambdaCapturesAlive) {
    std::string seen;
    {
        std::string text = "a string long enough to live on the heap, not in the object";
        // A lambda coroutine reaches its captures through the closure object, and this closure is
        // a temporary that is gone after the statement. TaskFrom has to keep it alive for as long
        // as the task runs, or text would dangle when it is read two frames later.
        engine.Tasks().Start(TaskFrom([text, &seen]() -> Task {
            co_await NextFrame();
            co_await NextFrame();
            seen = text;
        }));
    }
    driver.Steps(3, 0.1);
    EXPECT_EQ(seen, "a string long enough to live on the heap, not in the object");
}

class DelayedCallComponent : public Component {
public:
    DelayedCallComponent() : Component(UpdateMode::EveryFrame) {}
    void Update() override {
        if (GetEngine().FrameTime().FrameCount() == 1)
            DelayedCall(delay, [this] { calledAt = frame; });
        // Set after the delayed call is requested, so calledAt names the last Update that ran
        // before the call.
        frame = "update" + std::to_string(GetEngine().FrameTime().FrameCount());
    }
    float delay = 0.0f;
    std::string frame;
    std::string calledAt;
};

struct DelayCase {
    float delay;
    const char* expected;  // the last Update before the call
};

class DelayedCallTest : public TaskTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedCallTest, CallsAfterTheDelay) {
    auto& c = engine.CreateObject("o").AddComponent<DelayedCallComponent>();
    c.delay = GetParam().delay;
    driver.Steps(6, 0.1);
    EXPECT_EQ(c.calledAt, GetParam().expected);
}

// The request is made in frame 1, at time 0.1. A delay of 0.25 is due at 0.35, so frame 4 is the
// first to reach it, and "update4" shows that the call comes after that frame's Update. Zero and
// negative delays are called before the second Update.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedCallTest,
                         ::testing::Values(DelayCase{0.0f, "update1"}, DelayCase{-2.0f, "update1"},
                                           DelayCase{0.1f, "update2"},
                                           DelayCase{0.25f, "update4"}));

TEST_F(TaskTest, DelayedCallOfADisabledComponentIsDropped) {
    auto& c = engine.CreateObject("o").AddComponent<DelayedCallComponent>();
    c.delay = 0.2f;
    driver.Step(0.1);
    // The call is due in frame 3; the component is disabled after frame 1 and is not enabled
    // again, so the callback must never run.
    c.SetEnabled(false);
    driver.Steps(4, 0.1);
    EXPECT_EQ(c.calledAt, "");
}

Task EndOfFrameTwice(Trace* trace, const Engine* engine) {
    co_await EndOfFrame();
    trace->Add(*engine, "end");
    // Awaited while the end point of frame 1 is being handled. It must not be served in that same
    // pass, or both lines would read end@1.
    co_await EndOfFrame();
    trace->Add(*engine, "end");
}

TEST_F(TaskTest, EndOfFrameAwaitedAtTheEndPointWaitsForTheNextFrame) {
    engine.Tasks().Start(EndOfFrameTwice(&trace, &engine));
    driver.Steps(3, 0.1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"end@1", "end@2"}));
}

TEST_F(TaskTest, SchedulerDestroyedBeforeTheHandleLeavesItEmpty) {
    TaskHandle handle;
    int destroyed = 0;
    {
        // Declared before the scheduler built on it, so it is destroyed after it.
        Time time;
        TaskScheduler scheduler(time);
        // No owner is given, so no component can end this task; only the handle or the scheduler
        // can.
        handle.Start(scheduler, nullptr, TaskFrom([&destroyed]() -> Task {
                         FrameGuard guard(&destroyed);
                         for (;;) co_await NextFrame();
                     }));
        EXPECT_TRUE(handle.IsRunning());
    }
    EXPECT_EQ(destroyed, 1);
    // The handle outlives the scheduler and is destroyed at the end of the test, so it must have
    // let go of the task by then and not reach back into a dead scheduler.
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace quillory::engine
