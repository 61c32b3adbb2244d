/*
 * Owns objects, scenes, tasks and systems and drives them through one frame per Step. Objects and
 * components sit in flat lists and remember their index; destruction leaves null holes that
 * Compact closes later, so loops by index survive callbacks that destroy things. Components pass
 * through Awake, OnEnable and Start, and only started ones join the ticking lists. Destroy marks
 * and queues, and the end of Step carries it out, while DestroyImmediate and scene unloading act
 * at once. A LifecycleBatch holds activation back until the outermost batch closes.
 */
#include <Engine/Core/Log.h>
#include <Engine/Core/TypeName.h>
#include <Engine/Core/World.h>
#include <Engine/Tween/TweenManager.h>
#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace Engine {

World* World::s_current = nullptr;

namespace {

// A callback that throws is logged and the frame goes on with the next one.
template <class F> void Guarded(Component& c, const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Exception in " + TypeNameOf(c) + "." + callback + ": " + e.what(), &c.GetGameObject());
    } catch (...) {
        Log::Error("Unknown exception in " + TypeNameOf(c) + "." + callback, &c.GetGameObject());
    }
}

} // namespace

class World::SceneLoadOperation final : public AsyncOperation {
public:
    SceneLoadOperation(std::string name, std::uint64_t frame)
        : sceneName(std::move(name)), requestFrame(frame) {}
    void SetProgress(float p) { _progress = p; }
    void MarkDone() {
        _progress = 1.f;
        _done = true;
    }
    std::string sceneName;
    std::uint64_t requestFrame;
};

// Scene -----------------------------------------------------------------------

Scene::Scene(World& world, std::string name, Container* parent, bool persistent)
    : _world(&world), _name(std::move(name)),
      _container(std::make_unique<Container>(parent, "scene " + _name)), _persistent(persistent) {}

// Builds on ObjectsOfScene, so roots already queued for destruction are left out.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* go : _world->ObjectsOfScene(*this))
        if (!go->GetTransform().Parent())
            roots.push_back(go);
    return roots;
}

// World -----------------------------------------------------------------------

World::World() {
    // The clock is global, so creating a World resets it for the whole process.
    Time::s = Time::State{};
    _tweens = std::make_unique<TweenManager>();
    _projectContainer = std::make_unique<Container>(nullptr, "application container");
    _scenes.push_back(
        std::unique_ptr<Scene>(new Scene(*this, "DontDestroyOnLoad", _projectContainer.get(), true)));
    _persistentScene = _scenes.back().get();
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, "Untitled", _projectContainer.get(), false)));
    // New root objects go to this scene until a load replaces it.
    _activeScene = _scenes.back().get();
    s_current = this;
}

World::~World() {
    s_current = this; // callbacks during teardown may look the world up
    _tweens->KillAll(false);
    // Non-persistent scenes first, then the persistent one, like quitting.
    UnloadNonPersistentScenes();
    // What remains belongs to the persistent scene. Only roots are destroyed here, as children go
    // with their root.
    for (auto& go : _objects)
        if (go && !go->GetTransform().Parent())
            DestroyTreeNow(*go);
    // Callbacks during teardown can start new tasks and tweens, so both are cleared again before
    // the extensions and systems go.
    _tasks.StopAll();
    _tweens->KillAll(false);
    // Popped from the back, so that later extensions are destroyed before earlier ones.
    while (!_extensions.empty())
        _extensions.pop_back();
    _systems.clear();
    // Scene containers have the project container as their parent, so they must go before it.
    _scenes.clear();
    _projectContainer.reset();
    if (s_current == this)
        s_current = nullptr;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& go = *owned;
    // A child begins in its parent's scene, a root in the active one.
    go._scene = parent ? parent->GetGameObject().GetScene() : _activeScene;
    go._listIndex = static_cast<std::uint32_t>(_objects.size());
    _objects.push_back(std::move(owned));
    ++_objectCount;
    if (_deferDepth > 0)
        _deferred.emplace_back(&go);
    // False keeps the local pose, so the new object is placed relative to its parent.
    if (parent)
        go.GetTransform().SetParent(parent, false);
    return go;
}

// Lists the component and activates it at once if its object is active. Within a batch the object
// is noted for the flush instead, and on an inactive object the component waits for
// OnObjectBecameActive.
void World::AttachComponent(GameObject& go, Component& c) {
    c._listIndex = static_cast<std::uint32_t>(_components.size());
    _components.push_back(&c);
    if (_deferDepth > 0) {
        _deferred.emplace_back(&go);
        return;
    }
    if (go.ActiveInHierarchy())
        ActivateComponent(c);
}

// Takes a component as far as its state allows. Awake runs once in its life, OnEnable each time it
// becomes enabled on an active object. The flags make repeated calls do nothing, which the flush
// relies on.
void World::ActivateComponent(Component& c) {
    if (c._destroyQueued)
        return;
    if (!c._awoken) {
        // Set before the callback, so a path that leads back here does not run Awake twice.
        c._awoken = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    // Tested after Awake, which may have disabled the component, switched its object off or queued
    // it for destruction.
    if (c._enabled && !c._enabledCalled && c._gameObject->ActiveInHierarchy() && !c._destroyQueued) {
        c._enabledCalled = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        // Start waits for RunPendingStarts. If the component is disabled before then, it is
        // skipped there and queued again when it is next enabled.
        if (!c._started)
            QueueStart(c);
    }
}

void World::DeactivateComponent(Component& c) {
    if (c._enabledCalled) {
        c._enabledCalled = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    // Comes after OnDisable, so tasks started in that callback are stopped too. It also runs for
    // components that were not enabled.
    _tasks.StopAllOwnedBy(&c);
}

void World::OnObjectBecameActive(GameObject& go) {
    if (_deferDepth > 0) {
        _deferred.emplace_back(&go);
        return;
    }
    // Begins at 1 because slot 0 holds the Transform, which has no part in this lifecycle. Size
    // and active flag are read on each pass, since a callback may add components or switch the
    // object off.
    for (std::size_t i = 1; i < go._components.size(); ++i) {
        if (!go._activeInHierarchy)
            break;
        ActivateComponent(*go._components[i]);
    }
}

void World::OnObjectBecameInactive(GameObject& go) {
    for (std::size_t i = 1; i < go._components.size(); ++i)
        DeactivateComponent(*go._components[i]);
}

void World::QueueStart(Component& c) {
    _pendingStart.emplace_back(&c);
}

void World::RunPendingStarts() {
    // Walked by index because a Start may activate components that append to this queue; they are
    // started in the same pass. A component queued twice is caught by its `_started` flag.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i].Get();
        if (!c || c->_started || c->_destroyQueued || !c->IsActiveAndEnabled())
            continue;
        // Set together with joining the lists: LeaveTicking uses this flag to tell whether there
        // are entries to remove. Both come before Start, so a component whose Start throws still
        // ticks.
        c->_started = true;
        JoinTicking(*c);
        Guarded(*c, "Start", [&] { c->Start(); });
    }
    _pendingStart.clear();
}

World::LifecycleBatch::LifecycleBatch(World& world) : _world(world) {
    ++_world._deferDepth;
}

World::LifecycleBatch::~LifecycleBatch() {
    // Batches nest, and only the end of the outermost one flushes. Objects made inside it
    // therefore all exist before the first Awake among them runs.
    if (--_world._deferDepth == 0)
        _world.FlushDeferredLifecycle();
}

void World::FlushDeferredLifecycle() {
    // Taken out first, since a callback may open and close a batch of its own, which fills and
    // flushes `_deferred` again.
    std::vector<Ref<GameObject>> pending = std::move(_deferred);
    _deferred.clear();
    // An object can be listed several times, once when created and once for each component added;
    // ActivateComponent ignores what is already done.
    for (auto& ref : pending) {
        GameObject* go = ref.Get();
        if (!go || !go->ActiveInHierarchy() || go->_destroyQueued)
            continue;
        for (std::size_t i = 1; i < go->_components.size() && go->ActiveInHierarchy(); ++i)
            ActivateComponent(*go->_components[i]);
    }
}

// Marks the whole subtree at once, so it gets no further Start or tick callbacks, but queues just
// the root. The memory stays valid until ProcessDestroyQueue runs at the end of Step.
void World::Destroy(GameObject& object) {
    if (object._destroyQueued)
        return;
    struct Mark {
        static void Run(GameObject& g) {
            g._destroyQueued = true;
            for (auto& c : g._components)
                c->_destroyQueued = true;
            for (Transform* child : g.GetTransform().Children())
                Run(child->GetGameObject());
        }
    };
    Mark::Run(object);
    _destroyQueue.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (&component == &component.GetGameObject().GetTransform()) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject");
        return;
    }
    if (component._destroyQueued)
        return;
    // The component stops ticking now, but its OnDisable and OnDestroy come when the queue is
    // processed.
    component._destroyQueued = true;
    _componentDestroyQueue.emplace_back(&component);
}

void World::DestroyImmediate(GameObject& object) {
    DestroyTreeNow(object);
    // Within a frame the holes stay until Step compacts, because moving entries would shift lists
    // that a running loop walks by index.
    if (!_inFrame)
        Compact();
}

void World::ProcessDestroyQueue() {
    // Repeats because OnDisable and OnDestroy may queue more. Each round moves the queues out
    // before walking them, so new requests do not disturb the loops.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get())
                DestroyComponentNow(*c);
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        // An object that already went with its parent gives null here and is skipped.
        for (auto& ref : objects)
            if (GameObject* go = ref.Get())
                DestroyTreeNow(*go);
    }
}

// Takes a subtree down in passes: collect it, disable it, send OnDestroy, unlink the root, then
// free the objects. Callbacks thus run before this call frees any part of the tree, and can still
// reach parents and siblings.
void World::DestroyTreeNow(GameObject& root) {
    std::vector<GameObject*> tree;
    tree.push_back(&root);
    // The vector grows while it is walked. Children land behind their parents, an order the later
    // passes depend on.
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->GetTransform().Children())
            tree.push_back(&child->GetGameObject());
    for (GameObject* go : tree)
        go->_destroyQueued = true;
    // OnDisable for what was live, then OnDestroy, parents before children.
    for (GameObject* go : tree) {
        for (std::size_t i = 1; i < go->_components.size(); ++i) {
            Component& c = *go->_components[i];
            c._destroyQueued = true;
            DeactivateComponent(c);
        }
        // With the flag off, a late ActivateComponent cannot enable anything on this object again.
        go->_activeInHierarchy = false;
    }
    for (GameObject* go : tree) {
        for (std::size_t i = 1; i < go->_components.size(); ++i) {
            Component& c = *go->_components[i];
            if (c._awoken)
                Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
            // OnDestroy may have started tasks after the first stop.
            _tasks.StopAllOwnedBy(&c);
        }
    }
    // Only the root has a link to something that survives; the links inside the tree go with it.
    if (Transform* parent = root.GetTransform().Parent()) {
        auto& siblings = parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.GetTransform()), siblings.end());
        root.GetTransform()._parent = nullptr;
        parent->Notify(TransformListener::Change::Children);
    }
    // Backwards through the list, so children are freed before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        for (auto& c : go->_components)
            if (c.get() != go->_transform && c->_listIndex < _components.size() &&
                _components[c->_listIndex] == c.get()) {
                // Done while `_listIndex` still matches the ticking entries, which are looked up
                // by that index.
                LeaveTicking(*c);
                _components[c->_listIndex] = nullptr;
            }
        // The children are freed by now, so these pointers must be gone before the object's own
        // destructor runs.
        go->_transform->_children.clear();
        const std::uint32_t index = go->_listIndex;
        --_objectCount;
        // Leaves a null hole, so the indices of other objects stay right until Compact.
        _objects[index].reset();
    }
    _needsCompaction = true;
}

// Follows the same order as for a whole object: OnDisable, OnDestroy, tasks, lists, memory. The
// erase at the end frees the component, so `c` must not be used after it.
void World::DestroyComponentNow(Component& c) {
    GameObject& go = c.GetGameObject();
    DeactivateComponent(c);
    if (c._awoken)
        Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    _tasks.StopAllOwnedBy(&c);
    // Clears the slot only if it still refers to this very component.
    if (c._listIndex < _components.size() && _components[c._listIndex] == &c) {
        LeaveTicking(c);
        _components[c._listIndex] = nullptr;
    }
    auto& list = go._components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            list.erase(it);
            break;
        }
    }
    _needsCompaction = true;
}

// Closes the holes in both lists with a read and a write index, keeping the order. From [A, null,
// B], B moves to index 1 and its `_listIndex` follows. It must not run while a loop holds an index
// into these lists.
void World::Compact() {
    if (!_needsCompaction)
        return;
    _needsCompaction = false;
    std::size_t w = 0;
    for (std::size_t r = 0; r < _objects.size(); ++r) {
        if (!_objects[r])
            continue;
        if (w != r)
            _objects[w] = std::move(_objects[r]);
        _objects[w]->_listIndex = static_cast<std::uint32_t>(w);
        ++w;
    }
    _objects.resize(w);
    w = 0;
    for (std::size_t r = 0; r < _components.size(); ++r) {
        Component* c = _components[r];
        if (!c)
            continue;
        c->_listIndex = static_cast<std::uint32_t>(w);
        _components[w++] = c;
    }
    _components.resize(w);
    for (int phase = 0; phase < TickPhases; ++phase) {
        // Null entries have to go first, as the loop below reads through each component.
        // Compaction keeps the relative order, so the lists are still sorted after their indices
        // are rewritten.
        PruneTicking(phase);
        for (Ticking& entry : _ticking[phase])
            entry.index = entry.component->_listIndex;
    }
}

// Finds the first entry whose index is not below the given one. The binary search needs the list
// sorted by index.
std::vector<World::Ticking>::iterator World::TickingAt(std::vector<Ticking>& list, std::uint32_t index) {
    return std::lower_bound(list.begin(), list.end(), index,
                            [](const Ticking& e, std::uint32_t i) { return e.index < i; });
}

// Enters the component in each phase at the place of its `_listIndex`, so components tick in the
// order they were attached, however late they start. Between entries 2 and 5, a new index 4 goes
// in front of 5.
void World::JoinTicking(Component& c) {
    for (int phase = 0; phase < TickPhases; ++phase) {
        std::vector<Ticking>& list = _ticking[phase];
        // Almost always the newest component: its place is the end.
        const bool last = list.empty() || list.back().index < c._listIndex;
        list.insert(last ? list.end() : TickingAt(list, c._listIndex), Ticking{c._listIndex, &c});
    }
}

// Blanks the entries rather than erasing them, since RunTicking may be walking the list; the next
// prune removes them.
void World::LeaveTicking(Component& c) {
    if (!c._started)
        return;
    for (int phase = 0; phase < TickPhases; ++phase) {
        std::vector<Ticking>& list = _ticking[phase];
        auto at = TickingAt(list, c._listIndex);
        // The search may land on another component if this one was pruned from the phase for its
        // skip flag.
        if (at != list.end() && at->component == &c) {
            at->component = nullptr;
            _tickingStale[phase] = true;
        }
    }
}

void World::PruneTicking(int phase) {
    if (!_tickingStale[phase])
        return;
    _tickingStale[phase] = false;
    const std::uint8_t skip = TickSkip(phase);
    std::erase_if(_ticking[phase],
                  [skip](const Ticking& e) { return !e.component || (e.component->_flags & skip); });
}

std::uint8_t World::TickSkip(int phase) {
    return phase == TickUpdate       ? Component::FlagNoUpdate
           : phase == TickLateUpdate ? Component::FlagNoLateUpdate
                                     : Component::FlagNoFixedUpdate;
}

// Calls one callback on the phase's components in index order. Pruning comes before the walk,
// because once it has begun the list must not shrink.
template <class Call> void World::RunTicking(int phase, const char* callback, Call&& call) {
    const std::uint8_t skipFlag = TickSkip(phase);
    PruneTicking(phase);
    // No component starts during a pass, so the list does not grow while it is walked; one
    // destroyed meanwhile only leaves a null entry.
    const std::size_t n = _ticking[phase].size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _ticking[phase][i].component;
        if (!c)
            continue;
        // Removing the entry here would shift those behind it, so the list is only marked stale
        // and the next prune drops it.
        if (c->_flags & skipFlag) {
            _tickingStale[phase] = true;
            continue;
        }
        // Such components keep their entry: a disabled one ticks again once enabled, and a queued
        // one is removed when it is destroyed.
        if (c->_destroyQueued || !c->IsActiveAndEnabled())
            continue;
        Guarded(*c, callback, [&] { call(*c); });
    }
}

void World::SetSceneRecursive(GameObject& go, Scene* scene) {
    go._scene = scene;
    for (Transform* child : go.GetTransform().Children())
        SetSceneRecursive(child->GetGameObject(), scene);
}

// Moves the whole tree, because unloading destroys by root; a child moved alone would still go
// down with its parent.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.GetTransform().Root().GetGameObject();
    SetSceneRecursive(root, _persistentScene);
}

std::vector<GameObject*> World::ObjectsOfScene(const Scene& scene) const {
    std::vector<GameObject*> out;
    for (auto& go : _objects)
        if (go && go->_scene == &scene && !go->_destroyQueued)
            out.push_back(go.get());
    return out;
}

// Scenes ------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& [n, b] : _sceneBuilders) {
        if (n == name) {
            // Registering a name again replaces its builder, and the new one applies from the next
            // load.
            b = std::move(builder);
            return;
        }
    }
    _sceneBuilders.emplace_back(std::move(name), std::move(builder));
}

bool World::HasScene(std::string_view name) const {
    return std::any_of(_sceneBuilders.begin(), _sceneBuilders.end(),
                       [&](auto& e) { return e.first == name; });
}

void World::UnloadNonPersistentScenes() {
    // The size is read on each pass because teardown callbacks may append objects. Slots turn null
    // as trees go, hence the test.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        GameObject* go = _objects[i].get();
        if (go && !go->_scene->IsPersistent() && !go->GetTransform().Parent())
            DestroyTreeNow(*go);
    }
    // Scenes go after their objects, since the loop above reads each object's `_scene`.
    std::erase_if(_scenes, [](auto& s) { return !s->IsPersistent(); });
    // The active scene went with the others; BuildScene sets the next one.
    _activeScene = nullptr;
    Compact();
}

// Creates the scene, makes it active and fills it through the registered builder. A builder that
// throws is logged, and the caller gets the scene as far as it was built. With no builder
// registered, the scene comes back empty and `sceneLoaded` is not called.
Scene& World::BuildScene(std::string_view name) {
    _scenes.push_back(
        std::unique_ptr<Scene>(new Scene(*this, std::string(name), _projectContainer.get(), false)));
    Scene& scene = *_scenes.back();
    _activeScene = &scene;
    auto it =
        std::find_if(_sceneBuilders.begin(), _sceneBuilders.end(), [&](auto& e) { return e.first == name; });
    if (it == _sceneBuilders.end()) {
        Log::Error("No scene named \"" + std::string(name) +
                   "\" is registered; register it with World::RegisterScene");
        return scene;
    }
    // New objects are appended, so those from this index on came from the build.
    const std::size_t firstNew = _objects.size();
    {
        // The block has to enclose the injection loop: the batch's destructor at its end is what
        // runs Awake and OnEnable.
        LifecycleBatch batch(*this);
        SceneContext context{*this, scene, scene.GetContainer(), *_projectContainer};
        try {
            it->second(context);
            _projectContainer->ResolveRoots();
            scene.GetContainer().ResolveRoots();
        } catch (const std::exception& e) {
            Log::Error("Building the scene \"" + std::string(name) + "\" failed: " + e.what());
        }
        // Every object the build made, wherever it ended up, receives its injection before Awake.
        for (std::size_t i = firstNew; i < _objects.size(); ++i) {
            GameObject* go = _objects[i].get();
            if (!go)
                continue;
            for (auto& c : go->_components)
                scene.GetContainer().InjectComponent(*c);
        }
    }
    // The batch has closed by now, so listeners meet objects that are awake but whose Start is
    // still to come.
    for (auto& callback : sceneLoaded)
        callback(scene);
    return scene;
}

Scene& World::LoadSceneImmediate(std::string_view name) {
    // Unloading frees objects and compacts the lists, which a running frame may be walking.
    if (_inFrame)
        throw std::logic_error("LoadSceneImmediate inside a frame; use LoadScene or LoadSceneAsync");
    UnloadNonPersistentScenes();
    return BuildScene(name);
}

void World::LoadScene(std::string_view name) {
    LoadSceneAsync(name);
}

AsyncOperation& World::LoadSceneAsync(std::string_view name) {
    // Held through a unique_ptr, so the returned reference survives growth of the list.
    _sceneLoads.push_back(std::make_unique<SceneLoadOperation>(std::string(name), Time::FrameCount()));
    return *_sceneLoads.back();
}

void World::ProcessSceneLoads() {
    for (std::size_t i = 0; i < _sceneLoads.size(); ++i) {
        SceneLoadOperation& op = *_sceneLoads[i];
        // A load requested in frame 10 runs in frame 11 at the earliest.
        if (op.IsDone() || op.requestFrame >= Time::FrameCount())
            continue;
        op.SetProgress(0.9f);
        // Progress rests at 0.9 until activation is allowed, and the question is asked again each
        // frame.
        if (!op.AllowSceneActivation())
            continue;
        UnloadNonPersistentScenes();
        BuildScene(op.sceneName);
        op.MarkDone();
    }
}

void World::UnloadUnusedAssets() {
    for (auto& callback : unloadUnusedAssets)
        callback();
}

// Systems and the frame -------------------------------------------------------------

void World::AddSystem(FramePhase phase, WorldSystem& system, int order) {
    if (_runningSystems > 0) {
        // Sorting now would shift the entries under the running loop: join after it.
        _pendingSystems.push_back({phase, order, &system});
        return;
    }
    _systems.push_back({phase, order, &system});
    // The sort is stable, so systems with equal phase and order run in the order they were added.
    std::stable_sort(_systems.begin(), _systems.end(), [](const SystemEntry& a, const SystemEntry& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
}

void World::RemoveSystem(WorldSystem& system) {
    // A system may be added and removed within the same loop, so the waiting list is searched as
    // well.
    std::erase_if(_pendingSystems, [&](const SystemEntry& e) { return e.system == &system; });
    if (_runningSystems > 0) {
        for (SystemEntry& e : _systems)
            if (e.system == &system)
                e.system = nullptr; // dropped when the loop is over
        return;
    }
    std::erase_if(_systems, [&](const SystemEntry& e) { return e.system == &system; });
}

void World::RunSystems(FramePhase phase, float dt) {
    // A counter rather than a flag, since a system may cause another phase to run. Only the
    // outermost loop tidies the list.
    ++_runningSystems;
    for (std::size_t i = 0; i < _systems.size(); ++i)
        if (_systems[i].phase == phase && _systems[i].system)
            _systems[i].system->Run(*this, phase, dt);
    if (--_runningSystems > 0)
        return;
    std::erase_if(_systems, [](const SystemEntry& e) { return e.system == nullptr; });
    if (!_pendingSystems.empty()) {
        std::vector<SystemEntry> pending;
        // The counter is zero here, so AddSystem puts these straight into `_systems`.
        pending.swap(_pendingSystems);
        for (const SystemEntry& e : pending)
            AddSystem(e.phase, *e.system, e.order);
    }
}

// Turns variable frame time into fixed steps and carries the rest over. With a step of 0.02 and a
// frame of 0.05, two steps run and 0.01 waits for the next frame.
void World::RunFixedSteps() {
    Time::State& t = Time::s;
    const float step = t.fixedDeltaTime;
    if (step <= 0.f)
        return;
    t.fixedTimeAccumulator += t.deltaTime;
    const float frameDelta = t.deltaTime;
    int steps = 0;
    constexpr int maxStepsPerFrame = 5;
    // The tolerance counts a sum that rounding left just below a full step as a whole one.
    while (t.fixedTimeAccumulator + 1e-6 >= step && steps < maxStepsPerFrame) {
        t.fixedTimeAccumulator -= step;
        ++steps;
        t.inFixedStep = true;
        // During a step, deltaTime reads as the fixed step. The frame's own value is put back
        // afterwards, because the later phases use it.
        t.deltaTime = step;
        RunSystems(FramePhase::Physics, step);
        RunTicking(TickFixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
    // With a step of 0.02 and 0.3 left after five steps, the rest is dropped. A remainder of one
    // step or less is kept.
    if (steps == maxStepsPerFrame && t.fixedTimeAccumulator > step)
        t.fixedTimeAccumulator = 0.0; // too far behind: drop the debt rather than spiral
}

// Advances the world by one frame. The order of the calls below is part of the contract: scripts
// update before tasks, tweens and animation, LateUpdate follows those, and camera and drawing see
// the settled poses.
void World::Step(float unscaledDeltaSeconds) {
    if (_inFrame)
        throw std::logic_error("World::Step called from inside a frame");
    s_current = this;
    _inFrame = true;
    // Clears the flag on each way out, including an exception from a system, so that the next Step
    // is not refused.
    struct FrameScope {
        bool& inFrame;
        ~FrameScope() { inFrame = false; }
    } scope{_inFrame};
    Time::State& t = Time::s;
    // A long stall is cut to the maximum and a negative delta becomes 0, so `unscaledTime` can
    // fall behind the wall clock.
    const float unscaled = std::clamp(unscaledDeltaSeconds, 0.f, _maximumDeltaTime);
    // Raised before any other work, because scene loads and task waits compare their stamps with
    // it.
    ++t.frameCount;
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = unscaled * t.timeScale;
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;

    // Stamps of the frame's parts, taken only while a display asks for them.
    const bool timing = _framePartTiming;
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark = timing ? Clock::now() : Clock::time_point{};
    // Stores the time since the last mark and moves the mark on, so the parts follow one another
    // without gaps.
    auto part = [&](float& slot) {
        if (!timing)
            return;
        const Clock::time_point now = Clock::now();
        slot = std::chrono::duration<float>(now - mark).count();
        mark = now;
    };

    // Comes first because it unloads objects and compacts the lists, before this frame begins to
    // walk them.
    ProcessSceneLoads();
    RunSystems(FramePhase::Input, t.deltaTime);
    RunPendingStarts();
    part(_framePartTimes.input);
    RunFixedSteps();
    // Runs again so that components created during the fixed steps get Start before their first
    // Update.
    RunPendingStarts();
    part(_framePartTimes.physics);

    RunTicking(TickUpdate, "Update", [](Component& c) { c.Update(); });

    // Placed after Update, so a waiting task can react in the same frame to what scripts have just
    // changed.
    _tasks.RunFramePhase();
    _tweens->Update(TweenUpdate::Normal, t.deltaTime, t.unscaledDeltaTime);
    RunSystems(FramePhase::Animation, t.deltaTime);

    RunTicking(TickLateUpdate, "LateUpdate", [](Component& c) { c.LateUpdate(); });

    _tweens->Update(TweenUpdate::Late, t.deltaTime, t.unscaledDeltaTime);
    RunSystems(FramePhase::Camera, t.deltaTime);
    part(_framePartTimes.logic);
    RunSystems(FramePhase::Draw, t.deltaTime);
    part(_framePartTimes.draw);
    _tasks.RunEndOfFramePhase();
    // Carries out the frame's Destroy requests after the ticking loops are over; Compact then
    // closes the holes.
    ProcessDestroyQueue();
    Compact();
    part(_framePartTimes.end);
}

} // namespace Engine
