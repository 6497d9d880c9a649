#pragma once

// Frame tasks: C++20 coroutines that run on the main thread across frames.
//
// A frame task is a function returning `Task` that uses `co_await` at the points where it gives
// the frame back:
//
//     Task Board::DealCards(int columns) {          // a member coroutine: `this` stays valid
//         for (int c = 0; c < columns; ++c) {        // while the component lives, and the task
//             FlyCard(c);                           // dies with the component
//             co_await NextFrame();
//         }
//         co_await WaitSeconds(0.3f);
//         co_await WaitUntil([this] { return m_Landed; });
//         co_await SettleCards();                   // a sub-task: runs to its end first
//     }
//
//     m_DealCardsHandle.Start(*this, DealCards(10), StartPolicy::DropIfRunning);
//
// Starting a task runs its body at once, up to its first suspension; from then on the scheduler
// resumes it in the frame-task phase of the frame in which its wait ends. Every wait lasts at
// least until the next frame, except `WaitUntil` whose condition already holds.
//
// Lifetime rules (read these before writing a task):
// - Parameters are copied into the coroutine frame only when they are taken by value. A
//   reference or pointer parameter (`const std::string&`, `std::string_view`, a span) still
//   points at the caller's object after the caller has moved on: take parameters by value.
// - A lambda with captures that is itself a coroutine dangles: `[this, n]() -> Task {...}()`
//   creates the closure as a temporary, the coroutine frame keeps only a pointer to it, and the
//   captures are gone at the end of the statement. Write a member coroutine or a free function
//   with by-value parameters instead; where a lambda is wanted, pass it to `TaskFrom`, which
//   keeps the closure alive inside the task.
// - A task started through a component (`Component::StartTask`, `TaskHandle::Start(component,
//   ...)`) is stopped when that component is disabled, its object is deactivated or destroyed.
//   A stopped task is destroyed without being resumed again, so its body never runs with a dead
//   owner. A task that stops itself (or whose owner is disabled from inside its own body) runs
//   on until its next `co_await` and is destroyed there.
// - An exception that leaves a sub-task is rethrown into the task that awaited it; one that
//   leaves a task started on the scheduler ends that task and is logged with the tag
//   "[TaskScheduler]".

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace quillory::engine {

class Time;
class TaskScheduler;
class Component;

// Identifies the object that owns a task or a tween: everything it started is stopped by
// `TaskScheduler::StopOwner(key)` (components do this themselves). Any stable address serves.
using OwnerKey = const void*;

// Names one started task. Stays valid as a name after the task has ended (IsRunning is then
// false); it is never reused for another task.
struct TaskId {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;

    friend constexpr bool operator==(TaskId, TaskId) = default;
};

// A frame-task coroutine. Move-only; owns its coroutine frame until it is started on a scheduler
// or awaited by another task. A Task that is never started is destroyed unrun.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        TaskScheduler* scheduler = nullptr;
        std::uint32_t slot = UINT32_MAX;
        std::coroutine_handle<> continuation;  // the task awaiting this one, if any
        std::exception_ptr error;

        Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                if (auto next = h.promise().continuation) return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    // True while this object still owns an unstarted coroutine.
    bool Valid() const { return static_cast<bool>(m_Handle); }

    // Awaiting a task from inside another runs it as a sub-task: the awaiting task resumes, in
    // the same frame, right after the sub-task's last statement. Stopping the outer task stops
    // the sub-task with it.
    struct SubTaskAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().scheduler = parent.promise().scheduler;
            child.promise().slot = parent.promise().slot;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    SubTaskAwaiter operator co_await() & noexcept { return {m_Handle}; }
    SubTaskAwaiter operator co_await() && noexcept { return {m_Handle}; }

    // Hands the coroutine frame over to the caller (the scheduler).
    Handle Release() noexcept { return std::exchange(m_Handle, {}); }

private:
    explicit Task(Handle h) noexcept : m_Handle(h) {}
    void Reset() noexcept {
        if (m_Handle) m_Handle.destroy();
        m_Handle = {};
    }

    Handle m_Handle;
};

// Awaitables. They may only be awaited inside a Task that runs on a scheduler.

// Waits until the next frame's task phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled frame time, counted from the frame in which the wait began; resumes
// in the first frame whose clock reaches the end (less Time::Slack, which absorbs the rounding
// of frame times such as 1/3 s and of float seconds). Zero or negative waits one frame.
//
// With `wakeSeconds`, a wait for a refresh that only shows or checks what other frames change:
// a window that sleeps while nothing moves is not woken for it before `wakeSeconds` (at least
// `seconds`; infinity: never), so the task resumes in the first frame after `seconds` that
// runs for another reason, or after `wakeSeconds` at the latest.
struct WaitSeconds {
    explicit WaitSeconds(float secondsToWait, double wakeAfter = -1.0)
        : seconds(secondsToWait), wakeSeconds(wakeAfter) {}
    float seconds;
    double wakeSeconds;  // negative: `seconds`
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until `condition` returns true. Tested at once (no wait when it already holds), then
// once per frame in the task phase.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> cond) : condition(std::move(cond)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame: after drawing, just before deferred destroys and
// scene changes. Awaited during that end point itself, it waits for the next frame's end.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Runs a callable that returns a Task, keeping the callable (and its captures) alive for as long
// as the task runs. Arguments are copied.
template <class F, class... Args>
requires std::is_invocable_r_v < Task, std::decay_t<F>
&, std::decay_t<Args>&... > Task TaskFrom(F callable, Args... args) {
    co_await std::invoke(callable, args...);
}

// How a start through a `TaskHandle` treats a task that already runs under the handle.
enum class StartPolicy {
    Replace,         // stop the running task, start the new one
    DropIfRunning,   // keep the running task, discard the new one
    WaitForRunning,  // start the new one when the running one (and any queued before) has ended
};

// Runs frame tasks. One per engine; the frame function calls Update in the task phase and
// RunEndOfFrame at the frame's end point. Main thread only.
class TaskScheduler {
public:
    explicit TaskScheduler(const Time& time);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Starts `task` owned by `owner` and runs it up to its first suspension. Returns its id
    // (already ended when the body did not suspend). An empty Task yields an ended id.
    TaskId Start(Task task, OwnerKey owner = nullptr);
    // Takes `task` in without running it: it counts as running and starts at Begin(id). Lets a
    // caller record the id before the body runs (the body may stop its own task).
    TaskId Create(Task task, OwnerKey owner = nullptr);
    // Runs a task made by Create up to its first suspension; nothing for any other id.
    void Begin(TaskId id);
    // Starts `task` once the task `after` has ended (at once when it already has). Until then
    // it counts as running.
    TaskId StartAfter(TaskId after, Task task, OwnerKey owner = nullptr);
    // Calls `action` after `seconds` of frame time; `seconds` <= 0 calls it at the end of the
    // current frame. Stopped like any task of `owner`.
    TaskId DelayedCall(float seconds, std::function<void()> action, OwnerKey owner = nullptr);

    bool IsRunning(TaskId id) const;
    // Stops a task; nothing when it has ended already.
    void Stop(TaskId id);
    // Stops every task of `owner`.
    void StopOwner(OwnerKey owner);
    void StopAll();
    // Number of tasks started and not yet ended.
    std::size_t RunningCount() const { return m_Running; }
    // Times a task body has been run (begun or resumed) so far: a frame that changed it ran
    // game code that the next frame's updates may have to see.
    std::uint64_t RunCount() const { return m_RunCount; }
    // Nanoseconds of scaled frame time from now until the earliest wait can end, for a driver
    // that lets frames pass while nothing is due: 0 when a task waits for the next frame, a
    // condition or the frame's end (those need every frame), INT64_MAX when no task waits on
    // anything but another task.
    std::int64_t NanosecondsUntilDue() const;

    // The frame's task phase: resumes every task whose wait has ended, in start order of their
    // slots. Tasks started during the phase wait at least until the next frame.
    void Update();
    // The frame's end point: resumes tasks waiting on EndOfFrame.
    void RunEndOfFrame();

    // Used by the awaitables.
    void WaitFrame(Task::Handle leaf);
    void WaitFor(Task::Handle leaf, float seconds, double wakeSeconds = -1.0);
    void WaitCondition(Task::Handle leaf, const std::function<bool()>* condition);
    void WaitEndOfFrame(Task::Handle leaf);

    // A token that tells handles whether this scheduler still exists.
    const std::shared_ptr<TaskScheduler*>& LifeToken() const { return m_LifeToken; }

private:
    enum class WaitKind : std::uint8_t { None, Frame, Seconds, Condition, EndOfFrame, AfterTask };
    struct Slot {
        std::coroutine_handle<> leaf;  // the innermost suspended coroutine of the task
        Task::Handle root;
        OwnerKey owner = nullptr;
        const std::function<bool()>* condition = nullptr;
        std::int64_t deadline = 0;  // nanoseconds of frame time (Seconds)
        std::int64_t wake = 0;      // when a sleeping window must wake for it (Seconds)
        std::uint64_t frame = 0;    // frame (or end-point pass) in which the wait began
        TaskId after;               // (AfterTask)
        std::uint32_t generation = 0;
        WaitKind kind = WaitKind::None;
        bool alive = false;
        bool executing = false;
        bool stopRequested = false;
        bool created = false;  // made by Create, not begun
    };

    std::uint32_t Allocate(Task::Handle root, OwnerKey owner);
    void Run(std::uint32_t slot);
    void Free(std::uint32_t slot);
    void SetWait(Task::Handle leaf, WaitKind kind);
    bool IsReady(std::uint32_t slot);

    const Time& m_Time;
    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_FreeSlots;
    std::size_t m_Running = 0;
    std::size_t m_EndOfFrameWaiters = 0;
    std::uint64_t m_RunCount = 0;
    std::uint64_t m_EndOfFramePass = 0;
    std::shared_ptr<TaskScheduler*> m_LifeToken;
};

// The handle under which an owner runs one kind of task ("the deal animation", "the timer").
// Starting through the handle applies a StartPolicy to the task that already runs under it.
// Destroying the handle stops its tasks. Not copyable.
class TaskHandle {
public:
    TaskHandle() = default;
    TaskHandle(const TaskHandle&) = delete;
    TaskHandle& operator=(const TaskHandle&) = delete;
    ~TaskHandle() { Stop(); }

    // Starts `task` on `scheduler`, owned by `owner`. Returns false when the task was dropped
    // (DropIfRunning while one runs).
    bool Start(TaskScheduler& scheduler, OwnerKey owner, Task task,
               StartPolicy policy = StartPolicy::Replace);
    // Starts `task` owned by `owner` (so it dies with it) on the component's engine. Returns
    // false when dropped, or when the component is not active and enabled (a task cannot start
    // on an inactive component; the attempt is logged).
    bool Start(Component& owner, Task task, StartPolicy policy = StartPolicy::Replace);

    // Stops the running task and every task queued behind it.
    void Stop();
    // True while a task started under this handle runs or waits to start.
    bool IsRunning() const;

private:
    TaskScheduler* Scheduler() const;
    void Prune();

    std::shared_ptr<TaskScheduler*> m_Scheduler;
    std::vector<TaskId> m_Tasks;  // the running one first, then those waiting behind it
};

}  // namespace quillory::engine
