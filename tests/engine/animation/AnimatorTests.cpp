/*
 * Drives an animator through whole frames or single manual updates and checks the poses, states,
 * events and callbacks that result. Each test builds a controller from parameters, states and
 * transitions, hands it to the animator of a small two-object rig and then lets time pass. A state
 * is entered in one update at its first pose and starts to advance in the next, so a run of n
 * frames from entry contains n - 1 frames of play; many of the frame counts depend on this. Events
 * arrive at a log component on the animator's own object, while state changes are seen by a
 * behaviour attached to the controller.
 */
#include <Engine/Animation/Animator.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Also the unit behind the frame counts: 30 steps make one second of clip time.
constexpr float kFrame = 1.f / 30.f;

// Counts the named messages its object receives (what animation events call).
class EventLog : public Component {
public:
    // Returning false tells the sender that nobody took the message. That name is not recorded
    // either, so a test can produce an event without a receiver while this component is present.
    bool ReceiveMessage(std::string_view name, const MessageArgument& argument) override {
        if (name == "Unhandled")
            return false;
        calls.push_back(std::string(name));
        lastFloat = argument.floatValue;
        return true;
    }
    std::vector<std::string> calls;
    // Overwritten by each accepted message, so it holds the argument of the latest one only.
    float lastFloat = 0.f;
};

// What the steal sequence's behaviour does: report once when a non-looping state
// has played through (normalised time past 1).
class StateEndReporter : public StateMachineBehaviour {
public:
    // Clearing the latch on entry lets a replay of the same state report its end again.
    void OnStateEnter(Animator&, const AnimatorStateInfo& state) override {
        ended = false;
        entered.push_back(std::string(state.name));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& state) override {
        // The time keeps growing after the end, so without the latch an ending would be counted on
        // every later frame. The comparison is strict: exactly 1 is not yet an ending.
        if (!state.loop && !ended && state.normalizedTime > 1.f) {
            ended = true;
            ++endings;
        }
    }
    bool ended = false;
    int endings = 0;
    std::vector<std::string> entered;
};

// Two keys on the child path "Hand" give a straight move over the given length. The clip has no
// events and does not loop unless the caller adds that.
std::shared_ptr<AnimationClip> MoveClip(const std::string& name, Vector3 from, Vector3 to,
                                        float length = 1.f) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->AddPositionKey("Hand", 0.f, from).AddPositionKey("Hand", length, to);
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        root = &GameObject::Create("Rig");
        // The name matters: clips address this object by the path "Hand", relative to the object
        // that carries the animator.
        hand = &GameObject::Create("Hand", &root->GetTransform()).GetTransform();
        log = &root->AddComponent<EventLog>();
        animator = &root->AddComponent<Animator>();
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }

    World world;
    GameObject* root = nullptr;
    Transform* hand = nullptr;
    EventLog* log = nullptr;
    Animator* animator = nullptr;
};

// Bag animations chosen by "item_type", as the steal behaviour's handler uses them.
std::shared_ptr<AnimatorController> BagController() {
    // The first state added is where the animator starts, so idle is the resting state. An item
    // type that has no transition, such as 5, leaves the animator there.
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("steal").AddInteger("item_type");
    c->AddState("idle", MoveClip("idle", {0, 0, 0}, {0, 0, 0}));
    c->AddState("generic", MoveClip("generic", {1, 0, 0}, {1, 1, 0}));
    c->AddState("globe", MoveClip("globe", {3, 0, 0}, {3, 1, 0}));
    c->AddState("trophy", MoveClip("trophy", {7, 0, 0}, {7, 1, 0}));
    // Both conditions must hold: the trigger says when, the integer says which. Each target has
    // its own x in its first pose (1, 3 or 7), so the pose alone reveals the state chosen.
    c->AddAnyStateTransition("generic").When("steal").WhenInt("item_type", ConditionMode::Equals, 0);
    c->AddAnyStateTransition("globe").When("steal").WhenInt("item_type", ConditionMode::Equals, 3);
    c->AddAnyStateTransition("trophy").When("steal").WhenInt("item_type", ConditionMode::Equals, 7);
    return c;
}

struct SelectCase {
    int itemType;
    const char* state;
    Vector3 firstPose;
};

class AnimatorSelectTest : public AnimatorTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(AnimatorSelectTest, TriggerWithIntegerConditionSelectsStateAndTakesItsFirstPoseAtOnce) {
    const SelectCase c = GetParam();
    animator->SetController(BagController());
    animator->SetEnabled(false);
    // A start value that no clip contains: a blend, or a pose that was never written, would leave
    // a trace of -9 in the result.
    hand->SetLocalPosition({-9, -9, -9});
    static const int itemType = Animator::StringToHash("item_type");
    static const int steal = Animator::StringToHash("steal");
    // The integer is set before the update that reads the trigger, as both are evaluated together
    // there.
    animator->SetInteger(itemType, c.itemType);
    animator->SetTrigger(steal);
    animator->Update(kFrame); // one manual frame on a disabled animator, as MakeTransition does
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName(c.state));
    // An exact comparison, which also shows that the entering update does not advance the clip: a
    // frame of play would already have raised y to about 0.033.
    EXPECT_EQ(hand->LocalPosition(), c.firstPose) << "the state's first pose, not a blend";
    EXPECT_FALSE(animator->IsTriggerSet(steal)) << "the transition consumed its trigger";
    StepFrames(10);
    EXPECT_EQ(hand->LocalPosition(), c.firstPose) << "a disabled animator does not play on";
}

INSTANTIATE_TEST_SUITE_P(ItemTypes, AnimatorSelectTest,
                         ::testing::Values(SelectCase{0, "generic", {1, 0, 0}},
                                           SelectCase{3, "globe", {3, 0, 0}},
                                           SelectCase{7, "trophy", {7, 0, 0}}));

// A trigger is used up by the transition it fires, not by time passing. It therefore survives the
// frame with type 5 and takes effect as soon as the type becomes 3, without being set again.
TEST_F(AnimatorTest, UnmatchedConditionKeepsTheStateAndTheTrigger) {
    animator->SetController(BagController());
    animator->SetInteger("item_type", 5);
    animator->SetTrigger("steal");
    world.Step(kFrame);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("idle"));
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("steal")));
    animator->SetInteger("item_type", 3);
    world.Step(kFrame);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("globe"));
}

TEST_F(AnimatorTest, SamplesKeysWithInterpolation) {
    auto clip = std::make_shared<AnimationClip>("swing");
    clip->AddPositionKey("Hand", 0.f, {0, 0, 0}).AddPositionKey("Hand", 1.f, {2, 4, 0});
    clip->AddRotationKey("Hand", 0.f, Math::Identity()).AddRotationKey("Hand", 1.f, Math::Euler(0, 90, 0));
    // The empty path addresses the animator's own object, which is why the scale is read from the
    // root below. This track ends at 0.5 s, earlier than the others, and must hold its last value
    // on its own.
    clip->AddScaleKey("", 0.f, Vector3(1)).AddScaleKey("", 0.5f, Vector3(3));
    // Stretches the clip beyond its last key at 1 s, so that the row at 1.5 s is still inside the
    // clip and tests holding.
    clip->SetLength(2.f);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("swing", clip);
    animator->SetController(c);
    // Disabled, so that only the manual updates below move time on.
    animator->SetEnabled(false);
    struct Expect {
        float time;
        Vector3 position;
        float yaw;
        float scale;
    };
    // At 0.25 s position and yaw are a quarter of the way, (0.5, 1, 0) and 22.5 degrees, while the
    // scale is halfway to its key at 0.5 s, so 1 + 2 * 0.5 = 2.
    const Expect table[] = {
        {0.f, {0, 0, 0}, 0.f, 1.f},  {0.25f, {0.5f, 1, 0}, 22.5f, 2.f}, {0.5f, {1, 2, 0}, 45.f, 3.f},
        {1.f, {2, 4, 0}, 90.f, 3.f}, {1.5f, {2, 4, 0}, 90.f, 3.f}, // past the last key: held
    };
    float at = 0.f;
    animator->Update(0.f); // enters at time 0
    for (const Expect& e : table) {
        // Update takes a step, not a time, so the table's absolute times are turned into
        // differences. The rows must stay in ascending order.
        animator->Update(e.time - at);
        at = e.time;
        EXPECT_NEAR(glm::distance(hand->LocalPosition(), e.position), 0.f, 1e-4f) << "t=" << e.time;
        // Compared as an angular difference, so equivalent angles a full turn apart would still
        // agree.
        EXPECT_NEAR(Math::DeltaAngle(hand->LocalEulerAngles().y, e.yaw), 0.f, 0.05f) << "t=" << e.time;
        EXPECT_NEAR(root->GetTransform().LocalScale().x, e.scale, 1e-4f) << "t=" << e.time;
    }
}

TEST_F(AnimatorTest, EventAtAClipTimeCallsItsHandlerOncePerPlay) {
    auto clip = MoveClip("bag", {0, 0, 0}, {1, 0, 0});
    // Added out of order on purpose for the check below: calls must come by clip time (0.2, 0.5,
    // 1), not by order of adding. The event at 1 s lies exactly on the end of the clip and must
    // not be lost.
    clip->AddEvent(0.5f, "PlacedInBag").AddEvent(1.f, "AnimEnded").AddEvent(0.2f, "ContinuousHaptic", 0.4f);
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("steal");
    c->AddState("idle", nullptr).AddState("bag", clip);
    c->AddAnyStateTransition("bag").When("steal");
    animator->SetController(c);
    animator->SetTrigger("steal");
    // Two seconds for a one-second clip, so an event that fired again after the end would appear
    // as an extra call.
    StepFrames(60);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"ContinuousHaptic", "PlacedInBag", "AnimEnded"}));
    // The last event carries no argument and delivers 0, which replaces the 0.4 of the haptic
    // event.
    EXPECT_FLOAT_EQ(log->lastFloat, 0.f);
    log->calls.clear();
    // The animator is still in "bag", so this also shows that an any-state transition may lead
    // back into the current state.
    animator->SetTrigger("steal"); // plays again from the start
    StepFrames(60);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"ContinuousHaptic", "PlacedInBag", "AnimEnded"}));
}

TEST_F(AnimatorTest, LoopingClipCallsItsEventOnceEveryLoop) {
    auto clip = MoveClip("spin", {0, 0, 0}, {1, 0, 0});
    clip->SetLooping(true);
    clip->AddEvent(0.f, "Tick");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("spin", clip);
    animator->SetController(c);
    // The first frame only enters, so 89 frames of play reach 2.97 s, just short of a fourth tick
    // at 3 s.
    StepFrames(90); // 3 s: entered at 0, then loops at 1 s and 2 s
    EXPECT_EQ(log->calls.size(), 3u);
    EXPECT_TRUE(animator->GetCurrentStateInfo().loop);
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnce) {
    auto clip = MoveClip("x", {0, 0, 0}, {1, 0, 0});
    clip->AddEvent(0.1f, "Unhandled").SetLooping(true);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("x", clip);
    animator->SetController(c);
    ScopedLogCapture capture;
    // The 69 frames of play cover 2.3 s, so the event at 0.1 s comes round three times (0.1, 1.1
    // and 2.1 s) and still gives one warning.
    StepFrames(70);
    int warnings = 0;
    for (const auto& line : capture.Lines())
        warnings += line.message.find("\"Unhandled\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, NormalisedTimePassesOneOnceForANonLoopingState) {
    auto hold = MoveClip("hold", {0, 0, 0}, {1, 0, 0});
    auto loop = MoveClip("loop", {0, 0, 0}, {1, 0, 0});
    loop->SetLooping(true);
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("hold").AddTrigger("loop");
    c->AddState("idle", nullptr).AddState("hold", hold).AddState("loop", loop);
    c->AddAnyStateTransition("hold").When("hold");
    c->AddAnyStateTransition("loop").When("loop");
    // Attached to the controller but fetched from the animator, which has it to give once the
    // controller is set.
    c->AddBehaviour<StateEndReporter>();
    animator->SetController(c);
    auto* reporter = animator->GetBehaviour<StateEndReporter>();
    ASSERT_NE(reporter, nullptr);
    animator->SetTrigger("hold");
    // That puts the normalised time at 29 / 30, about 0.97, so the end must not have been reported
    // yet.
    StepFrames(30); // entered in the first, then 29 frames of play
    EXPECT_EQ(reporter->endings, 0);
    // Now 89 frames of play, about 2.97 lengths of the clip: far past the end, yet reported once.
    StepFrames(60);
    EXPECT_EQ(reporter->endings, 1);
    EXPECT_GT(animator->GetCurrentStateInfo().normalizedTime, 2.f) << "it goes on counting";
    animator->SetTrigger("hold"); // the same state again restarts it
    // 39 frames of play after re-entry, 1.3 lengths, enough for a second ending.
    StepFrames(40);
    EXPECT_EQ(reporter->endings, 2);
    animator->SetTrigger("loop");
    StepFrames(90);
    EXPECT_EQ(reporter->endings, 2) << "looping states never end";
    // The trigger was set before the first update: the entry state was passed over at once.
    EXPECT_EQ(reporter->entered, (std::vector<std::string>{"hold", "hold", "loop"}));
}

TEST_F(AnimatorTest, ManualUpdateWhileDisabledAndStateKeptAcrossDisable) {
    auto c = std::make_shared<AnimatorController>();
    // 30 units in one second make one unit per frame, so x directly counts the frames played.
    c->AddState("move", MoveClip("move", {0, 0, 0}, {30, 0, 0}, 1.f));
    animator->SetController(c);
    world.Step(kFrame); // enters at its first pose
    world.Step(kFrame);
    EXPECT_NEAR(hand->LocalPosition().x, 1.f, 1e-3f);
    animator->SetEnabled(false);
    StepFrames(5);
    EXPECT_NEAR(hand->LocalPosition().x, 1.f, 1e-3f);
    // A manual update plays on even though the component is disabled; the five world steps before
    // it added nothing.
    animator->Update(kFrame);
    EXPECT_NEAR(hand->LocalPosition().x, 2.f, 1e-3f);
    animator->SetEnabled(true);
    world.Step(kFrame);
    EXPECT_NEAR(hand->LocalPosition().x, 3.f, 1e-3f) << "goes on from where it was";
}

TEST_F(AnimatorTest, PlaysAfterUpdateAndBeforeLateUpdate) {
    // Records the hand's position at two points of the same frame. The initial -1 is no pose of
    // the clip, so a callback that never ran would be noticed.
    struct Watcher : Component {
        Transform* target = nullptr;
        float inUpdate = -1.f, inLateUpdate = -1.f;
        void Update() override { inUpdate = target->LocalPosition().x; }
        void LateUpdate() override { inLateUpdate = target->LocalPosition().x; }
    };
    auto& watcher = root->AddComponent<Watcher>();
    watcher.target = hand;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("move", MoveClip("move", {0, 0, 0}, {30, 0, 0}, 1.f));
    animator->SetController(c);
    // The poses of the three frames are x = 0, 1 and 2. In the third, Update still sees 1 and
    // LateUpdate already sees 2, so code that must follow the animated pose belongs in LateUpdate.
    StepFrames(3);
    EXPECT_NEAR(watcher.inUpdate, 1.f, 1e-3f);     // last frame's pose
    EXPECT_NEAR(watcher.inLateUpdate, 2.f, 1e-3f); // this frame's
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheEndOfTheState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("success", MoveClip("success", {0, 0, 0}, {1, 0, 0}, 0.5f));
    c->AddState("idle", MoveClip("idle", {5, 0, 0}, {5, 0, 0}));
    // The exit time is in lengths of the state, not seconds: 1 means the end of the 0.5 s clip, 15
    // frames of play. The transition has no other condition.
    c->AddTransition("success", "idle").AfterExitTime(1.f);
    animator->SetController(c);
    StepFrames(15); // 14 frames of play: not yet at the end
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("success"));
    // The first of these frames brings play to exactly 0.5 s; the second is slack for rounding in
    // the summed steps.
    StepFrames(2);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("idle"));
    EXPECT_EQ(hand->LocalPosition(), Vector3(5, 0, 0));
}

// Two kinds of mistake are handled differently. Building a faulty controller or clip throws at
// once, while trouble found during play is logged and the animation carries on.
TEST_F(AnimatorTest, SetUpMistakesAreReportedClearly) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("go");
    c->AddState("a", nullptr);
    // Both ends of a transition must already exist, so states have to be added before the
    // transitions that name them.
    EXPECT_THROW(c->AddTransition("a", "missing"), std::invalid_argument);
    // The parameter exists but is a trigger, so an integer comparison on it is refused.
    EXPECT_THROW(c->AddAnyStateTransition("a").WhenInt("go", ConditionMode::Equals, 1),
                 std::invalid_argument);
    // State names are unique within a controller, since transitions refer to states by name.
    EXPECT_THROW(c->AddState("a", nullptr), std::invalid_argument);
    EXPECT_THROW(AnimationClip("c").AddPositionKey("x", -1.f, {}), std::invalid_argument);

    auto clip = std::make_shared<AnimationClip>("walk");
    // The rig has no "Leg" child, so one track of this clip has a target and the other has none.
    clip->AddPositionKey("Hand", 0.f, {1, 2, 3}).AddPositionKey("Leg", 0.f, {4, 5, 6});
    auto d = std::make_shared<AnimatorController>();
    d->AddState("walk", clip);
    animator->SetController(d);
    // Starts before both the unknown trigger and the first step, so the messages of either are
    // captured.
    ScopedLogCapture capture;
    animator->SetTrigger("nope");
    world.Step(kFrame);
    EXPECT_TRUE(capture.Contains("no trigger parameter with id"));
    EXPECT_TRUE(capture.Contains("\"Leg\", which is not a child path"));
    EXPECT_EQ(hand->LocalPosition(), Vector3(1, 2, 3)) << "the tracks that resolve still play";
}

} // namespace
