// The hand: its joint order and paths, visible and mesh-less hands matching
// joint for joint, the geometry switch, the poses doing what they say, and the
// animator reaching each state from its trigger and integer, stepped by hand.

#include "Models/Models.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace Engine;
namespace Models = Content::Models;
using Models::HandPose;

namespace {

// Builds hands in a bare world and checks their skeleton, poses and animation without running the
// game loop. One joint order ties it together: BuildHand returns the joints in it,
// HandPoseRotations returns a rotation for each in it, and the tests pair the two by index. Poses
// are judged by where the fingertips end up in the hand root's space, so the stage's placement
// doesn't matter. The animator tests reuse the fixture and advance time themselves, in steps of
// this frame length or in longer jumps.
constexpr float Frame = 1.f / 30.f;

// Degrees between two rotations (atan2 keeps it exact near zero, where acos is not).
float Angle(const Quaternion& a, const Quaternion& b) {
    // The rotation that leads from a to b. Its vector part has length sin(half angle) and w is
    // cos(half angle), so a quarter turn gives 0.707 and 0.707, atan2 gives 45 degrees and
    // doubling gives 90. The absolute value of w is needed because q and -q are the same rotation:
    // without it a pair differing only in sign would read as 360 degrees.
    const Quaternion d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    return 2.f * std::atan2(glm::length(Vector3(d.x, d.y, d.z)), std::fabs(d.w)) * Math::Rad2Deg;
}

class Hand : public ::testing::Test {
protected:
    World world;
    // Initialised from world, so it has to stay declared after it.
    GameObject& stage = world.CreateGameObject("Stage");

    // Overwrites the rotation of each joint, so poses can be applied one after another without a
    // reset; joint positions are left as they are.
    static void Apply(Models::HandModel& hand, HandPose pose) {
        const auto rotations = Models::HandPoseRotations(pose);
        for (std::size_t i = 0; i < hand.joints.size(); ++i)
            hand.joints[i]->SetLocalRotation(rotations[i]);
    }
    // A fingertip in the hand root's space: the end of the finger's last segment.
    static Vector3 Tip(const Models::HandModel& hand, int finger) {
        // Joint 0 is the palm and each finger has three joints after it, thumb first: finger 0
        // ends at joint 3, finger 1 (index) at 6 and finger 4 (pinky) at 15.
        const Transform* last = hand.joints[static_cast<std::size_t>(3 * finger + 3)];
        // Reads the segment's mesh, so this works only on a hand built visible; a rig-only hand
        // has no renderer here.
        const auto* r = last->GetGameObject().GetComponent<Render::MeshRenderer>();
        // Segments extend along their own +Z, so the largest Z among the vertices is the length of
        // the last one.
        float reach = 0.f;
        for (const auto& v : r->GetMesh()->vertices)
            reach = std::max(reach, v.position.z);
        return hand.root->GetTransform().InverseTransformPoint(last->TransformPoint({0, 0, reach}));
    }
};

TEST_F(Hand, JointsComeInTheirFixedOrderAndResolveByPath) {
    // Tip, Apply and the pose rotations all count on these positions in the list, and animation
    // tracks find joints by these paths. A reordered or renamed joint therefore breaks more than
    // this test.
    const std::vector<std::string> expected{"Palm",
                                            "Palm/Thumb1",
                                            "Palm/Thumb1/Thumb2",
                                            "Palm/Thumb1/Thumb2/Thumb3",
                                            "Palm/Index1",
                                            "Palm/Index1/Index2",
                                            "Palm/Index1/Index2/Index3",
                                            "Palm/Middle1",
                                            "Palm/Middle1/Middle2",
                                            "Palm/Middle1/Middle2/Middle3",
                                            "Palm/Ring1",
                                            "Palm/Ring1/Ring2",
                                            "Palm/Ring1/Ring2/Ring3",
                                            "Palm/Pinky1",
                                            "Palm/Pinky1/Pinky2",
                                            "Palm/Pinky1/Pinky2/Pinky3"};
    EXPECT_EQ(Models::HandJointPaths(), expected);
    EXPECT_EQ(static_cast<std::size_t>(Models::HandJointCount), expected.size());
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "visible" : "rig only");
        Models::HandModel hand = Models::BuildHand(stage.GetTransform(), visible);
        ASSERT_EQ(hand.joints.size(), expected.size());
        EXPECT_EQ(hand.jointPaths, expected);
        // Paths start below the hand's root, so the root's own name is not part of them.
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(hand.root->GetTransform().Find(expected[i]), hand.joints[i]) << expected[i];
    }
}

TEST_F(Hand, VisibleAndMeshlessHandsMatchJointForJoint) {
    Models::HandModel visible = Models::BuildHand(stage.GetTransform(), true);
    Models::HandModel rig = Models::BuildHand(stage.GetTransform(), false);
    ASSERT_EQ(visible.joints.size(), rig.joints.size());
    for (std::size_t i = 0; i < rig.joints.size(); ++i) {
        SCOPED_TRACE(visible.jointPaths[i]);
        EXPECT_EQ(visible.joints[i]->GetGameObject().Name(), rig.joints[i]->GetGameObject().Name());
        EXPECT_NEAR(glm::length(visible.joints[i]->LocalPosition() - rig.joints[i]->LocalPosition()), 0.f,
                    1e-6f);
        EXPECT_NEAR(Angle(visible.joints[i]->LocalRotation(), rig.joints[i]->LocalRotation()), 0.f, 1e-3f);
        // Child counts can agree because a visible joint carries its mesh on its own object, as
        // the next check shows, and not on an extra child.
        EXPECT_EQ(visible.joints[i]->ChildCount(), rig.joints[i]->ChildCount());
        EXPECT_NE(visible.joints[i]->GetGameObject().GetComponent<Render::MeshRenderer>(), nullptr);
    }
    EXPECT_TRUE(rig.renderers.empty());
    EXPECT_TRUE(rig.root->GetComponentsInChildren<Render::MeshRenderer>(true).empty());
    // A rig-only hand has no geometry switch at all, so code that handles both kinds must test for
    // null.
    EXPECT_EQ(rig.geometry, nullptr);
    EXPECT_EQ(visible.renderers.size(), visible.joints.size());
}

TEST_F(Hand, IsAboutAQuarterMetreFromCuffToFingertip) {
    Models::HandModel hand = Models::BuildHand(stage.GetTransform(), true);
    Apply(hand, HandPose::Open);
    // Starting values on the wrong sides, one metre out, so the first vertex of a hand this small
    // replaces both.
    float lo = 1.f, hi = -1.f;
    for (const auto* r : hand.renderers) {
        // Takes a vertex from its mesh to the world and from there into the root's space, so bent
        // joints are included and the hand's own placement drops out.
        const Matrix4 m =
            hand.root->GetTransform().WorldToLocalMatrix() * r->GetTransform().LocalToWorldMatrix();
        for (const auto& v : r->GetMesh()->vertices) {
            const float z = (m * Vector4(v.position, 1.f)).z;
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
    }
    EXPECT_GT(hi - lo, 0.22f);
    EXPECT_LT(hi - lo, 0.29f);
    // Finger 2 is the middle finger.
    EXPECT_GT(Tip(hand, 2).z, 0.18f) << "the fingers point along +Z";
}

TEST_F(Hand, TheGeometrySwitchHidesTheMeshesButNotTheJoints) {
    Models::HandModel hand = Models::BuildHand(stage.GetTransform(), true);
    ASSERT_NE(hand.geometry, nullptr);
    EXPECT_EQ(hand.geometry->GetTransform().Parent(), &hand.root->GetTransform());
    auto shown = [&] {
        return std::count_if(hand.renderers.begin(), hand.renderers.end(),
                             [](auto* r) { return r->IsActiveAndEnabled(); });
    };
    EXPECT_EQ(shown(), static_cast<long>(hand.renderers.size()));
    // The renderers sit on the joint objects and the joints stay active, so hiding has to work on
    // the renderers and not by switching off their objects. What else hangs on the joints can thus
    // remain visible.
    hand.geometry->SetActive(false);
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(hand.joints.back()->GetGameObject().ActiveInHierarchy());
    // Hiding and showing the whole hand keeps the geometry hidden while its switch is off...
    hand.root->SetActive(false);
    hand.root->SetActive(true);
    EXPECT_EQ(shown(), 0);
    // ...and shows it again once the switch is on.
    hand.geometry->SetActive(true);
    EXPECT_EQ(shown(), static_cast<long>(hand.renderers.size()));
}

TEST_F(Hand, EveryPoseTurnsEveryJointAndDoesWhatItsNameSays) {
    for (HandPose pose : Models::AllHandPoses) {
        SCOPED_TRACE(std::string(Models::HandPoseName(pose)));
        const auto rotations = Models::HandPoseRotations(pose);
        ASSERT_EQ(rotations.size(), static_cast<std::size_t>(Models::HandJointCount));
        // Apply hands these to the joints as they are, so they must already be unit quaternions to
        // be pure rotations.
        for (const Quaternion& q : rotations)
            EXPECT_NEAR(glm::length(q), 1.f, 1e-4f);
    }
    Models::HandModel hand = Models::BuildHand(stage.GetTransform(), true);
    auto spread = [&] {
        // How far the four finger tips lie from the palm's centre, on average.
        float sum = 0.f;
        // Starts at 1 to leave out the thumb, and measures from a point 5 cm along Z from the
        // root.
        for (int f = 1; f <= 4; ++f)
            sum += glm::length(Tip(hand, f) - Vector3(0, 0, 0.05f));
        return sum / 4.f;
    };
    Apply(hand, HandPose::Open);
    const float open = spread();
    Apply(hand, HandPose::Grip);
    const float grip = spread();
    Apply(hand, HandPose::Fist);
    const float fist = spread();
    // The three averages must come in the order open, grip, fist, with margins of 2 cm and 1 cm so
    // that poses that are nearly alike fail.
    EXPECT_GT(open, grip + 0.02f);
    EXPECT_GT(grip, fist + 0.01f);

    Apply(hand, HandPose::Point);
    EXPECT_GT(Tip(hand, 1).z, 0.19f) << "the index stretches out";
    for (int f = 2; f <= 4; ++f)
        EXPECT_LT(Tip(hand, f).z, Tip(hand, 1).z - 0.07f) << "finger " << f << " curls in";

    Apply(hand, HandPose::ThumbsUp);
    const Vector3 thumb = Tip(hand, 0);
    for (int f = 1; f <= 4; ++f)
        EXPECT_GT(thumb.y, Tip(hand, f).y + 0.04f) << "the thumb points up above finger " << f;
}

// The animator, stepped by hand as the game's steal does with it.
class HandAnimator : public Hand {
protected:
    void SetUp() override {
        hand = Models::BuildHand(stage.GetTransform(), true);
        animator = &hand.root->AddComponent<Animator>();
        // Keeps the world from advancing the animator, so time passes only through the tests' own
        // Update calls and the numbers below are exact.
        animator->SetEnabled(false);
        animator->SetController(Models::HandController());
        // This first step lets the controller enter its starting state, which the tests then rely
        // on.
        animator->Update(Frame);
    }
    std::string State() const { return std::string(animator->GetCurrentStateInfo().name); }
    void Fire(const std::string& trigger, int index) {
        // Set before the step because the transition is chosen inside Update, where the trigger
        // and the index are read together. The one Update is enough to change state.
        animator->SetInteger("success_index", index);
        animator->SetTrigger(trigger);
        animator->Update(Frame);
    }

    Models::HandModel hand;
    Animator* animator = nullptr;
};

TEST_F(HandAnimator, StartsIdleAndReachesEveryStateFromEveryOther) {
    EXPECT_EQ(State(), "idle");
    // Trigger, success_index, the state it leads to.
    const struct {
        const char* trigger;
        int index;
        const char* state;
    } cases[] = {{"idle", 0, "idle"},         {"point", 0, "point"},       {"success", 0, "success_0"},
                 {"success", 1, "success_1"}, {"success", 5, "success_0"}, {"point", 1, "point"}};
    // Six cases against six give 36 pairs, including each state to itself. Index 5 shows that an
    // unknown success falls back to success_0, and "point" with index 1 that other triggers ignore
    // the index.
    for (const auto& from : cases)
        for (const auto& to : cases) {
            SCOPED_TRACE(std::string(from.state) + " -> " + to.state + " (" + to.trigger + ", " +
                         std::to_string(to.index) + ")");
            Fire(from.trigger, from.index);
            ASSERT_EQ(State(), from.state);
            // Moves half a second into the first state; otherwise the check for a start at zero
            // could not tell a restarted state from one that simply went on.
            animator->Update(0.5f);
            Fire(to.trigger, to.index);
            EXPECT_EQ(State(), to.state);
            // Holds although Update was given a whole frame: the step that changes state does not
            // also advance the new one.
            EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.f, 1e-6f)
                << "the new state starts at its start";
            for (const char* trigger : {"idle", "success", "point"})
                EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash(trigger)))
                    << trigger << " left pending";
        }
}

TEST_F(HandAnimator, StatesHaveTheirLengthsAndOnlyIdleLoops) {
    const auto controller = Models::HandController();
    // Compares the pointers, so it is the same object that must come back and not an equal copy.
    EXPECT_EQ(controller, Models::HandController()) << "one controller shared by every hand";
    const struct {
        const char* state;
        float length;
        bool loops;
    } cases[] = {
        {"idle", 2.4f, true}, {"success_0", 1.6f, false}, {"success_1", 1.8f, false}, {"point", 3.2f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // A negative result means that no state has this name, so it is checked before being used
        // as an index.
        const int s = controller->FindState(c.state);
        ASSERT_GE(s, 0);
        const auto& clip = controller->States()[static_cast<std::size_t>(s)].clip;
        ASSERT_TRUE(clip);
        EXPECT_FLOAT_EQ(clip->Length(), c.length);
        EXPECT_EQ(clip->IsLooping(), c.loops);
        // Every joint keyed by its path, the palm's position too, the root never.
        std::set<std::string> paths;
        for (const auto& track : clip->Tracks()) {
            // An empty path would address the root itself, and the clip would then overwrite the
            // turn set from outside.
            EXPECT_FALSE(track.path.empty()) << "the game turns the root itself for pointing";
            EXPECT_FALSE(track.rotation.empty()) << track.path;
            EXPECT_EQ(track.scale.size(), 0u);
            if (track.path == "Palm") {
                EXPECT_FALSE(track.position.empty());
            }
            paths.insert(track.path);
        }
        const auto expected = Models::HandJointPaths();
        // As sets, so the order of the tracks is free, but a missing or an additional joint fails.
        EXPECT_EQ(paths, std::set<std::string>(expected.begin(), expected.end()));
        if (c.loops) {
            for (const auto& track : clip->Tracks())
                EXPECT_LT(Angle(AnimationClip::Sample(track.rotation, 0.f),
                                AnimationClip::Sample(track.rotation, c.length)),
                          0.01f)
                    << track.path << " jumps where the loop starts over";
        }
    }
}

TEST_F(HandAnimator, PosesTheJointsAsTheStatesSay) {
    // Returns the largest error in degrees over the joints from the given index on. Passing 1
    // leaves out the palm, for the states where it does not hold the pose's rotation.
    auto near = [&](HandPose pose, std::size_t from) {
        const auto want = Models::HandPoseRotations(pose);
        float worst = 0.f;
        for (std::size_t i = from; i < want.size(); ++i)
            worst = std::max(worst, Angle(hand.joints[i]->LocalRotation(), want[i]));
        return worst;
    };
    // Between two jabs the fingers hold the point pose.
    Fire("point", 0);
    // Firing leaves the state at time zero, so this lands at about 0.967 s of the 3.2 s clip.
    animator->Update(1.f - Frame);
    EXPECT_LT(near(HandPose::Point, 0), 0.5f);
    EXPECT_NEAR(glm::length(hand.joints[0]->LocalPosition()), 0.f, 1e-4f);
    // A finished success holds its last pose however long it waits: the thumbs-up, lifted.
    Fire("success", 0);
    // Far beyond the 1.6 s of success_0, which does not loop and so must stay on its last frame.
    animator->Update(10.f);
    EXPECT_LT(near(HandPose::ThumbsUp, 1), 0.5f);
    // The lift is in the palm's position, which the poses do not contain, so it is checked apart
    // from the rotations.
    EXPECT_GT(hand.joints[0]->LocalPosition().y, 0.02f);
    // A steal fires "idle" on the stopped animator and takes the idle pose at once: the
    // breath starts within a few degrees of the relaxed pose (it ripples from finger to finger).
    animator->SetTrigger("idle");
    animator->Update(Frame);
    EXPECT_EQ(State(), "idle");
    EXPECT_LT(near(HandPose::Relaxed, 1), 4.f);
    // Shows that the lift left over from the success is gone; it would stay if the idle clip had
    // no position track for the palm.
    EXPECT_NEAR(glm::length(hand.joints[0]->LocalPosition()), 0.f, 1e-3f);
    // The idle breath moves the fingers, and the rig's root is never touched.
    const Quaternion before = hand.joints[7]->LocalRotation();
    // Half of the 2.4 s loop, away from the point where the breath returns to its start. Joint 7
    // is the first segment of the middle finger.
    animator->Update(1.2f);
    EXPECT_GT(Angle(before, hand.joints[7]->LocalRotation()), 3.f);
    // Exact equality is meant here: no track writes to the root, so its position must still be the
    // very value it was built with.
    EXPECT_EQ(hand.root->GetTransform().LocalPosition(), Vector3(0.f));
    EXPECT_LT(Angle(hand.root->GetTransform().LocalRotation(), Math::Identity()), 1e-4f);
}

} // namespace
