#pragma once
// Loads a scene asynchronously, optionally behind the transition overlay, and
// announces start, progress (percent) and completion. Its load tasks run on the
// task host, so they outlive the scene that started them.

#include "flow/TransitionCanvas.h"
#include "flow/ZephScene.h"
#include "foundation/ZephEvent.h"

#include <Engine/Core/Task.h>
#include <functional>
#include <string>
#include <vector>

namespace SceneUtils {

// A step that must finish before a scene loaded with a loading view may activate.
struct SceneRequireMethod {
    std::int32_t PercentageValue = 0;       // share of the progress bar the step covers, percent
    std::function<Engine::Task()> Callback; // makes the step's task
    std::string Title;                      // label of the step
    bool IsDone = false;
};

class ZephSceneManager {
public:
    // The scene most recently asked for.
    static ZephScene ActiveScene;
    static Helpers::Utils::ZephEvents::ZephEvent<ZephScene>& OnSceneLoadStarted();
    static Helpers::Utils::ZephEvents::ZephEvent<ZephScene>& OnSceneLoadCompleted();
    // Load progress, percent (0 to 100).
    static Helpers::Utils::ZephEvents::ZephEvent<float>& OnProgressChangedCallback();

    // Loads `scene` in place of every loaded scene; with an overlay the load
    // starts only once the screen is covered, and the overlay fades out after.
    static void LoadScene(ZephScene scene, TransitionCanvas* transitionCanvas);
    // Loads the scene "Loading", then `scene`, running `requireMethods` (may be
    // null) before `scene` may activate.
    static void LoadSceneWithLoadingView(ZephScene scene,
                                         const std::vector<SceneRequireMethod>* requireMethods);

private:
    static bool BeginLoad(ZephScene scene);
    static void StartLoadTask(ZephScene scene, Engine::Ref<TransitionCanvas> transitionCanvas);
    static Engine::Task LoadTask(ZephScene scene, Engine::Ref<TransitionCanvas> transitionCanvas);
    static Engine::Task LoadingViewTask(ZephScene scene, std::vector<SceneRequireMethod> methods,
                                        bool hasMethods);
};

} // namespace SceneUtils
