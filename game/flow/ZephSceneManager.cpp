/*
 * Loads scenes through coroutines on the task host and reports their course through static events.
 * Both public entries pass through BeginLoad, which records the request and announces the start,
 * then hand over to a task. LoadTask serves the direct load and fades out the overlay at the end;
 * LoadingViewTask first shows an intermediate scene and holds back activation until the required
 * steps are done.
 */
#include "flow/ZephSceneManager.h"

#include "foundation/ZephTaskHost.h"

#include <Engine/Core/Log.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/World.h>
#include <memory>

namespace SceneUtils {

using Helpers::Utils::EnumToString;
using Helpers::Utils::ZephTaskHost;
using Helpers::Utils::ZephEvents::ZephEvent;

ZephScene ZephSceneManager::ActiveScene = ZephScene::None;

// The event is created on the first call, so subscribing during static initialisation does not
// depend on the order of source files.
ZephEvent<ZephScene>& ZephSceneManager::OnSceneLoadStarted() {
    static ZephEvent<ZephScene> e;
    return e;
}
ZephEvent<ZephScene>& ZephSceneManager::OnSceneLoadCompleted() {
    static ZephEvent<ZephScene> e;
    return e;
}
ZephEvent<float>& ZephSceneManager::OnProgressChangedCallback() {
    static ZephEvent<float> e;
    return e;
}

bool ZephSceneManager::BeginLoad(ZephScene scene) {
    Engine::Log::Info("Loading Scene => " + EnumToString(scene));
    Engine::World::Current()->UnloadUnusedAssets();
    // Set at the request, before anything is loaded. None is recorded too, but ends the request
    // without a start event.
    ActiveScene = scene;
    if (scene == ZephScene::None)
        return false;
    OnSceneLoadStarted().SafeInvoke(scene);
    return true;
}

void ZephSceneManager::LoadScene(ZephScene scene, TransitionCanvas* transitionCanvas) {
    if (!BeginLoad(scene))
        return;
    // A Ref instead of the raw pointer, because the overlay is used again after a load that spans
    // frames and may be gone by then.
    Engine::Ref<TransitionCanvas> canvas(transitionCanvas);
    if (!transitionCanvas) {
        StartLoadTask(scene, canvas);
        return;
    }
    transitionCanvas->Show([scene, canvas] { StartLoadTask(scene, canvas); });
}

void ZephSceneManager::StartLoadTask(ZephScene scene, Engine::Ref<TransitionCanvas> transitionCanvas) {
    ZephTaskHost::Instance().RunTask(LoadTask(scene, transitionCanvas));
}

Engine::Task ZephSceneManager::LoadTask(ZephScene scene, Engine::Ref<TransitionCanvas> transitionCanvas) {
    const bool covered = static_cast<bool>(transitionCanvas);
    Engine::AsyncOperation& op = Engine::World::Current()->LoadSceneAsync(EnumToString(scene));
    while (op.Progress() < 0.9f) {
        // Loading fills the lower half of the scale: 0.5 is reported as 25. Once 0.9 is reached,
        // the report jumps to a random value from 90 up.
        OnProgressChangedCallback().SafeInvoke(op.Progress() * 50.f);
        co_await Engine::NextFrame();
    }
    OnProgressChangedCallback().SafeInvoke(static_cast<float>(Engine::Random::Range(90, 100)));
    op.SetAllowSceneActivation(true);
    co_await op;
    OnSceneLoadCompleted().SafeInvoke(scene);
    if (covered) {
        // Looked up again after the load; an overlay destroyed meanwhile is skipped.
        if (TransitionCanvas* canvas = transitionCanvas.Get())
            canvas->Hide();
    }
}

void ZephSceneManager::LoadSceneWithLoadingView(ZephScene scene,
                                                const std::vector<SceneRequireMethod>* requireMethods) {
    if (!BeginLoad(scene))
        return;
    // The steps are copied because the task runs on after this call returns. The pointer itself
    // becomes the flag, so an empty list still counts as having steps.
    ZephTaskHost::Instance().RunTask(LoadingViewTask(
        scene, requireMethods ? *requireMethods : std::vector<SceneRequireMethod>{}, requireMethods));
}

Engine::Task ZephSceneManager::LoadingViewTask(ZephScene scene, std::vector<SceneRequireMethod> methods,
                                               bool hasMethods) {
    Engine::World& world = *Engine::World::Current();
    Engine::AsyncOperation& loading = world.LoadSceneAsync("Loading");
    while (!loading.IsDone())
        co_await Engine::NextFrame();

    Engine::AsyncOperation& op = world.LoadSceneAsync(EnumToString(scene));
    // Keeps the loaded scene from replacing the loading view while steps are still running. The
    // loop below therefore waits for 0.9, not for completion.
    op.SetAllowSceneActivation(false);
    Engine::Log::Info("Loading Scene Loaded");
    while (op.Progress() < 0.9f) {
        // With steps, loading takes up half of the bar: 0.6 is reported as 30, otherwise as 60.
        OnProgressChangedCallback().SafeInvoke(op.Progress() * (hasMethods ? 50.f : 100.f));
        co_await Engine::NextFrame();
    }
    if (hasMethods) {
        float progress = 50.f;
        // Steps run strictly one after another. Shares of 20 and 30 report 50, 70, 70 and 100, so
        // the shares must add up to 50 for the bar to end at 100. A step without a callback counts
        // as done at once.
        for (SceneRequireMethod& method : methods) {
            OnProgressChangedCallback().SafeInvoke(progress);
            if (method.Callback) {
                // The step runs on the task host, and this task waits for it to end.
                auto finished = std::make_shared<bool>(false);
                // The callback and flag are passed as parameters, not captured: the coroutine
                // keeps its own copies of parameters, whereas the lambda object is gone after this
                // statement.
                ZephTaskHost::Instance().RunTask(
                    [](std::function<Engine::Task()> make, std::shared_ptr<bool> done) -> Engine::Task {
                        co_await make();
                        *done = true;
                    }(method.Callback, finished));
                while (!*finished)
                    co_await Engine::NextFrame();
            }
            method.IsDone = true;
            progress += static_cast<float>(method.PercentageValue);
            OnProgressChangedCallback().SafeInvoke(progress);
        }
    }
    op.SetAllowSceneActivation(true);
    co_await op;
    OnSceneLoadCompleted().SafeInvoke(scene);
}

} // namespace SceneUtils
