/*
 * Checks how a container creates objects, passes them their dependencies through OnInject or
 * OnInstaller, and takes part in scene loading. Plain classes write the order of their injections
 * to one shared list, which the fixture empties before each test, while components remember what
 * they received. Some tests drive a container directly, binding first and then calling
 * ResolveRoots; others leave that to a scene load and bind inside the scene's callback.
 */
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> g_order;

struct Clock {
    int now = 42;
};

struct Service {
    Clock* clock = nullptr;
    void OnInject(Clock& c) {
        clock = &c;
        g_order.push_back("Service.OnInject");
    }
};

struct Other {
    Service* service = nullptr;
    Clock* clock = nullptr;
    // Takes one dependency by reference and one by pointer; both kinds of parameter are filled
    // from the bindings.
    void OnInject(Service& s, Clock* c) {
        service = &s;
        clock = c;
        g_order.push_back("Other.OnInject");
    }
};

struct Needy : Component {
    Service* service = nullptr;
    bool injectedBeforeAwake = false;
    int injections = 0;
    void OnInject(Service& s) {
        service = &s;
        ++injections;
    }
    // Takes a snapshot at Awake, so an injection that came later would leave the flag false even
    // though service is set.
    void Awake() override { injectedBeforeAwake = service != nullptr; }
};

struct Opening : Component {
    Clock* clock = nullptr;
    void OnInstaller(Clock& c) { clock = &c; }
};

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { g_order.clear(); }
    World world;
};

TEST_F(ContainerTest, EagerSinglesAreMadeInBindingOrderAfterAllBindings) {
    Container c(nullptr, "test");
    Clock clock;
    c.BindSingle<Other>(); // depends on Service, bound later
    c.BindSingle<Service>();
    c.BindInstance(clock);
    // Other is bound first, but its OnInject needs a finished Service, so Service.OnInject must be
    // logged before it.
    c.ResolveRoots();
    // Other resolved Service on demand while it was made.
    EXPECT_EQ(g_order, (std::vector<std::string>{"Service.OnInject", "Other.OnInject"}));
    EXPECT_EQ(c.Resolve<Other>().service, &c.Resolve<Service>());
    EXPECT_EQ(c.Resolve<Other>().clock, &clock);
    EXPECT_EQ(&c.Resolve<Service>(), &c.Resolve<Service>()) << "single instance";
}

TEST_F(ContainerTest, ChildContainerFindsParentBindings) {
    Container parent(nullptr, "app");
    Clock clock;
    parent.BindInstance(clock);
    // The child is given the parent's address, so the parent is declared first and destroyed last.
    Container child(&parent, "scene");
    child.BindSingle<Service>();
    child.ResolveRoots();
    EXPECT_EQ(child.Resolve<Service>().clock, &clock);
    // Lookup climbs from child to parent and not down again; TryResolve answers null where Resolve
    // would throw.
    EXPECT_EQ(parent.TryResolve<Service>(), nullptr);
}

TEST_F(ContainerTest, MissingBindingNamesTheTypeAndTheFix) {
    Container c(nullptr, "scene Game");
    try {
        c.Resolve<Service>();
        FAIL() << "expected an InjectionError";
    } catch (const InjectionError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Service"), std::string::npos);
        EXPECT_NE(what.find("scene Game"), std::string::npos);
        EXPECT_NE(what.find("installer"), std::string::npos);
    }
}

TEST_F(ContainerTest, SceneComponentsAreInjectedBeforeAwakeExactlyOnce) {
    // The components are created before anything is bound, which works because injection waits
    // until this callback has returned. Service sits in the scene's container and gets its Clock
    // from the project's.
    world.RegisterScene("S", [](SceneContext& ctx) {
        GameObject::Create("needy").AddComponent<Needy>();
        auto& hidden = GameObject::Create("hidden");
        hidden.SetActive(false);
        hidden.AddComponent<Needy>();
        GameObject::Create("opening").AddComponent<Opening>();
        ctx.projectContainer.BindSingle<Clock>();
        ctx.container.BindSingle<Service>();
    });
    world.LoadSceneImmediate("S");
    auto needy = world.FindObjectsOfType<Needy>(true);
    ASSERT_EQ(needy.size(), 2u);
    EXPECT_TRUE(needy[0]->injectedBeforeAwake);
    EXPECT_EQ(needy[0]->injections, 1);
    EXPECT_NE(needy[1]->service, nullptr) << "inactive objects are injected too";
    EXPECT_NE(world.FindObjectOfType<Opening>()->clock, nullptr) << "OnInstaller is an injection method";
}

TEST_F(ContainerTest, InstantiateInjectsTheNewTreeBeforeAwake) {
    Container c(&world.ProjectContainer(), "scene");
    c.BindSingle<Clock>();
    c.BindSingle<Service>();
    c.ResolveRoots();
    // Awake has to wait until the builder has returned, since only then can the container inject
    // the whole tree. The child's component is added before the root's, and both must already have
    // their service in Awake.
    Needy& made = c.Instantiate([](Transform* parent) -> Needy& {
        auto& root = GameObject::Create("template", parent);
        auto& child = GameObject::Create("child", &root.GetTransform());
        child.AddComponent<Needy>();
        return root.AddComponent<Needy>();
    });
    EXPECT_TRUE(made.injectedBeforeAwake);
    auto all = made.GetGameObject().GetComponentsInChildren<Needy>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[1]->injectedBeforeAwake);
}

TEST_F(ContainerTest, FailedInjectionIsLoggedAndTheSceneStillLoads) {
    ScopedLogCapture log;
    // Needy asks for a Service that is not bound here, so its injection has to fail.
    world.RegisterScene("Broken", [](SceneContext&) { GameObject::Create("needy").AddComponent<Needy>(); });
    world.LoadSceneImmediate("Broken");
    EXPECT_TRUE(log.Contains("Service"));
    EXPECT_NE(world.FindObjectOfType<Needy>(), nullptr);
}

TEST_F(ContainerTest, BindFromSceneFindsInactiveComponents) {
    world.RegisterScene("S", [](SceneContext& ctx) {
        auto& go = GameObject::Create("needy");
        go.SetActive(false);
        go.AddComponent<Opening>();
        // Opening needs a Clock that is bound only afterwards; the order does not matter because
        // nothing is injected yet.
        ctx.container.BindFromScene<Opening>(ctx.scene);
        ctx.container.BindSingle<Clock>();
    });
    Scene& s = world.LoadSceneImmediate("S");
    EXPECT_NE(s.GetContainer().TryResolve<Opening>(), nullptr);
}

} // namespace
