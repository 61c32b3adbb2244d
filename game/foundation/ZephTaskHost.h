#pragma once
// The application's task host: one component that survives scene loads, on
// which plain services (player data, connectivity, haptics, the scene loader)
// start their tasks, and on which work that must outlive a scene runs.

#include <Engine/Core/Component.h>
#include <Engine/Core/InplaceFunction.h>
#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>
#include <chrono>
#include <mutex>

namespace Helpers::Utils {

class ZephTaskHost : public Engine::Component {
public:
    // The host: the existing one, one found among the loaded objects, or a new
    // object named "ZephTaskHost".
    static ZephTaskHost& Instance();

    // At the end of the current frame (after drawing), calls `callback` if set.
    Engine::TaskHandle WaitForFrame(Engine::Action callback);
    // After `time` of game time, calls `callback` if set. A zero span calls back
    // on the next frame, never at once.
    Engine::TaskHandle Timer(std::chrono::duration<double> time, Engine::Action callback);
    // Stops a task of the host; an empty handle is ignored.
    void StopTimer(Engine::TaskHandle handle);
    // Whether a task started on the host has neither ended nor been stopped.
    bool IsRunning(Engine::TaskHandle handle);
    Engine::TaskHandle RunTask(Engine::Task task);

protected:
    void Awake() override;

private:
    static Engine::Task WaitForFrameTask(Engine::Action callback);

    static std::mutex _lockObj;
    static Engine::Ref<ZephTaskHost> _instance;
};

// Factories of the two delayed-call tasks; they start nothing by themselves.
class RoutineUtil {
public:
    // Waits `delay` seconds of game time, then calls `target` if set.
    static Engine::Task DelayedExecutionTask(float delay, Engine::Action target);
    // Waits one frame, then calls `target` if set.
    static Engine::Task NextFrameTask(Engine::Action target);
};

// Delayed calls that belong to a component: they never arrive once the
// component's object was deactivated or destroyed.
Engine::TaskHandle InvokeWithDelay(Engine::Component& component, float delay, Engine::Action target);
Engine::TaskHandle InvokeNextFrame(Engine::Component& component, Engine::Action target);
// Stops a task started on `component`; an empty handle is ignored.
void SafeStop(Engine::Component& component, Engine::TaskHandle handle);

} // namespace Helpers::Utils
