/*
 * Supplies one host component and starts tasks on it, creating the host on first need. The delayed
 * calls are coroutines that wait first and then run their callback if it is set. The free
 * functions at the end start the same coroutines on a caller's component instead, which ties the
 * call to that component rather than to the host.
 */
#include "foundation/ZephTaskHost.h"

#include <Engine/Core/World.h>
#include <stdexcept>

namespace Helpers::Utils {

std::mutex ZephTaskHost::_lockObj;
Engine::Ref<ZephTaskHost> ZephTaskHost::_instance;

ZephTaskHost& ZephTaskHost::Instance() {
    // Held through the search and the creation, so two threads cannot both create a host.
    // std::mutex is not recursive: code that runs inside this call must not call Instance() again.
    std::lock_guard<std::mutex> lock(_lockObj);
    // A cached host that is already queued for destruction is passed over, as tasks started on it
    // would be lost with it.
    if (ZephTaskHost* host = _instance.Get(); host && !host->GetGameObject().IsDestroyQueued())
        return *host;
    Engine::World* world = Engine::World::Current();
    if (!world)
        throw std::logic_error("ZephTaskHost needs a live World");
    ZephTaskHost* found = world->FindObjectOfType<ZephTaskHost>();
    if (!found)
        found = &Engine::GameObject::Create("ZephTaskHost").AddComponent<ZephTaskHost>();
    _instance = found;
    return *found;
}

void ZephTaskHost::Awake() {
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

Engine::Task ZephTaskHost::WaitForFrameTask(Engine::Action callback) {
    co_await Engine::EndOfFrame();
    if (callback)
        callback();
}

Engine::TaskHandle ZephTaskHost::WaitForFrame(Engine::Action callback) {
    return StartTask(WaitForFrameTask(std::move(callback)));
}

Engine::TaskHandle ZephTaskHost::Timer(std::chrono::duration<double> time, Engine::Action callback) {
    return StartTask(
        RoutineUtil::DelayedExecutionTask(static_cast<float>(time.count()), std::move(callback)));
}

void ZephTaskHost::StopTimer(Engine::TaskHandle handle) {
    if (handle)
        StopTask(handle);
}

bool ZephTaskHost::IsRunning(Engine::TaskHandle handle) {
    return handle && GetWorld().Tasks().IsRunning(handle);
}

Engine::TaskHandle ZephTaskHost::RunTask(Engine::Task task) {
    return StartTask(std::move(task));
}

// The callback is taken by value so that it lives in the coroutine's frame during the wait; a
// reference could dangle by then.
Engine::Task RoutineUtil::DelayedExecutionTask(float delay, Engine::Action target) {
    co_await Engine::WaitForSeconds(delay);
    if (target)
        target();
}

Engine::Task RoutineUtil::NextFrameTask(Engine::Action target) {
    co_await Engine::NextFrame();
    if (target)
        target();
}

Engine::TaskHandle InvokeWithDelay(Engine::Component& component, float delay, Engine::Action target) {
    return component.StartTask(RoutineUtil::DelayedExecutionTask(delay, std::move(target)));
}

Engine::TaskHandle InvokeNextFrame(Engine::Component& component, Engine::Action target) {
    return component.StartTask(RoutineUtil::NextFrameTask(std::move(target)));
}

void SafeStop(Engine::Component& component, Engine::TaskHandle handle) {
    if (handle)
        component.StopTask(handle);
}

} // namespace Helpers::Utils
