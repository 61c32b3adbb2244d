/*
 * Runs coroutine tasks, one table entry per task. Start takes over the coroutine frame and runs it
 * up to its first wait; the awaiter calls the static Suspend, which finds the entry through
 * s_running and _current and records what to wait for. The two phase methods resume entries whose
 * wait is over, and Finish frees the entry and destroys the frame. Entries are reused, so a handle
 * pairs an index with a generation. A task stopped while it is running is only flagged, and goes
 * once control returns to Resume.
 */
#include <Engine/Core/AsyncOperation.h>
#include <Engine/Core/Component.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Task.h>
#include <Engine/Core/Time.h>
#include <string>

namespace Engine {

TaskScheduler* TaskScheduler::s_running = nullptr;

TaskScheduler::TaskScheduler() {
    // Entry 0 is reserved: it stands for an empty handle and, in `_current`, for no task running.
    _entries.resize(1);
}

TaskScheduler::~TaskScheduler() {
    StopAll();
}

TaskHandle TaskScheduler::Start(Component* owner, Task task) {
    // The scheduler owns the frame from here on, so a task that is already done has to be
    // destroyed here.
    Task::Handle h = task.Release();
    if (!h || h.done()) {
        if (h)
            h.destroy();
        return {};
    }
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    Entry& e = _entries[index];
    e.root = h;
    e.resume = h;
    e.owner = owner;
    // `owner` is the key for StopAllOwnedBy; `ownerRef` turns empty when the component dies. An
    // owner with an empty ref therefore marks an orphaned task.
    e.ownerRef = Ref<Component>(owner);
    e.wait = TaskWait::None;
    e.alive = true;
    e.stopRequested = false;
    ++_live;
    // Taken before Resume, which may finish the task, let the entry be reused or grow the table
    // under `e`. If the task ended at once, the caller gets an empty handle.
    const TaskHandle handle{index, e.generation};
    Resume(index);
    if (!IsRunning(handle))
        return {};
    return handle;
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    if (handle.index == 0 || handle.index >= _entries.size())
        return false;
    const Entry& e = _entries[handle.index];
    return e.alive && e.generation == handle.generation && !e.stopRequested;
}

void TaskScheduler::Stop(TaskHandle handle) {
    if (!IsRunning(handle))
        return;
    Entry& e = _entries[handle.index];
    if (e.running) {
        e.stopRequested = true; // destroyed when it next suspends
        return;
    }
    Finish(handle.index);
}

void TaskScheduler::StopAllOwnedBy(const Component* owner) {
    if (!owner)
        return;
    // Finish can run destructors that start tasks and grow the table, so the size and the
    // reference are read afresh on each pass.
    for (std::uint32_t i = 1; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.alive && e.owner == owner) {
            if (e.running)
                e.stopRequested = true;
            else
                Finish(i);
        }
    }
}

void TaskScheduler::StopAll() {
    for (std::uint32_t i = 1; i < _entries.size(); ++i) {
        if (_entries[i].alive) {
            if (_entries[i].running)
                _entries[i].stopRequested = true;
            else
                Finish(i);
        }
    }
}

void TaskScheduler::Finish(std::uint32_t index) {
    Entry& e = _entries[index];
    // Copied out because the entry is wiped and released before the frame is destroyed.
    auto root = e.root;
    e.root = {};
    e.resume = {};
    e.condition.Reset();
    e.operation = nullptr;
    e.owner = nullptr;
    e.ownerRef = nullptr;
    e.alive = false;
    e.running = false;
    e.stopRequested = false;
    e.wait = TaskWait::None;
    // Handles given out earlier stop matching from here on.
    ++e.generation;
    _free.push_back(index);
    --_live;
    // Destroying the frame runs the destructors of its locals, which may stop
    // or start other tasks; the entry is already free by then.
    if (root)
        root.destroy();
}

void TaskScheduler::Resume(std::uint32_t index) {
    // A task may start another one, which nests a Resume in this one; the outer values are put
    // back afterwards.
    TaskScheduler* prevScheduler = s_running;
    const std::uint32_t prevCurrent = _current;
    s_running = this;
    _current = index;
    _entries[index].running = true;
    _entries[index].wait = TaskWait::None;
    auto h = _entries[index].resume;
    h.resume();
    // `_entries` may have grown while the task ran; index again.
    Entry& e = _entries[index];
    e.running = false;
    _current = prevCurrent;
    s_running = prevScheduler;

    // `resume` may belong to a coroutine other than the root, so completion and errors are judged
    // at the root.
    auto root = Task::Handle::from_address(e.root.address());
    if (root.done()) {
        if (auto ex = root.promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& err) {
                Log::Error(std::string("Task stopped by an error: ") + err.what());
            } catch (...) {
                Log::Error("Task stopped by an unknown error");
            }
        }
        Finish(index);
    } else if (e.stopRequested) {
        Finish(index);
    }
}

bool TaskScheduler::Suspend(co::coroutine_handle<> h, TaskWait kind, double until,
                            InplaceFunction<bool()> condition, const AsyncOperation* op) {
    TaskScheduler* s = s_running;
    // Returning false tells co_await not to suspend, so a task outside the scheduler logs the
    // error and runs on without waiting.
    if (!s || s->_current == 0) {
        Log::Error("A task awaited outside the task scheduler; start it with Component::StartTask");
        return false;
    }
    Entry& e = s->_entries[s->_current];
    e.resume = h;
    e.wait = kind;
    e.until = until;
    e.condition = std::move(condition);
    e.operation = op;
    // The frame keeps most waits from ending in the frame they began in. The serial rises with
    // each wait, which lets a phase skip waits registered after it started.
    e.frame = Time::FrameCount();
    e.serial = ++s->_serial;
    return true;
}

bool TaskScheduler::IsReady(const Entry& e, std::uint64_t serialLimit) const {
    if (!e.alive || e.running || e.stopRequested || e.serial > serialLimit)
        return false;
    const std::uint64_t frame = Time::FrameCount();
    // Small tolerance: frame times summed in binary fractions land a hair early.
    constexpr double epsilon = 1e-6;
    // With the tolerance, a deadline of 0.5 is met at 0.4999999. The frame test makes even a wait
    // of 0 seconds last until a later frame.
    switch (e.wait) {
    case TaskWait::NextFrame:
        return e.frame < frame;
    case TaskWait::Seconds:
        return e.frame < frame && Time::TimeAsDouble() + epsilon >= e.until;
    case TaskWait::SecondsRealtime:
        return e.frame < frame && Time::UnscaledTimeAsDouble() + epsilon >= e.until;
    case TaskWait::Until:
        return e.frame < frame && e.condition && e.condition();
    case TaskWait::Operation:
        return e.frame < frame && (!e.operation || e.operation->IsDone());
    case TaskWait::EndOfFrame:
    case TaskWait::None:
        return false;
    }
    return false;
}

void TaskScheduler::RunFramePhase() {
    // Both limits are fixed up front. A task that starts or suspends again during the pass has a
    // higher serial or lies past `count`, so the pass cannot chase its own work.
    const std::uint64_t limit = _serial;
    const std::size_t count = _entries.size();
    for (std::uint32_t i = 1; i < count; ++i) {
        Entry& e = _entries[i];
        if (e.wait == TaskWait::EndOfFrame || !IsReady(e, limit))
            continue;
        // The owner may have been destroyed without stopping its tasks (immediate destruction).
        if (e.owner && !e.ownerRef) {
            Finish(i);
            continue;
        }
        Resume(i);
    }
}

void TaskScheduler::RunEndOfFramePhase() {
    const std::uint64_t limit = _serial;
    const std::size_t count = _entries.size();
    for (std::uint32_t i = 1; i < count; ++i) {
        Entry& e = _entries[i];
        // There is no frame test here: a task that begins this wait during a frame goes on at the
        // end of the same frame.
        if (!e.alive || e.running || e.wait != TaskWait::EndOfFrame || e.serial > limit || e.stopRequested)
            continue;
        if (e.owner && !e.ownerRef) {
            Finish(i);
            continue;
        }
        Resume(i);
    }
}

bool WaitForSeconds::await_suspend(co::coroutine_handle<> h) const {
    // Turns the duration into a fixed deadline on the clock that IsReady compares with.
    return TaskScheduler::Suspend(h, TaskWait::Seconds, Time::TimeAsDouble() + seconds);
}

bool WaitForSecondsRealtime::await_suspend(co::coroutine_handle<> h) const {
    return TaskScheduler::Suspend(h, TaskWait::SecondsRealtime, Time::UnscaledTimeAsDouble() + seconds);
}

} // namespace Engine
