#pragma once
// The world: every scene object, the scenes they belong to, and the frame loop.
//
// One frame (Step), in this order:
//   1. clock advance (Time), pending scene loads
//   2. input systems
//   3. Start of components enabled since the last frame
//   4. physics steps, as many fixed steps as the clock owes (usually one):
//        physics systems (simulation, then buffered trigger callbacks), then FixedUpdate
//   5. Update
//   6. tasks waiting for a frame, seconds, a condition or an operation
//   7. tweens (normal update)
//   8. animation systems
//   9. LateUpdate
//  10. tweens (late update)
//  11. camera systems (virtual-camera brain)
//  12. draw systems
//  13. tasks waiting for the end of the frame
//  14. deferred destroys
// Components run in the order they were added within each phase.

#include <Engine/Composition/Container.h>
#include <Engine/Core/AsyncOperation.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Task.h>
#include <Engine/Core/Time.h>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TweenManager;
class World;
class Scene;

enum class FramePhase : std::uint8_t { Input, Physics, Animation, Camera, Draw };

// Seconds of real time the parts of the last frame took (the debug console's frame panel).
struct FramePartTimes {
    float input = 0.f;   // scene loads, input systems, starts
    float physics = 0.f; // fixed steps with their callbacks
    float logic = 0.f;   // update, tasks, tweens, animation, late update, cameras
    float draw = 0.f;    // draw systems
    float end = 0.f;     // end-of-frame tasks, destroys
    float Total() const { return input + physics + logic + draw + end; }
};

// A module's per-frame work (physics, animation, cameras, drawing, input).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // `deltaTime`: the fixed step for Physics, the frame's scaled delta otherwise.
    virtual void Run(World& world, FramePhase phase, float deltaTime) = 0;
};

// State a module keeps per world (the physics world, the animation system, the
// renderer). Made on first use by World::Extension<T>() with T(World&), and
// destroyed after every object of the world, in reverse order of creation.
class WorldExtension {
public:
    virtual ~WorldExtension() = default;
};

// What a scene's builder receives: the scene, its container and the application-wide one.
struct SceneContext {
    World& world;
    Scene& scene;
    Container& container;        // the scene's own
    Container& projectContainer; // application-wide, parent of every scene's
};

using SceneBuilder = std::function<void(SceneContext&)>;

class Scene {
public:
    const std::string& Name() const { return _name; }
    Container& GetContainer() { return *_container; }
    // Root objects of the scene, in creation order.
    std::vector<GameObject*> RootObjects() const;
    bool IsPersistent() const { return _persistent; }

private:
    friend class World;
    Scene(World& world, std::string name, Container* parent, bool persistent);
    World* _world;
    std::string _name;
    std::unique_ptr<Container> _container;
    bool _persistent;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The live world (the last one created). Null when there is none.
    static World* Current() { return s_current; }

    // Runs one frame, `unscaledDeltaSeconds` of real time after the previous one.
    void Step(float unscaledDeltaSeconds);
    bool InFrame() const { return _inFrame; }
    // Longest frame step the clock accepts, seconds; longer gaps are cut to it.
    void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }
    // Headless runs: Time::RealtimeSinceStartup follows the game clock.
    void SetDeterministicClock(bool deterministic) { Time::s.deterministicRealtime = deterministic; }
    // Measures each frame's parts from the next frame on (off by default: a frame
    // then reads no clock). Measured times never feed the game, only a display.
    void SetFramePartTiming(bool on) { _framePartTiming = on; }
    bool FramePartTiming() const { return _framePartTiming; }
    const FramePartTimes& LastFramePartTimes() const { return _framePartTimes; }

    // Objects -----------------------------------------------------------
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys at once, with OnDisable/OnDestroy. Not for use inside the object's own callbacks.
    void DestroyImmediate(GameObject& object);
    // Moves a root object (and its children) to the persistent scene.
    void DontDestroyOnLoad(GameObject& object);
    std::size_t ObjectCount() const { return _objectCount; }

    // First component of kind T among the loaded objects, in creation order.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : _objects) {
            if (!go || go->_destroyQueued || (!includeInactive && !go->ActiveInHierarchy()))
                continue;
            if (T* t = go->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : _objects) {
            if (!go || go->_destroyQueued || (!includeInactive && !go->ActiveInHierarchy()))
                continue;
            go->GetComponents(out);
        }
        return out;
    }
    // Objects of one scene in creation order, roots and children alike.
    std::vector<GameObject*> ObjectsOfScene(const Scene& scene) const;

    // Scenes --------------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Replaces every loaded scene (persistent objects stay) with `name`, now.
    // Not allowed while a frame runs: use LoadSceneAsync or LoadScene then.
    Scene& LoadSceneImmediate(std::string_view name);
    // Replaces the loaded scenes at the start of the next frame.
    void LoadScene(std::string_view name);
    // Loads over the following frames: progress 0.9 once the scene can be built,
    // then built at the start of the first frame with activation allowed.
    AsyncOperation& LoadSceneAsync(std::string_view name);
    Scene& ActiveScene() { return *_activeScene; }
    Scene& PersistentScene() { return *_persistentScene; }
    // Called after a scene has been built and injected.
    std::vector<std::function<void(Scene&)>> sceneLoaded;
    // Called when resources nothing uses may be released (the scene loader asks before a load).
    std::vector<std::function<void()>> unloadUnusedAssets;
    void UnloadUnusedAssets();

    // Systems -------------------------------------------------------------
    // Systems of one phase run by ascending order. One added while a phase runs
    // first runs at the next phase call; one removed then is not called again.
    void AddSystem(FramePhase phase, WorldSystem& system, int order = 0);
    void RemoveSystem(WorldSystem& system);

    // The module state of type T for this world, made on first use.
    template <class T> T& Extension() {
        static_assert(std::is_base_of_v<WorldExtension, T>, "extensions derive from WorldExtension");
        if (T* found = FindExtension<T>())
            return *found;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        _extensions.push_back({Detail::TypeKey<T>(), std::move(made)});
        return ref;
    }
    template <class T> T* FindExtension() const {
        for (auto& e : _extensions)
            if (e.key == Detail::TypeKey<T>())
                return static_cast<T*>(e.extension.get());
        return nullptr;
    }

    TaskScheduler& Tasks() { return _tasks; }
    TweenManager& Tweens() { return *_tweens; }
    Container& ProjectContainer() { return *_projectContainer; }

    // Holds Awake/OnEnable of objects made while it lives until it ends (nested
    // batches end together), so that a scene or a template can be injected first.
    class LifecycleBatch {
    public:
        explicit LifecycleBatch(World& world);
        ~LifecycleBatch();
        LifecycleBatch(const LifecycleBatch&) = delete;
        LifecycleBatch& operator=(const LifecycleBatch&) = delete;

    private:
        World& _world;
    };
    bool LifecycleDeferred() const { return _deferDepth > 0; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    class SceneLoadOperation;

    void AttachComponent(GameObject& go, Component& c);
    void ActivateComponent(Component& c);   // Awake if needed, then OnEnable if enabled
    void DeactivateComponent(Component& c); // OnDisable if it was enabled, stop its tasks
    void OnObjectBecameActive(GameObject& go);
    void OnObjectBecameInactive(GameObject& go);
    void QueueStart(Component& c);
    void RunPendingStarts();
    void RunFixedSteps();
    // The started components that may have an Update, a LateUpdate or a FixedUpdate, one list
    // each, in creation order (by their place in _components), so that a frame visits those
    // and not every component of the world. A component joins all three when it starts and
    // drops out of one once its class shows it has no such method; a destroyed one leaves a
    // null entry, pruned before the next pass.
    enum TickPhase : int { TickUpdate, TickLateUpdate, TickFixedUpdate, TickPhases };
    void JoinTicking(Component& c);
    void LeaveTicking(Component& c);
    void PruneTicking(int phase);
    static std::uint8_t TickSkip(int phase); // the flag a default (not overridden) method sets
    template <class Call> void RunTicking(int phase, const char* callback, Call&& call);
    void RunSystems(FramePhase phase, float dt);
    void ProcessDestroyQueue();
    void DestroyTreeNow(GameObject& root);
    void DestroyComponentNow(Component& c);
    void Compact();
    void FlushDeferredLifecycle();
    void ProcessSceneLoads();
    Scene& BuildScene(std::string_view name);
    void UnloadNonPersistentScenes();
    void SetSceneRecursive(GameObject& go, Scene* scene);

    struct SystemEntry {
        FramePhase phase;
        int order;
        WorldSystem* system;
    };

    std::vector<std::unique_ptr<GameObject>> _objects; // creation order; null where freed
    std::vector<Component*> _components;               // creation order; null where freed
    struct Ticking {
        std::uint32_t index;  // the component's place in _components (kept through compaction)
        Component* component; // null once destroyed
    };
    // The first entry at or after a place in _components (the lists are sorted by it).
    static std::vector<Ticking>::iterator TickingAt(std::vector<Ticking>& list, std::uint32_t index);
    std::array<std::vector<Ticking>, TickPhases> _ticking;
    std::array<bool, TickPhases> _tickingStale{};
    std::size_t _objectCount = 0;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::vector<Ref<GameObject>> _deferred; // objects made while lifecycle was deferred
    std::vector<SystemEntry> _systems;
    std::vector<SystemEntry> _pendingSystems; // added while a phase ran; joins after it
    int _runningSystems = 0;
    struct ExtensionEntry {
        const void* key;
        std::unique_ptr<WorldExtension> extension;
    };
    std::vector<ExtensionEntry> _extensions;
    std::vector<std::pair<std::string, SceneBuilder>> _sceneBuilders;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<std::unique_ptr<SceneLoadOperation>> _sceneLoads;
    std::unique_ptr<Container> _projectContainer;
    Scene* _activeScene = nullptr;
    Scene* _persistentScene = nullptr;
    TaskScheduler _tasks;
    std::unique_ptr<TweenManager> _tweens;
    float _maximumDeltaTime = 1.f / 3.f;
    int _deferDepth = 0;
    bool _inFrame = false;
    bool _needsCompaction = false;
    bool _framePartTiming = false;
    FramePartTimes _framePartTimes;

    static World* s_current;
};

// Container templates that need the world --------------------------------------

template <class T> T& Container::BindFromScene(Scene& scene) {
    World* world = World::Current();
    if (world) {
        for (GameObject* go : world->ObjectsOfScene(scene)) {
            if (T* t = go->GetComponent<T>()) {
                BindInstance<T>(*t);
                return *t;
            }
        }
    }
    throw InjectionError("The scene \"" + scene.Name() + "\" has no " + TypeName<T>() +
                         " component; add one to the scene before binding it.");
}

template <class Build> decltype(auto) Container::Instantiate(Build&& build, Transform* parent) {
    World::LifecycleBatch batch(*World::Current());
    decltype(auto) made = build(parent);
    if constexpr (std::is_base_of_v<GameObject, std::remove_cvref_t<decltype(made)>>)
        InjectTree(made);
    else
        InjectTree(made.GetGameObject());
    return made; // Awake and OnEnable run when `batch` ends, after the injection
}

} // namespace Engine
