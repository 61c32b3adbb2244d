/*
 * Checks how touch records become phase events and swipes, first from hand-made frames, then from
 * fingers and a mouse fed through the engine's input module. The event tests subscribe first, set
 * the input, call World::Step and compare what the handlers recorded, because the events are
 * raised during the step. Swipe rules run from a table of frames, with one step per frame. The
 * last tests change the current platform to see which interactor gets made and bound, so their
 * fixture puts the old platform back afterwards.
 */
#include "gameplay/TouchInteractor.h"
#include "gameplay/TouchSimulator.h"

#include <Engine/Composition/Container.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using namespace TouchSystem;

namespace {

// Feeds hand-made touch records, as a device would report them.
class ScriptedInteractor : public TouchInteractor {
public:
    // Stays as set until a test replaces it, so a second step without a new frame would report the
    // same touches again.
    std::vector<Touch> frame;
    int TouchCount() const override { return static_cast<int>(frame.size()); }
    const std::vector<Touch>& Touches() const override { return frame; }
    // A bad index throws std::out_of_range here; a negative one becomes a huge size_t and throws
    // too.
    Touch GetTouch(int index) const override { return frame.at(static_cast<std::size_t>(index)); }
};

// The default delta has a squared length of 20 * 20 = 400, well over the 80 at which a touch
// counts as fast.
Touch Fast(Vector2 position, Vector2 delta = {20, 0}, TouchPhase phase = TouchPhase::Moved) {
    return {0, position, delta, phase};
}
// Squared length 1 + 1 = 2, far below 80, so this touch resets a swipe that has been started.
Touch Slow(Vector2 position) {
    return {0, position, {1, 1}, TouchPhase::Moved};
}

// Each inner vector holds the touches of one step, and an empty one is a step without touches. The
// frame index in swipes counts from 0.
struct SwipeCase {
    std::string name;
    std::vector<std::vector<Touch>> frames;
    std::vector<std::pair<int, SwipeDirection>> swipes; // frame index, direction
};

class SwipeDetection : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeDetection, ReportsSwipesAsTheRulesSay) {
    World world;
    auto& input = GameObject::Create("input").AddComponent<ScriptedInteractor>();
    std::vector<std::pair<int, SwipeDirection>> seen;
    int frameIndex = 0;
    // Captures frameIndex by reference, so a swipe is stamped with the frame whose step raised it;
    // this is why the index goes up only after the step.
    input.OnSwipeEvent += [&](SwipeDirection d) { seen.emplace_back(frameIndex, d); };
    for (const auto& f : GetParam().frames) {
        input.frame = f;
        world.Step(1.f / 30.f);
        ++frameIndex;
    }
    // Comparing the whole list also catches an extra swipe, or the right one a frame early or
    // late.
    EXPECT_EQ(seen, GetParam().swipes);
}

const Vector2 P{100, 100};

// The direction comes from the displacement since the marked start, not from the delta: the
// touches with delta (8, 4) point right, yet moving from x 100 to 60 gives Left. Sideways wins
// only when it is strictly larger, so (50, 50) is Up, and a vertical displacement of zero counts
// as Down. The speed limit is inclusive: 64 + 16 = 80 is fast, 64 + 15.92 is not. In the
// slow-frame case the start is marked anew at y 95, and the move to y 20 gives Down in frame 3.
INSTANTIATE_TEST_SUITE_P(
    Touch, SwipeDetection,
    ::testing::Values(
        SwipeCase{"TwoFastFramesMakeASwipe",
                  {{Fast(P)}, {Fast(P + Vector2(60, 10))}},
                  {{1, SwipeDirection::Right}}},
        SwipeCase{"OneFastFrameOnlyMarksTheStart", {{Fast(P)}, {Slow(P)}}, {}},
        SwipeCase{"ASlowFrameStartsOver",
                  {{Fast(P)}, {Slow(P)}, {Fast(P + Vector2(0, -5))}, {Fast(P + Vector2(0, -80))}},
                  {{3, SwipeDirection::Down}}},
        SwipeCase{"ASquaredDeltaOfExactly80CountsAsFast",
                  {{Fast(P, {8, 4})}, {Fast(P + Vector2(-40, 0), {8, 4})}},
                  {{1, SwipeDirection::Left}}},
        SwipeCase{
            "ADeltaJustBelow80IsSlow", {{Fast(P, {8, 3.99f})}, {Fast(P + Vector2(-40, 0), {8, 3.99f})}}, {}},
        SwipeCase{
            "EqualSidesGoVertical", {{Fast(P)}, {Fast(P + Vector2(50, 50))}}, {{1, SwipeDirection::Up}}},
        SwipeCase{"NoDisplacementIsDown", {{Fast(P)}, {Fast(P)}}, {{1, SwipeDirection::Down}}},
        SwipeCase{
            "NoSecondSwipeUntilATouchEnds",
            {{Fast(P)},
             {Fast(P + Vector2(50, 0))},
             {Fast(P + Vector2(100, 0))},
             {Fast(P + Vector2(150, 0))},
             {Fast(P + Vector2(200, 0), {20, 0}, TouchPhase::Ended)}, // arms detection before its own check
             {Slow(P)},
             {Fast(P)},
             {Fast(P + Vector2(0, 70))}},
            {{1, SwipeDirection::Right}, {7, SwipeDirection::Up}}},
        SwipeCase{"AFrameWithoutTouchesChangesNothing",
                  {{Fast(P)}, {}, {}, {Fast(P + Vector2(-90, 0))}},
                  {{3, SwipeDirection::Left}}},
        SwipeCase{"OnlyTheFirstTouchCounts",
                  {{Slow(P), Touch{1, P, {30, 0}, TouchPhase::Moved}},
                   {Slow(P), Touch{1, P + Vector2(90, 0), {30, 0}, TouchPhase::Moved}}},
                  {}}),
    [](const ::testing::TestParamInfo<SwipeCase>& p) { return p.param.name; });

TEST(TouchEvents, EachPhaseRaisesItsEventInTheEnginesOrder) {
    World world;
    auto& input = GameObject::Create("input").AddComponent<ScriptedInteractor>();
    std::vector<std::string> log;
    // The returned handler copies the pointer to the literal but refers to the log, so the
    // handlers share one list and their relative order can be checked.
    auto note = [&](const char* what) {
        return [&log, what](Touch t) { log.push_back(std::string(what) + std::to_string(t.fingerId)); };
    };
    input.OnTouchBeginEvent += note("began");
    input.OnTouchMovedEvent += note("moved");
    input.OnTouchStationaryEvent += note("stationary");
    input.OnTouchEndedEvent += note("ended");
    input.OnTouchCanceledEvent += note("canceled");
    // Neither the finger ids nor the phases are in sorted order, so the expected log holds only if
    // touches are handled in the order they are listed.
    input.frame = {{4, P, {}, TouchPhase::Stationary},
                   {2, P, {}, TouchPhase::Began},
                   {7, P, {}, TouchPhase::Canceled},
                   {1, P, {}, TouchPhase::Moved},
                   {3, P, {}, TouchPhase::Ended}};
    world.Step(1.f / 30.f);
    EXPECT_EQ(log, (std::vector<std::string>{"stationary4", "began2", "canceled7", "moved1", "ended3"}));
}

TEST(TouchEvents, AnUnknownPhaseEndsTheFramesTouchProcessing) {
    World world;
    auto& input = GameObject::Create("input").AddComponent<ScriptedInteractor>();
    int began = 0;
    input.OnTouchBeginEvent += [&](Touch) { ++began; };
    // 9 is cast in as a phase the interactor does not know; the valid Began after it shows whether
    // processing went on.
    input.frame = {{0, P, {}, static_cast<TouchPhase>(9)}, {1, P, {}, TouchPhase::Began}};
    // Has to exist before the step, since the message is logged during it.
    ScopedLogCapture capture;
    world.Step(1.f / 30.f);
    EXPECT_EQ(began, 0) << "touches after the bad one are not processed";
    EXPECT_TRUE(capture.Contains("touch phase 9"));
    input.frame = {{1, P, {}, TouchPhase::Began}};
    world.Step(1.f / 30.f);
    EXPECT_EQ(began, 1) << "the next frame starts afresh";
}

// The exception must not leave World::Step: it ends this frame's touches, so finger 1 gets no
// ended event, and its text reaches the log.
TEST(TouchEvents, AThrowingSubscriberStopsTheRestOfTheFrame) {
    World world;
    auto& input = GameObject::Create("input").AddComponent<ScriptedInteractor>();
    int ended = 0;
    input.OnTouchBeginEvent += [](Touch) { throw std::runtime_error("subscriber failed"); };
    input.OnTouchEndedEvent += [&](Touch) { ++ended; };
    input.frame = {{0, P, {}, TouchPhase::Began}, {1, P, {}, TouchPhase::Ended}};
    ScopedLogCapture capture;
    world.Step(1.f / 30.f);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(capture.Contains("subscriber failed"));
}

// No step is needed, as the queries read the current touches directly. With one touch, index 5 is
// past the end and gives the fallback values, while index 0 gives the real ones.
TEST(TouchQueries, IndicesPastTheLastTouchAreCanceledAtTheOrigin) {
    World world;
    auto& input = GameObject::Create("input").AddComponent<ScriptedInteractor>();
    input.frame = {{0, {12, 34}, {}, TouchPhase::Moved}};
    EXPECT_EQ(input.GetTouchState(5), TouchPhase::Canceled);
    EXPECT_EQ(input.GetTouchPosition(5), Vector2(0, 0));
    EXPECT_EQ(input.GetTouchState(0), TouchPhase::Moved);
    EXPECT_EQ(input.GetTouchPosition(0), Vector2(12, 34));
}

TEST(EngineTouches, FingersFromTheInputModuleReachTheEvents) {
    World world;
    auto& input = GameObject::Create("input").AddComponent<TouchInteractor>();
    // Checked before the first step, so adding the component must be enough to switch it on.
    EXPECT_TRUE(InputSystem::Of(world).MultiTouchEnabled()) << "the interactor switches multi-touch on";
    std::vector<Vector2> began;
    std::vector<Vector2> moved;
    input.OnTouchBeginEvent += [&](Touch t) { began.push_back(t.position); };
    input.OnTouchMovedEvent += [&](Touch t) { moved.push_back(t.deltaPosition); };
    // Both fingers go down before the same step, so both begin in it, in the order they were
    // pressed.
    InputSystem::Of(world).FingerDown(0, {10, 20});
    InputSystem::Of(world).FingerDown(1, {300, 20});
    world.Step(1.f / 30.f);
    // Only finger 1 moves, from x 300 to 330, so the single moved event carries (30, 0) and finger
    // 0 adds none.
    InputSystem::Of(world).FingerMove(1, {330, 20});
    world.Step(1.f / 30.f);
    EXPECT_EQ(began, (std::vector<Vector2>{{10, 20}, {300, 20}}));
    EXPECT_EQ(moved, (std::vector<Vector2>{{30, 0}}));
}

// The simulator, driven by the mouse through the input module.
class Simulator : public ::testing::Test {
protected:
    void SetUp() override {
        sim = &GameObject::Create("input").AddComponent<TouchSimulator>();
        // Stores a copy of the touch beside the event name, so tests can check positions and
        // deltas after later steps.
        auto note = [this](const char* what) { return [this, what](Touch t) { log.push_back({what, t}); }; };
        sim->OnTouchBeginEvent += note("began");
        sim->OnTouchMovedEvent += note("moved");
        sim->OnTouchEndedEvent += note("ended");
        sim->OnTouchCanceledEvent += note("canceled");
    }
    InputSystem& Mouse() { return InputSystem::Of(world); }
    void Step() { world.Step(1.f / 30.f); }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& [what, _] : log)
            n.push_back(what);
        return n;
    }
    World world;
    TouchSimulator* sim = nullptr;
    std::vector<std::pair<std::string, Touch>> log;
};

// Even with no button held the simulator reports one touch, in the canceled phase, so callers
// cannot take a count of 1 to mean a press.
TEST_F(Simulator, WithoutTheButtonEveryFrameIsCanceled) {
    Step();
    Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"canceled", "canceled"}));
    EXPECT_EQ(sim->TouchCount(), 1);
}

// The move from (50, 60) to (80, 100) between steps gives the delta (30, 40), and the release
// reports the last mouse position.
TEST_F(Simulator, PressHoldMoveRelease) {
    Mouse().MouseMove({50, 60});
    Mouse().MouseButtonEvent(MouseButton::Left, true);
    Step();
    Step(); // held still: Moved with no movement
    Mouse().MouseMove({80, 100});
    Step();
    Mouse().MouseButtonEvent(MouseButton::Left, false);
    Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"began", "moved", "moved", "ended"}));
    EXPECT_EQ(log[0].second.position, Vector2(50, 60));
    EXPECT_EQ(log[1].second.deltaPosition, Vector2(0, 0));
    EXPECT_EQ(log[2].second.deltaPosition, Vector2(30, 40));
    EXPECT_EQ(log[3].second.position, Vector2(80, 100));
    EXPECT_EQ(sim->GetTouchPosition(3), Vector2(80, 100)) << "the mouse position, whatever the index";
}

// Both button events arrive before the first step. The press wins that frame, and the next one is
// already canceled, so no ended event is raised for this press.
TEST_F(Simulator, PressAndReleaseWithinOneFrameIsBeganOnly) {
    Mouse().MouseButtonEvent(MouseButton::Left, true);
    Mouse().MouseButtonEvent(MouseButton::Left, false);
    Step();
    Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"began", "canceled"}));
}

class TouchSystemSetup : public ::testing::Test {
protected:
    // The platform is set through a static call and outlasts the test's World, so without this
    // later tests would run as Linux or Android.
    void TearDown() override { Platform::SetCurrent(saved); }
    // Initialised when the fixture is built, before the test body changes the platform.
    RuntimePlatform saved = Platform::Current();
};

// Passing true puts the object in the persistent scene; the phone test passes false and expects it
// elsewhere.
TEST_F(TouchSystemSetup, DesktopGetsTheSimulatorBoundAsTheInteractor) {
    World world;
    Platform::SetCurrent(RuntimePlatform::Linux);
    TouchInteractor& made = TouchInteractor::InitializeTouchSystem(world.ProjectContainer(), true);
    EXPECT_NE(dynamic_cast<TouchSimulator*>(&made), nullptr);
    // Comparing addresses shows that the container hands out the very object that was made, not a
    // second one.
    EXPECT_EQ(&world.ProjectContainer().Resolve<TouchInteractor>(), &made);
    EXPECT_EQ(made.GetGameObject().Name(), "TouchInteractor");
    EXPECT_EQ(made.GetGameObject().GetScene(), &world.PersistentScene());
}

TEST_F(TouchSystemSetup, PhonesGetTheRealInteractor) {
    World world;
    Platform::SetCurrent(RuntimePlatform::Android);
    TouchInteractor& made = TouchInteractor::InitializeTouchSystem(world.ProjectContainer(), false);
    // A null cast result means the object is not a simulator.
    EXPECT_EQ(dynamic_cast<TouchSimulator*>(&made), nullptr);
    EXPECT_NE(made.GetGameObject().GetScene(), &world.PersistentScene());
}

} // namespace
