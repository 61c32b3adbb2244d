#pragma once
// An engine loading operation (a scene load) polled once per frame. Tasks can
// await it: `co_await *operation;` resumes in the task phase of the first frame
// in which IsDone() is true.

#include <Engine/Core/Task.h>
#include <functional>

namespace Engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    // 0..1. A scene load reports 0.9 once its content is ready and waits there
    // while AllowSceneActivation is false.
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }

    struct Awaiter {
        const AsyncOperation* op;
        bool await_ready() const noexcept { return op->IsDone(); }
        bool await_suspend(co::coroutine_handle<> h) const {
            return TaskScheduler::Suspend(h, TaskWait::Operation, 0.0, {}, op);
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{this}; }

protected:
    float _progress = 0.f;
    bool _done = false;
    bool _allowActivation = true;
};

} // namespace Engine
