/*
 * Checks the object that runs timers and delayed calls, and the helpers that tie such a call to a
 * component. The host is found or created on demand in the current world, so each test has its own
 * World. Nothing is called back until the world is stepped, which is why the tests count frames of
 * 1/30 second. Work on the host outlives a scene change, while a delayed call ends when its
 * component's object is deactivated.
 */
#include "foundation/ZephTaskHost.h"

#include <Engine/Core/World.h>
#include <chrono>
#include <gtest/gtest.h>

using namespace Helpers::Utils;
using namespace std::chrono_literals;

namespace {

constexpr float Frame = 1.f / 30.f;

class TaskHostTest : public ::testing::Test {
protected:
    Engine::World world;
};

TEST_F(TaskHostTest, InstanceIsMadeOnceAndSurvivesSceneLoads) {
    const std::size_t before = world.ObjectCount();
    ZephTaskHost& first = ZephTaskHost::Instance();
    ZephTaskHost& second = ZephTaskHost::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(world.ObjectCount(), before + 1);
    EXPECT_EQ(first.GetGameObject().Name(), "ZephTaskHost");
    EXPECT_EQ(first.GetGameObject().GetScene(), &world.PersistentScene());
}

TEST_F(TaskHostTest, InstanceAdoptsAHostAlreadyInTheScene) {
    auto& existing = Engine::GameObject::Create("authored host").AddComponent<ZephTaskHost>();
    // Counted after the host is made, so an unchanged total proves that no second one was created.
    const std::size_t before = world.ObjectCount();
    EXPECT_EQ(&ZephTaskHost::Instance(), &existing);
    EXPECT_EQ(world.ObjectCount(), before);
}

TEST_F(TaskHostTest, WaitForFrameCallsBackAtTheEndOfTheFrameAndToleratesNoCallback) {
    struct Caller : Engine::Component {
        // Starts at -1, so that 0 afterwards proves Update ran and saw no call yet.
        int calledInUpdate = -1;
        int* calls = nullptr;
        void Update() override {
            // Limits the request to the first frame; otherwise each further step would ask for
            // another call.
            if (Engine::Time::FrameCount() == 1) {
                ZephTaskHost::Instance().WaitForFrame([this] { ++*calls; });
                ZephTaskHost::Instance().WaitForFrame({});
                calledInUpdate = *calls;
            }
        }
    };
    int calls = 0;
    auto& c = Engine::GameObject::Create("c").AddComponent<Caller>();
    c.calls = &calls;
    world.Step(Frame);
    EXPECT_EQ(c.calledInUpdate, 0);
    EXPECT_EQ(calls, 1) << "called at the end of the same frame";
}

TEST_F(TaskHostTest, ZeroTimerCallsBackOnTheNextFrameNotAtOnce) {
    int calls = 0;
    ZephTaskHost::Instance().Timer(0s, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    world.Step(Frame);
    EXPECT_EQ(calls, 1);
}

TEST_F(TaskHostTest, StopTimerAndEmptyHandles) {
    int calls = 0;
    auto& host = ZephTaskHost::Instance();
    Engine::TaskHandle h = host.Timer(100ms, [&] { ++calls; });
    // Stopping an empty handle must do nothing, and in particular must not touch the timer that is
    // still running.
    host.StopTimer({});
    SafeStop(host, {});
    host.StopTimer(h);
    for (int i = 0; i < 10; ++i)
        world.Step(Frame);
    EXPECT_EQ(calls, 0);
}

TEST_F(TaskHostTest, TimerOnTheHostSurvivesASceneChange) {
    world.RegisterScene("A", [](Engine::SceneContext&) { Engine::GameObject::Create("in A"); });
    world.RegisterScene("B", [](Engine::SceneContext&) { Engine::GameObject::Create("in B"); });
    world.LoadSceneImmediate("A");
    int calls = 0;
    ZephTaskHost::Instance().Timer(200ms, [&] { ++calls; });
    world.LoadScene("B");
    // Seven frames are 0.233 seconds, enough for the scene change and for the 0.2 second timer.
    for (int i = 0; i < 7; ++i)
        world.Step(Frame);
    EXPECT_EQ(world.ActiveScene().Name(), "B");
    EXPECT_EQ(calls, 1);
}

struct Screen : Engine::Component {};

TEST_F(TaskHostTest, DelayedCallDiesWithItsDeactivatedComponent) {
    auto& screen = Engine::GameObject::Create("screen").AddComponent<Screen>();
    int calls = 0;
    InvokeWithDelay(screen, 0.2f, [&] { ++calls; });
    world.Step(Frame);
    // One frame has passed, so the call is pending but not yet due when the object is switched
    // off.
    screen.GetGameObject().SetActive(false);
    for (int i = 0; i < 10; ++i)
        world.Step(Frame);
    // Switching the object on again must not revive the call, whose time has passed.
    screen.GetGameObject().SetActive(true);
    world.Step(Frame);
    EXPECT_EQ(calls, 0);
}

TEST_F(TaskHostTest, DelayedAndNextFrameCallsArriveOnTime) {
    auto& screen = Engine::GameObject::Create("screen").AddComponent<Screen>();
    int delayed = 0, next = 0;
    world.Step(Frame);
    InvokeWithDelay(screen, 0.1f, [&] { ++delayed; });
    InvokeNextFrame(screen, [&] { ++next; });
    world.Step(Frame);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(delayed, 0);
    world.Step(Frame);
    // This is the third frame since the request, and 3/30 makes the 0.1 seconds; after the first
    // frame only the next-frame call had arrived.
    world.Step(Frame);
    EXPECT_EQ(delayed, 1);
    Engine::TaskHandle h = InvokeWithDelay(screen, 0.1f, [&] { ++delayed; });
    SafeStop(screen, h);
    // Five frames exceed the three the stopped call would have needed, so the count stays at 1.
    for (int i = 0; i < 5; ++i)
        world.Step(Frame);
    EXPECT_EQ(delayed, 1);
}

} // namespace
