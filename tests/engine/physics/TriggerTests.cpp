/*
 * Checks which overlaps raise trigger callbacks, when they arrive and who hears them. MakeTrigger
 * builds a box that writes each callback into the fixture's shared list of lines, and the tests
 * step the world and then count or compare those lines. A line names the event, the object that
 * heard it and the other object, so one overlap can give two lines when both sides carry a log.
 * Enters and exits are expected only after a step, so a change made between steps shows up in the
 * next one.
 */
#include "PhysicsTestSupport.h"

#include <Engine/Core/Log.h>
#include <Engine/Core/Time.h>
#include <algorithm>
#include <stdexcept>

using namespace Engine;
using namespace PhysicsTest;

namespace {

class Driver : public Component {
public:
    Vector3 motion{0.f};

protected:
    // Needs a CharacterController on the same object, as the lookup is not checked for null. The
    // motion is a distance per update, not a speed.
    void Update() override { GetGameObject().GetComponent<CharacterController>()->Move(motion); }
};

// Notes whether callbacks arrive inside the physics step.
class StepCheck : public Component {
public:
    // Counts callbacks that came outside the fixed step. Zero also results when none came at all,
    // so a test must check the logged lines too.
    int outside = 0;
    void OnTriggerEnter(Collider&) override { outside += Time::InFixedStep() ? 0 : 1; }
    void OnTriggerExit(Collider&) override { outside += Time::InFixedStep() ? 0 : 1; }
};

class TriggerTest : public PhysicsFixture {
protected:
    // A trigger box of edge `size` at `position`, logging its callbacks.
    BoxCollider& MakeTrigger(const std::string& name, Vector3 position, float size = 1.f) {
        auto& box = MakeBox(name, position, Vector3(size));
        box.SetTrigger(true);
        box.GetGameObject().AddComponent<TriggerLog>(lines);
        return box;
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // One list for all logs of a test, so the order of callbacks on different objects can be
    // compared.
    std::vector<std::string> lines;
};

TEST_F(TriggerTest, CharacterPassingThroughGivesOneEnterAndOneExitToBothObjects) {
    MakeTrigger("Zone", {3, 1, 0}, 1.f);
    auto& cc = MakeCharacter("Player", {0, 1, 0});
    cc.GetGameObject().AddComponent<TriggerLog>(lines);
    auto& check = cc.GetGameObject().AddComponent<StepCheck>();
    cc.GetGameObject().AddComponent<Driver>().motion = {0.2f, 0, 0};
    StepFrames(40); // 8 units: in and out again

    EXPECT_EQ(Count("enter Zone Player"), 1);
    EXPECT_EQ(Count("enter Player Zone"), 1);
    EXPECT_EQ(Count("exit Zone Player"), 1);
    EXPECT_EQ(Count("exit Player Zone"), 1);
    // Two objects with one enter and one exit each; a further line would mean a repeated callback
    // while inside.
    EXPECT_EQ(lines.size(), 4u);
    const auto enter = std::find(lines.begin(), lines.end(), "enter Zone Player");
    const auto exit = std::find(lines.begin(), lines.end(), "exit Zone Player");
    EXPECT_LT(enter, exit);
    EXPECT_EQ(check.outside, 0) << "trigger callbacks must come from the physics step";
}

struct PairCase {
    const char* name;
    int otherBody;        // 0 none, 1 kinematic Rigidbody, 2 dynamic Rigidbody (no gravity)
    bool triggerHasBody;  // a kinematic Rigidbody on the trigger's object
    bool layersSeparated; // the matrix turns the pair off
    // 1 when at least one side has a Rigidbody and the layers may meet, otherwise 0.
    int enters;           // expected on the trigger's object
};

class TriggerPairTest : public TriggerTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairTest, WhichPairsReport) {
    const PairCase c = GetParam();
    auto& zone = MakeTrigger("Zone", {0, 0, 0}, 2.f);
    if (c.triggerHasBody)
        zone.GetGameObject().AddComponent<Rigidbody>().SetKinematic(true);
    auto& ball = GameObject::Create("Ball");
    ball.SetLayer(Layers::NameToLayer("Object"));
    ball.AddComponent<SphereCollider>().SetRadius(0.3f);
    if (c.otherBody > 0) {
        auto& body = ball.AddComponent<Rigidbody>();
        body.SetKinematic(c.otherBody == 1);
        // Without this a dynamic ball would begin to fall; it should stay at the centre of the
        // zone, so that only the bodies and layers decide the result.
        body.SetUseGravity(false);
    }
    if (c.layersSeparated)
        PhysicsOf().SetLayerCollision(Layers::Default, Layers::NameToLayer("Object"), false);
    StepFrames(3);
    // Only the zone carries a log, so the ball's side of the pair is not covered here.
    EXPECT_EQ(Count("enter Zone Ball"), c.enters) << c.name;
}

// GoogleTest accepts only letters and digits in a parameter's name, so the cases run as Case0 to
// Case4 and the readable text appears in failure messages instead.
INSTANTIATE_TEST_SUITE_P(Pairs, TriggerPairTest,
                         ::testing::Values(PairCase{"static trigger, static collider", 0, false, false, 0},
                                           PairCase{"static trigger, kinematic body", 1, false, false, 1},
                                           PairCase{"static trigger, dynamic body", 2, false, false, 1},
                                           PairCase{"trigger with a body, static collider", 0, true, false,
                                                    1},
                                           PairCase{"layers the matrix separates", 2, false, true, 0}),
                         [](const auto& param) { return std::string("Case") + std::to_string(param.index); });

TEST_F(TriggerTest, LeavingTheWorldEndsThePairWithAnExitAtTheNextStep) {
    auto& zone = MakeTrigger("Zone", {0, 1, 0}, 3.f);
    auto& cc = MakeCharacter("Player", {0, 1, 0});
    cc.GetGameObject().AddComponent<TriggerLog>(lines);
    world.Step(kFrame);
    ASSERT_EQ(Count("enter Zone Player"), 1);

    cc.SetEnabled(false);
    EXPECT_EQ(Count("exit Zone Player"), 0) << "exits come from the physics step, not from SetEnabled";
    world.Step(kFrame);
    EXPECT_EQ(Count("exit Zone Player"), 1);
    EXPECT_EQ(Count("exit Player Zone"), 1);

    cc.SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(Count("enter Zone Player"), 2);

    // Deactivating the trigger's own object: both sides still hear the pair end.
    zone.GetGameObject().SetActive(false);
    world.Step(kFrame);
    EXPECT_EQ(Count("exit Zone Player"), 2);
    EXPECT_EQ(Count("exit Player Zone"), 2);
    StepFrames(3);
    // Two rounds of enter and exit, each heard by both objects: 2 x 2 x 2 = 8 lines.
    EXPECT_EQ(lines.size(), 8u) << "nothing more once the pair is over";
}

TEST_F(TriggerTest, DestroyedColliderEndsItsPairsSilently) {
    MakeTrigger("Zone", {0, 1, 0}, 3.f);
    auto& cc = MakeCharacter("Player", {0, 1, 0});
    world.Step(kFrame);
    // Without a proven enter, the missing exit below would say nothing.
    ASSERT_EQ(Count("enter Zone Player"), 1);
    Destroy(cc.GetGameObject());
    StepFrames(3);
    EXPECT_EQ(Count("exit Zone Player"), 0);
    // The one body left is the zone's; the character's has gone with its object.
    EXPECT_EQ(PhysicsOf().BodyCount(), 1u);
}

TEST_F(TriggerTest, MovingFromOneVolumeToTheNextExitsBeforeEntering) {
    MakeTrigger("A", {0, 1, 0}, 1.f);
    MakeTrigger("B", {3, 1, 0}, 1.f);
    auto& cc = MakeCharacter("Player", {0, 1, 0});
    // Keeps the character small enough to touch one zone at a time: A ends at x = 0.5 and B starts
    // at 2.5.
    cc.SetRadius(0.2f);
    cc.SetHeight(0.5f);
    world.Step(kFrame);
    lines.clear();
    // Jumps over the gap, so that leaving A and entering B fall in the same step and their order
    // can be seen.
    cc.GetTransform().SetPosition({3, 1, 0});
    world.Step(kFrame);
    EXPECT_EQ(lines, (std::vector<std::string>{"exit A Player", "enter B Player"}));
}

TEST_F(TriggerTest, ThrowingHandlerIsLoggedAndTheOthersStillHear) {
    struct Thrower : Component {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    auto& zone = MakeBox("Zone", {0, 1, 0}, Vector3(3));
    zone.SetTrigger(true);
    // Added ahead of the log, so an exception that escaped this handler could keep the log from
    // hearing.
    zone.GetGameObject().AddComponent<Thrower>();
    zone.GetGameObject().AddComponent<TriggerLog>(lines);
    MakeCharacter("Player", {0, 1, 0});
    ScopedLogCapture log;
    world.Step(kFrame);
    EXPECT_TRUE(log.Contains("OnTriggerEnter: boom"));
    EXPECT_EQ(Count("enter Zone Player"), 1);
}

TEST_F(TriggerTest, DisabledComponentsHearTooSoThatTheyCanSwitchOn) {
    auto& zone = MakeTrigger("Zone", {0, 1, 0}, 3.f);
    zone.GetGameObject().GetComponent<TriggerLog>()->SetEnabled(false);
    MakeCharacter("Player", {0, 1, 0});
    world.Step(kFrame);
    EXPECT_EQ(Count("enter Zone Player"), 1);
}

TEST_F(TriggerTest, TriggersIgnoreCollidersOfTheirOwnObject) {
    auto& item = GameObject::Create("Item");
    item.AddComponent<BoxCollider>();
    auto& volume = item.AddComponent<SphereCollider>();
    volume.SetTrigger(true);
    volume.SetRadius(2.f);
    // The body matters: two static colliders never report, so without it the empty log would not
    // show that the shared object is the reason. The sphere of radius 2 encloses the box
    // throughout.
    item.AddComponent<Rigidbody>().SetKinematic(true);
    item.AddComponent<TriggerLog>(lines);
    StepFrames(2);
    EXPECT_TRUE(lines.empty());
}

} // namespace
