/*
 * Pins down the order in which a world runs component callbacks, systems, tasks and tweens, and
 * what activation, destruction and scene changes do to it. Components and systems append text to a
 * list, and the tests step the world frame by frame and compare that list with the expected
 * sequence. The lifecycle fixture publishes its list through a global pointer, so a recorder needs
 * no setup of its own. Many tests clear the list between steps to look at one stretch of time
 * alone.
 */
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <Engine/Tween/Tween.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string>* g_calls = nullptr;

// Records every callback with its object's name.
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        // The pointer is null outside a running test, so a callback that arrives then is dropped.
        if (g_calls)
            g_calls->push_back(GetGameObject().Name() + "." + what);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    // GoogleTest calls this before it destroys the fixture, so callbacks fired while the world is
    // torn down find a null pointer and record nothing.
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    World world;
};

TEST_F(LifecycleTest, FrameOrderOfOneComponent) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Recorder>();
    // No step has run yet: Awake and OnEnable are called from within AddComponent.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    world.Step(1.f / 30.f);
    // Start waits for the first frame and comes ahead of that frame's updates. A step of 1/30 s
    // holds exactly one FixedUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    calls.clear();
    world.Step(1.f / 30.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    go.AddComponent<Recorder>();
    world.Step(1.f / 30.f);
    // On an inactive object even Awake is held back, and stepping the world does not change that.
    EXPECT_TRUE(calls.empty());
    go.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    go.SetActive(false);
    EXPECT_EQ(calls.back(), "a.OnDisable");
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildren) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.GetTransform());
    child.AddComponent<Recorder>();
    calls.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag stays set; only its state in the hierarchy changes. That is why
    // activating the parent again is enough to bring the child back.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    parent.SetActive(true);
    EXPECT_EQ(calls.back(), "c.OnEnable");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndEmptiesHandles) {
    auto& go = GameObject::Create("a");
    auto& child = GameObject::Create("child", &go.GetTransform());
    auto& rec = go.AddComponent<Recorder>();
    Ref<GameObject> handle(go);
    Ref<GameObject> childHandle(child);
    Ref<Recorder> compHandle(rec);
    // Gets Start and a normal frame out of the way, so the list later holds only what follows from
    // Destroy.
    world.Step(1.f / 30.f);
    calls.clear();

    // Only marks the object. Its handles stay valid until the end of the next step, when the
    // object, its child and its component go together and all three handles turn empty.
    Destroy(go);
    EXPECT_TRUE(handle) << "still alive until the end of the frame";
    world.Step(1.f / 30.f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(compHandle);
    // Nothing ran on it in the frame after Destroy; then it was disabled and destroyed.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyInsideUpdateIsDeferred) {
    struct SelfDestroyer : Component {
        int updates = 0;
        void Update() override {
            ++updates;
            // The object outlives this call, so the running Update can still return into a living
            // component.
            Destroy(&GetGameObject());
        }
    };
    auto& go = GameObject::Create("a");
    auto& d = go.AddComponent<SelfDestroyer>();
    Ref<SelfDestroyer> ref(d);
    world.Step(1.f / 30.f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsAwake) {
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>();
    // Awake and OnEnable have already run by now, and this adds an OnDisable; the clear below
    // removes all three from the list.
    r.SetEnabled(false);
    calls.clear();
    world.Step(1.f / 30.f);
    EXPECT_TRUE(calls.empty());
    r.SetEnabled(true);
    world.Step(1.f / 30.f);
    // OnEnable comes from SetEnabled itself, before the step. Start was held back while the
    // component was disabled and runs in its first enabled frame.
    EXPECT_EQ(calls.front(), "a.OnEnable");
    EXPECT_EQ(calls[1], "a.Start");
}

// A frame visits only the components that have the method, but in creation order whenever
// they started, and a component destroyed at once during a pass neither runs nor makes the
// pass skip the one after it; compaction between frames keeps all of that.
TEST_F(LifecycleTest, UpdatesRunInCreationOrderWhateverTheStartsAndDestructions) {
    struct Plain : Component {}; // nothing to run: it drops out of every pass
    struct Killer : Component {
        GameObject* victim = nullptr;
        void Update() override {
            if (victim)
                GetGameObject().GetWorld().DestroyImmediate(*victim);
            victim = nullptr;
        }
    };
    // Returns the names of the objects whose Update ran since the last call, in order, and empties
    // the list. The leading dot in ".Update" keeps out "a.FixedUpdate" and "a.LateUpdate";
    // "a.Update" becomes "a".
    auto updates = [&] {
        std::vector<std::string> seen;
        for (const std::string& c : calls)
            if (c.ends_with(".Update"))
                seen.push_back(c.substr(0, c.find('.')));
        calls.clear();
        return seen;
    };
    auto& a = GameObject::Create("a");
    a.AddComponent<Recorder>();
    auto& late = GameObject::Create("b"); // made second, started last
    // Disabled before the first frame, so it has no Start or Update there, although it keeps its
    // second place in creation order.
    late.AddComponent<Recorder>().SetEnabled(false);
    GameObject::Create("plain").AddComponent<Plain>();
    auto& killer = GameObject::Create("killer").AddComponent<Killer>();
    auto& c = GameObject::Create("c");
    c.AddComponent<Recorder>();
    auto& d = GameObject::Create("d");
    d.AddComponent<Recorder>();
    world.Step(1.f / 30.f);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "c", "d"}));

    late.GetComponent<Recorder>()->SetEnabled(true);
    world.Step(1.f / 30.f);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "b", "c", "d"}));

    // The killer was created after b and before c, so c dies just ahead of its turn. If the
    // running pass closed the gap at once, d would move up into c's place and could be missed; its
    // presence in the result rules that out.
    killer.victim = &c; // destroyed at once, during the pass, before its turn
    world.Step(1.f / 30.f);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "b", "d"}));

    world.DestroyImmediate(a); // outside a frame: the lists are compacted
    GameObject::Create("e").AddComponent<Recorder>();
    late.SetActive(false);
    world.Step(1.f / 30.f);
    EXPECT_EQ(updates(), (std::vector<std::string>{"d", "e"}));
    late.SetActive(true);
    world.Step(1.f / 30.f);
    // b returns to its old place ahead of d, so activation does not count as a new creation.
    EXPECT_EQ(updates(), (std::vector<std::string>{"b", "d", "e"}));
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    ScopedLogCapture log;
    GameObject::Create("t").AddComponent<Thrower>();
    // Created after the thrower, so its Update comes later in the same pass and shows that the
    // exception did not end the frame.
    GameObject::Create("after").AddComponent<Recorder>();
    calls.clear();
    world.Step(1.f / 30.f);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "after.Update"), calls.end());
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneLoadsOthersDoNot) {
    world.RegisterScene("One", [](SceneContext&) { GameObject::Create("inOne").AddComponent<Recorder>(); });
    world.RegisterScene("Two", [](SceneContext&) { GameObject::Create("inTwo"); });
    world.LoadSceneImmediate("One");
    auto& keeper = GameObject::Create("keeper");
    // Moves the object out of the active scene into the persistent one, which is why the load
    // below leaves it alone.
    world.DontDestroyOnLoad(keeper);
    Ref<GameObject> keep(keeper);
    Ref<GameObject> inOne(world.ActiveScene().RootObjects().front());

    // Unlike LoadSceneImmediate, this is given a step in which to take effect.
    world.LoadScene("Two");
    world.Step(1.f / 30.f);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(inOne);
    EXPECT_EQ(world.ActiveScene().Name(), "Two");
    EXPECT_EQ(keeper.GetScene(), &world.PersistentScene());
}

TEST_F(LifecycleTest, AsyncSceneLoadWaitsForActivation) {
    world.RegisterScene("Next", [](SceneContext&) { GameObject::Create("n"); });
    AsyncOperation& op = world.LoadSceneAsync("Next");
    // Must come before the first step, or the load could finish by itself. While activation is
    // held back, progress rests at 0.9 and the operation is not done.
    op.SetAllowSceneActivation(false);
    world.Step(1.f / 30.f);
    world.Step(1.f / 30.f);
    EXPECT_FLOAT_EQ(op.Progress(), 0.9f);
    EXPECT_FALSE(op.IsDone());
    op.SetAllowSceneActivation(true);
    world.Step(1.f / 30.f);
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(world.ActiveScene().Name(), "Next");
}

TEST_F(LifecycleTest, FindsChildrenByPathAndComponentsInParents) {
    auto& root = GameObject::Create("root");
    auto& a = GameObject::Create("a", &root.GetTransform());
    auto& b = GameObject::Create("b", &a.GetTransform());
    root.AddComponent<Recorder>();
    // The path is relative to the object it is asked on, and a missing part gives null.
    EXPECT_EQ(root.GetTransform().Find("a/b"), &b.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("a/x"), nullptr);
    // The recorder is two levels above b, so the search has to climb beyond the direct parent.
    EXPECT_NE(b.GetComponentInParent<Recorder>(), nullptr);
    // The recorder is on root itself, so a search in children includes the object it starts from.
    EXPECT_NE(root.GetComponentInChildren<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, WorldPoseFollowsParent) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // The parent's turn carries the child's local (0, 0, 1) to (1, 0, 0), and adding the parent's
    // position (1, 0, 0) gives (2, 0, 0).
    parent.GetTransform().SetPosition({1, 0, 0});
    parent.GetTransform().SetRotation(Math::Euler(0, 90, 0));
    const Vector3 p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 2.f, 1e-5f); // forward of a right turn is +X
    EXPECT_NEAR(p.z, 0.f, 1e-5f);
    // Passing true keeps the world pose while the parent goes away. If the old local position were
    // kept instead, x would fall from 2 to 0.
    child.GetTransform().SetParent(nullptr, true);
    EXPECT_NEAR(child.GetTransform().Position().x, 2.f, 1e-5f);
}

} // namespace

namespace {

// Every phase of one frame writes to one list: the order the world promises.
struct PhaseLog {
    std::vector<std::string> entries;
};

class PhaseSystem : public WorldSystem {
public:
    explicit PhaseSystem(PhaseLog& log) : _log(log) {}
    void Run(World&, FramePhase phase, float) override {
        static const char* names[] = {"input", "physics", "animation", "camera", "draw"};
        // The phase's number is the index, so the names must stand in the order of the enum
        // values; moving or adding a phase means changing this table as well.
        _log.entries.push_back(names[static_cast<int>(phase)]);
    }

private:
    PhaseLog& _log;
};

class PhaseComponent : public Component {
public:
    PhaseLog* log = nullptr;
    // Each round covers one frame: it resumes after Update, logs, and then waits for the end of
    // that same frame. The loop has no end, so a test can look at any frame after the first.
    Task NextFrameThenEnd() {
        for (;;) {
            co_await NextFrame();
            log->entries.push_back("task");
            co_await EndOfFrame();
            log->entries.push_back("end of frame");
        }
    }

protected:
    void Start() override { log->entries.push_back("start"); }
    void FixedUpdate() override { log->entries.push_back("fixed update"); }
    void Update() override { log->entries.push_back("update"); }
    void LateUpdate() override { log->entries.push_back("late update"); }
};

TEST(FrameOrderTest, PhasesRunInTheDocumentedOrder) {
    World world;
    PhaseLog log;
    PhaseSystem system(log);
    // Registers the phases in reverse, so a correct result can only come from the phases and not
    // from the order of registration.
    for (FramePhase p : {FramePhase::Draw, FramePhase::Camera, FramePhase::Animation, FramePhase::Physics,
                         FramePhase::Input})
        world.AddSystem(p, system);
    auto& c = GameObject::Create("c").AddComponent<PhaseComponent>();
    // Early enough, because the component's first logging callback is Start, which waits for the
    // step.
    c.log = &log;
    float normal = 0.f, late = 0.f;
    // Ten seconds is far longer than two steps of 1/30 s, so both tweens still write a value in
    // the second frame.
    Tweens::Float([&] { return normal; },
                  [&](float v) {
                      normal = v;
                      log.entries.push_back("tween");
                  },
                  1.f, 10.f);
    // The Late setting moves this tween behind LateUpdate, while the one above runs after tasks
    // and before the animation phase.
    Tweens::Float([&] { return late; },
                  [&](float v) {
                      late = v;
                      log.entries.push_back("late tween");
                  },
                  1.f, 10.f)
        .SetUpdate(TweenUpdate::Late);
    c.StartTask(c.NextFrameThenEnd());
    world.Step(1.f / 30.f);
    // Throws away the first frame, which also holds "start"; the second one shows the steady
    // order.
    log.entries.clear();
    world.Step(1.f / 30.f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"input", "physics", "fixed update", "update", "task",
                                                     "tween", "animation", "late update", "late tween",
                                                     "camera", "draw", "end of frame"}));
}

TEST(FrameOrderTest, ComponentsAddedDuringUpdateStartNextFrame) {
    World world;
    PhaseLog log;
    struct Spawner : Component {
        PhaseLog* log = nullptr;
        bool spawned = false;
        void Update() override {
            if (spawned)
                return;
            spawned = true;
            // The log pointer is set after AddComponent returns, which is in time only because
            // Start does not run inside that call.
            GameObject::Create("late").AddComponent<PhaseComponent>().log = log;
        }
    };
    GameObject::Create("s").AddComponent<Spawner>().log = &log;
    world.Step(1.f / 30.f);
    // LateUpdate comes after Update in a frame, yet the newcomer does not get even that; its whole
    // first frame is the next one.
    EXPECT_TRUE(log.entries.empty()) << "no Start or Update in the frame it was added";
    world.Step(1.f / 30.f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"start", "fixed update", "update", "late update"}));
}

} // namespace

namespace {

// A system that adds another, and removes itself, while its phase runs.
class CountingSystem : public WorldSystem {
public:
    int runs = 0;
    WorldSystem* addOnRun = nullptr;
    bool removeSelf = false;
    void Run(World& world, FramePhase phase, float) override {
        ++runs;
        if (addOnRun) {
            // The system joins the phase that is being run, which changes the list of systems
            // while the world is going through it.
            world.AddSystem(phase, *addOnRun, -10); // sorts before this one
            // Cleared so that the other system is added once and not again in each frame.
            addOnRun = nullptr;
        }
        if (removeSelf)
            world.RemoveSystem(*this);
    }
};

TEST(FrameOrderTest, SystemsAddedOrRemovedDuringAPhaseDoNotUpsetIt) {
    World world;
    CountingSystem first, second, added;
    first.addOnRun = &added;
    second.removeSelf = true;
    world.AddSystem(FramePhase::Animation, first, 0);
    world.AddSystem(FramePhase::Animation, second, 1);
    world.Step(1.f / 30.f);
    // The new system's -10 puts it in front and moves this one from place 0 to 1. Going through
    // the changed list by index would run it a second time.
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 1) << "not skipped when another system is added before it";
    EXPECT_EQ(added.runs, 0) << "joins at the next run of its phase";
    world.Step(1.f / 30.f);
    EXPECT_EQ(first.runs, 2);
    EXPECT_EQ(second.runs, 1) << "removed itself";
    EXPECT_EQ(added.runs, 1);
}

} // namespace
