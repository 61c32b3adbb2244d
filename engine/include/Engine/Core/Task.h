#pragma once
// Resumable tasks: C++20 coroutines stepped by the world once per frame.
//
// A coroutine returning Engine::Task does nothing until it is started on a
// component (Component::StartTask) or awaited by another task. Starting runs it
// at once up to its first wait; the world then resumes it when the wait is
// over. A started task belongs to its component and is stopped (its frame
// destroyed, so its locals are destroyed too) when that component's object is
// deactivated or destroyed, or when StopTask is called with its handle.
//
// When waits end, within one frame (see World::Step):
//   NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil, an AsyncOperation
//       — in the task phase, after Update and before the tweens;
//   EndOfFrame — after drawing, before deferred destroys.
// A wait never ends in the same phase in which it began: NextFrame awaited in
// frame N resumes in frame N + 1, and so does WaitForSeconds(0).
//
// Write task bodies as member functions or free functions that take their
// inputs by value: a lambda's captures do not live in the coroutine frame.

#include <Engine/Core/Coroutine.h>
#include <Engine/Core/InplaceFunction.h>
#include <Engine/Core/Object.h>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class AsyncOperation;

class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        co::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto next = h.promise().continuation;
            if (next)
                return next;
            return co::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        co::coroutine_handle<> continuation;
        std::exception_ptr exception;
    };

    Task() = default;
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(_h); }
    bool IsDone() const { return !_h || _h.done(); }

    // Awaiting a task runs it inside the awaiting one, up to its end.
    bool await_ready() const noexcept { return IsDone(); }
    co::coroutine_handle<> await_suspend(co::coroutine_handle<> parent) noexcept {
        _h.promise().continuation = parent;
        return _h;
    }
    void await_resume() {
        if (_h && _h.promise().exception)
            std::rethrow_exception(_h.promise().exception);
    }

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(_h, {}); }

private:
    explicit Task(Handle h) : _h(h) {}
    void Destroy() {
        if (_h) {
            _h.destroy();
            _h = {};
        }
    }
    Handle _h{};
};

// Handle of a started task, only needed to stop it early. An empty handle is valid to pass to StopTask.
struct TaskHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    constexpr bool operator==(const TaskHandle&) const = default;
};

enum class TaskWait : std::uint8_t {
    None,
    NextFrame,
    EndOfFrame,
    Seconds,
    SecondsRealtime,
    Until,
    Operation
};

// Steps the started tasks of one world. Owned by the world.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Starts `task` owned by `owner` (may be null for a world-owned task) and
    // runs it up to its first wait. Returns an empty handle when the task ended there.
    TaskHandle Start(Component* owner, Task task);
    // Stops the task; an empty or stale handle is ignored. Safe from inside the task itself.
    void Stop(TaskHandle handle);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();
    bool IsRunning(TaskHandle handle) const;
    std::size_t RunningCount() const { return _live; }

    // Frame phases, called by the world.
    void RunFramePhase();      // next-frame, seconds, condition and operation waits
    void RunEndOfFramePhase(); // end-of-frame waits

    // Used by the awaitables: parks the running coroutine until the wait is over.
    // Returns false (do not suspend) when no task of this scheduler is running.
    static bool Suspend(co::coroutine_handle<> h, TaskWait kind, double until = 0.0,
                        InplaceFunction<bool()> condition = {}, const AsyncOperation* op = nullptr);

private:
    struct Entry {
        co::coroutine_handle<> root{};
        co::coroutine_handle<> resume{};
        const Component* owner = nullptr;
        Ref<Component> ownerRef;
        InplaceFunction<bool()> condition;
        const AsyncOperation* operation = nullptr;
        double until = 0.0;
        std::uint64_t frame = 0;  // frame in which the current wait began
        std::uint64_t serial = 0; // order in which waits began
        std::uint32_t generation = 1;
        TaskWait wait = TaskWait::None;
        bool alive = false;
        bool running = false;
        bool stopRequested = false;
    };

    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index);
    bool IsReady(const Entry& e, std::uint64_t serialLimit) const;

    std::vector<Entry> _entries; // index 0 unused
    std::vector<std::uint32_t> _free;
    std::size_t _live = 0;
    std::uint64_t _serial = 0;
    std::uint32_t _current = 0; // entry being resumed, 0 when none

    static TaskScheduler* s_running;
};

// Awaitables --------------------------------------------------------------

// Resumes in the next frame's task phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(co::coroutine_handle<> h) const {
        return TaskScheduler::Suspend(h, TaskWait::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes after drawing, at the end of the current frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(co::coroutine_handle<> h) const {
        return TaskScheduler::Suspend(h, TaskWait::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first frame whose game time is at least `seconds` after the frame in which the wait began.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(co::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
    double seconds;
};

// As WaitForSeconds, in unscaled time.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(co::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
    double seconds;
};

// Tests the condition at once; while false, tests it again in every later frame's task phase.
struct WaitUntil {
    explicit WaitUntil(InplaceFunction<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    bool await_suspend(co::coroutine_handle<> h) {
        return TaskScheduler::Suspend(h, TaskWait::Until, 0.0, std::move(condition));
    }
    void await_resume() const noexcept {}
    InplaceFunction<bool()> condition;
};

} // namespace Engine
