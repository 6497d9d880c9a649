/*
 * Drives coroutines from a table of slots, where a root task and its sub-tasks share one slot. An
 * awaitable suspends by recording in the slot which coroutine to resume and what it waits for;
 * Update and RunEndOfFrame find waits that have ended and call Run, which resumes the coroutine
 * and frees the slot once the root is done or a stop was requested. Task code, conditions and
 * frame destructors can call back in and grow or reuse slots, so slots are looked up again by
 * index and checked by generation. Handles hold ids and reach the scheduler through a shared
 * token.
 */
#include "engine/core/Task.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace quillory::engine {
namespace {

// Both parameters are taken by value, so the action lives in the coroutine frame until it is
// called or the task is stopped.
Task DelayedCallTask(float seconds, std::function<void()> action) {
    if (seconds > 0.0f) {
        co_await WaitSeconds(seconds);
    } else {
        co_await EndOfFrame();
    }
    if (action) action();
}

// The pointer is set by Allocate for a root task and copied from parent to child when a sub-task
// is awaited.
TaskScheduler& SchedulerOf(Task::Handle h) {
    assert(h.promise().scheduler && "a frame-task awaitable was used outside a started Task");
    return *h.promise().scheduler;
}

}  // namespace

void NextFrame::await_suspend(Task::Handle h) const noexcept {
    SchedulerOf(h).WaitFrame(h);
}
void WaitSeconds::await_suspend(Task::Handle h) const noexcept {
    SchedulerOf(h).WaitFor(h, seconds, wakeSeconds);
}
void WaitUntil::await_suspend(Task::Handle h) const noexcept {
    // Only the address is passed: the awaitable, and the condition in it, stays in the suspended
    // coroutine's frame until the task resumes.
    SchedulerOf(h).WaitCondition(h, &condition);
}
void EndOfFrame::await_suspend(Task::Handle h) const noexcept {
    SchedulerOf(h).WaitEndOfFrame(h);
}

TaskScheduler::TaskScheduler(const Time& time)
    : m_Time(time), m_LifeToken(std::make_shared<TaskScheduler*>(this)) {}

// The token is nulled before the tasks are stopped, so a TaskHandle destroyed along with a task's
// frame finds no scheduler and just drops its ids.
TaskScheduler::~TaskScheduler() {
    *m_LifeToken = nullptr;
    StopAll();
}

// Reuses the most recently freed slot, or appends one. The slot's generation is left as Free set
// it, so ids of earlier tasks in the slot do not match the new one. The leaf starts as the root,
// which makes the first Run enter the body from its beginning.
std::uint32_t TaskScheduler::Allocate(Task::Handle root, OwnerKey owner) {
    std::uint32_t index;
    if (!m_FreeSlots.empty()) {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& s = m_Slots[index];
    s.root = root;
    s.leaf = root;
    s.owner = owner;
    s.kind = WaitKind::None;
    s.alive = true;
    root.promise().scheduler = this;
    root.promise().slot = index;
    ++m_Running;
    return index;
}

TaskId TaskScheduler::Start(Task task, OwnerKey owner) {
    if (!task.Valid()) return {};
    const std::uint32_t index = Allocate(task.Release(), owner);
    // The id is taken before Run, because a body that ends at once frees the slot and raises its
    // generation; the returned id then correctly reads as ended.
    const TaskId id{index, m_Slots[index].generation};
    Run(index);
    return id;
}

TaskId TaskScheduler::Create(Task task, OwnerKey owner) {
    if (!task.Valid()) return {};
    const std::uint32_t index = Allocate(task.Release(), owner);
    // The wait kind stays None, which Update skips, so only Begin can run this task.
    m_Slots[index].created = true;
    return {index, m_Slots[index].generation};
}

void TaskScheduler::Begin(TaskId id) {
    if (!IsRunning(id) || !m_Slots[id.slot].created) return;
    // Cleared before running, so a second Begin with the same id does nothing.
    m_Slots[id.slot].created = false;
    Run(id.slot);
}

TaskId TaskScheduler::StartAfter(TaskId after, Task task, OwnerKey owner) {
    if (!IsRunning(after)) return Start(std::move(task), owner);
    if (!task.Valid()) return {};
    const std::uint32_t index = Allocate(task.Release(), owner);
    Slot& s = m_Slots[index];
    // No coroutine has suspended here; the slot itself waits until IsRunning(after) turns false,
    // whether that task finished or was stopped. If it ends during Update, a follower in a higher
    // slot starts in that same walk, one in a lower slot in the next Update.
    s.kind = WaitKind::AfterTask;
    s.after = after;
    return {index, s.generation};
}

TaskId TaskScheduler::DelayedCall(float seconds, std::function<void()> action, OwnerKey owner) {
    return Start(DelayedCallTask(seconds, std::move(action)), owner);
}

// A task asked to stop counts as ended at once, even while its code is still on the stack.
bool TaskScheduler::IsRunning(TaskId id) const {
    if (id.slot >= m_Slots.size()) return false;
    const Slot& s = m_Slots[id.slot];
    return s.alive && s.generation == id.generation && !s.stopRequested;
}

void TaskScheduler::Stop(TaskId id) {
    if (!IsRunning(id)) return;
    Slot& s = m_Slots[id.slot];
    // A task cannot be destroyed while its own code is on the stack; it is destroyed when it
    // next suspends (see Run).
    if (s.executing) {
        s.stopRequested = true;
        return;
    }
    Free(id.slot);
}

void TaskScheduler::StopOwner(OwnerKey owner) {
    // Null is the default owner, shared by unrelated tasks, so it must not match them all.
    if (!owner) return;
    // Indexed walk: destroying a frame may start or stop other tasks and grow the slot list.
    for (std::uint32_t i = 0; i < m_Slots.size(); ++i) {
        const Slot& s = m_Slots[i];
        if (s.alive && s.owner == owner) Stop({i, s.generation});
    }
}

void TaskScheduler::StopAll() {
    for (std::uint32_t i = 0; i < m_Slots.size(); ++i) {
        const Slot& s = m_Slots[i];
        if (s.alive) Stop({i, s.generation});
    }
}

// Resumes the slot's innermost coroutine. When a sub-task ends, its final suspension passes
// control straight to the parent within the same resume call, so one Run can go through several
// coroutines.
void TaskScheduler::Run(std::uint32_t index) {
    ++m_RunCount;
    {
        Slot& s = m_Slots[index];
        // The waiter count drops before the kind is cleared; a body that awaits EndOfFrame again
        // adds itself back.
        if (s.kind == WaitKind::EndOfFrame) --m_EndOfFrameWaiters;
        s.kind = WaitKind::None;
        s.condition = nullptr;
        s.executing = true;
        const std::coroutine_handle<> leaf = s.leaf;
        leaf.resume();
    }
    // The slot list may have grown while the task ran: look the slot up again.
    Slot& s = m_Slots[index];
    s.executing = false;
    // Only the root decides whether the task is over; a sub-task's exception reaches it by being
    // rethrown into the awaiting coroutine.
    const bool finished = s.root.done();
    if (finished && s.root.promise().error) {
        try {
            std::rethrow_exception(s.root.promise().error);
        } catch (const std::exception& e) {
            Log(LogLevel::Error,
                std::string("[TaskScheduler] a frame task ended by an exception: ") + e.what());
        } catch (...) {
            Log(LogLevel::Error, "[TaskScheduler] a frame task ended by an exception");
        }
    }
    if (finished || s.stopRequested) Free(index);
}

void TaskScheduler::Free(std::uint32_t index) {
    Slot& s = m_Slots[index];
    const Task::Handle root = s.root;
    if (s.kind == WaitKind::EndOfFrame) --m_EndOfFrameWaiters;
    // The raised generation outlives the reset and makes old ids stale: after slot 3 at generation
    // 0 is freed, id {3, 0} no longer matches, and the next task there is {3, 1}.
    const std::uint32_t generation = s.generation + 1;
    s = Slot();
    s.generation = generation;
    --m_Running;
    // Destroying the frame runs the destructors of its locals, which may start or stop tasks;
    // the slot is marked free first and handed back for reuse only afterwards.
    if (root) root.destroy();
    m_FreeSlots.push_back(index);
}

void TaskScheduler::SetWait(Task::Handle leaf, WaitKind kind) {
    Slot& s = m_Slots[leaf.promise().slot];
    s.leaf = leaf;
    s.kind = kind;
    // The frame number keeps a wait from ending in the frame it began. WaitEndOfFrame replaces it
    // with a pass number.
    s.frame = m_Time.FrameCount();
}

void TaskScheduler::WaitFrame(Task::Handle leaf) {
    SetWait(leaf, WaitKind::Frame);
}

void TaskScheduler::WaitFor(Task::Handle leaf, float seconds, double wakeSeconds) {
    SetWait(leaf, WaitKind::Seconds);
    const double wait = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    const std::int64_t waitNs = Time::ToNanoseconds(wait);
    Slot& s = m_Slots[leaf.promise().slot];
    // The deadline decides when the task may resume; `wake` only feeds NanosecondsUntilDue. With
    // seconds 1 and wakeSeconds 5, the task may resume in any frame from about 1 s on, but asks
    // for a frame only at about 5 s. A wakeSeconds no longer than the wait leaves both equal.
    s.deadline = m_Time.TotalNanoseconds() + waitNs - Time::Slack(waitNs);
    s.wake = s.deadline;
    // Ten years and more count as never: no frame clock gets there.
    constexpr double Never = 10.0 * 365.0 * 86400.0;
    if (wakeSeconds >= Never) {
        s.wake = INT64_MAX;
    } else if (wakeSeconds > wait) {
        const std::int64_t wakeNs = Time::ToNanoseconds(wakeSeconds);
        s.wake = m_Time.TotalNanoseconds() + wakeNs - Time::Slack(wakeNs);
    }
}

void TaskScheduler::WaitCondition(Task::Handle leaf, const std::function<bool()>* condition) {
    SetWait(leaf, WaitKind::Condition);
    m_Slots[leaf.promise().slot].condition = condition;
}

void TaskScheduler::WaitEndOfFrame(Task::Handle leaf) {
    SetWait(leaf, WaitKind::EndOfFrame);
    // Holds the number of the last pass begun. A wait recorded before pass 5 stores 4 and resumes
    // in pass 5; one recorded during pass 5 stores 5 and is held until pass 6.
    m_Slots[leaf.promise().slot].frame = m_EndOfFramePass;
    ++m_EndOfFrameWaiters;
}

std::int64_t TaskScheduler::NanosecondsUntilDue() const {
    std::int64_t due = INT64_MAX;
    const std::int64_t now = m_Time.TotalNanoseconds();
    for (const Slot& s : m_Slots) {
        if (!s.alive || s.stopRequested) continue;
        switch (s.kind) {
            case WaitKind::Frame:
            case WaitKind::Condition:
            case WaitKind::EndOfFrame:
                return 0;
            case WaitKind::Seconds:
                if (s.wake != INT64_MAX)
                    due = std::min(due, std::max<std::int64_t>(s.wake - now, 0));
                break;
            // A queued task adds nothing, since the task it waits for is counted by its own wait.
            case WaitKind::AfterTask:
            case WaitKind::None:
                break;
        }
    }
    return due;
}

bool TaskScheduler::IsReady(std::uint32_t index) {
    const Slot& s = m_Slots[index];
    const std::uint64_t frame = m_Time.FrameCount();
    switch (s.kind) {
        case WaitKind::Frame:
            return frame > s.frame;
        case WaitKind::Seconds:
            return frame > s.frame && m_Time.TotalNanoseconds() >= s.deadline;
        case WaitKind::Condition: {
            if (frame <= s.frame) return false;
            // The condition lives in the task's frame; while it runs, the task counts as
            // executing so that a stop from inside the condition cannot free that frame under it.
            const std::function<bool()>* condition = s.condition;
            m_Slots[index].executing = true;
            const bool holds = (*condition)();
            // The condition may have started tasks and moved the slot list, so the slot is fetched
            // anew.
            Slot& after = m_Slots[index];
            after.executing = false;
            if (after.stopRequested) {
                Free(index);
                return false;
            }
            return holds;
        }
        case WaitKind::AfterTask:
            return !IsRunning(s.after);
        case WaitKind::None:
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void TaskScheduler::Update() {
    // Slots added during the walk belong to tasks started in this frame; they are not due yet.
    const std::size_t count = m_Slots.size();
    for (std::uint32_t i = 0; i < count; ++i) {
        const Slot& s = m_Slots[i];
        // A slot already executing is skipped, since resuming a coroutine that is not suspended is
        // undefined.
        if (!s.alive || s.executing || s.kind == WaitKind::None || s.kind == WaitKind::EndOfFrame)
            continue;
        const std::uint32_t generation = s.generation;
        if (!IsReady(i)) continue;
        // A condition runs game code, which may have stopped this task or reused its slot.
        const Slot& again = m_Slots[i];
        if (!again.alive || again.generation != generation || again.executing ||
            again.stopRequested)
            continue;
        Run(i);
    }
}

void TaskScheduler::RunEndOfFrame() {
    if (m_EndOfFrameWaiters == 0) return;
    const std::uint64_t pass = ++m_EndOfFramePass;
    const std::size_t count = m_Slots.size();
    // The walk ends early once no waiters are left. Those that wait again during this pass keep
    // the count above zero but fail the pass test below.
    for (std::uint32_t i = 0; i < count && m_EndOfFrameWaiters > 0; ++i) {
        const Slot& s = m_Slots[i];
        if (s.alive && !s.executing && !s.stopRequested && s.kind == WaitKind::EndOfFrame &&
            s.frame < pass)
            Run(i);
    }
}

TaskScheduler* TaskHandle::Scheduler() const {
    return m_Scheduler ? *m_Scheduler : nullptr;
}

void TaskHandle::Prune() {
    TaskScheduler* scheduler = Scheduler();
    if (!scheduler) {
        m_Tasks.clear();
        return;
    }
    // Ids of ended tasks stay in the list until the next Start, so this comes before the policy
    // looks at whether anything runs.
    std::erase_if(m_Tasks, [scheduler](TaskId id) { return !scheduler->IsRunning(id); });
}

bool TaskHandle::Start(TaskScheduler& scheduler, OwnerKey owner, Task task, StartPolicy policy) {
    // A handle's ids mean something only to the scheduler that issued them, so tasks on another
    // one are stopped before switching.
    if (Scheduler() != &scheduler) {
        Stop();
        m_Scheduler = scheduler.LifeToken();
    }
    Prune();
    if (!m_Tasks.empty()) {
        switch (policy) {
            case StartPolicy::Replace:
                Stop();
                break;
            case StartPolicy::DropIfRunning:
                // The dropped task is still owned by the parameter, which destroys it unrun.
                return false;
            case StartPolicy::WaitForRunning: {
                // Waits for the last in the list, not the running one: with A running and B
                // queued, C starts after B.
                const TaskId id = scheduler.StartAfter(m_Tasks.back(), std::move(task), owner);
                // The id has already ended if the task was empty, or if it started at once and
                // finished.
                if (scheduler.IsRunning(id)) m_Tasks.push_back(id);
                return true;
            }
        }
    }
    // Recorded before the body runs, so that the body can stop or replace its own task.
    const TaskId id = scheduler.Create(std::move(task), owner);
    m_Tasks.push_back(id);
    scheduler.Begin(id);
    return true;
}

void TaskHandle::Stop() {
    TaskScheduler* scheduler = Scheduler();
    // Take the list first: stopping runs destructors that may start tasks under this handle.
    std::vector<TaskId> tasks = std::move(m_Tasks);
    m_Tasks.clear();
    if (!scheduler) return;
    // Newest first, so a queued task never starts because the one before it just stopped.
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) scheduler->Stop(*it);
}

// Asks the scheduler about each id, so ended tasks not yet pruned do not count.
bool TaskHandle::IsRunning() const {
    TaskScheduler* scheduler = Scheduler();
    if (!scheduler) return false;
    return std::any_of(m_Tasks.begin(), m_Tasks.end(),
                       [scheduler](TaskId id) { return scheduler->IsRunning(id); });
}

}  // namespace quillory::engine
