// Scripted steals: the table of sequences per kind, the generated clips of
// each sequence ("rest", "hold", "tap", "pick"), and the set-up of a scripted
// item (animator, animated hand, close-up camera, event receiver).

#include "Steals/ScriptedSteals.h"

#include "foundation/EnumNames.h"
#include "gameplay/HandRig.h"
#include "gameplay/Laptop.h"
#include "gameplay/StealItemAnimationModel.h"
#include "gameplay/StealItemAnimatorBehaviour.h"
#include "gameplay/StealItemWithAnimation.h"

#include <Engine/Animation/AnimationClip.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/GameObject.h>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Content::Steals {

using Engine::Matrix4;
using Engine::Quaternion;
using Engine::Vector3;
using Game::Components::StealAnimState;
using Game::Level::ItemType;
namespace Math = Engine::Math;

namespace {

// Built once, on the first call, by a lambda that runs on the spot; callers share the same
// constant list. Fields an entry does not set keep the defaults of ScriptedSteal. A phase list
// opens with Tap or Hold and ends with Pick, and PickClip chooses its opening pose by what
// precedes it.
const std::vector<ScriptedSteal>& Table() {
    static const std::vector<ScriptedSteal> table = [] {
        std::vector<ScriptedSteal> t;
        ScriptedSteal laptop;
        laptop.type = ItemType::Laptop;
        laptop.phases = {StealAnimState::Tap, StealAnimState::Pick};
        laptop.pickLift = {0.f, 0.2f, 0.12f};
        laptop.pickTilt = {-18.f, 0.f, 0.f};
        t.push_back(laptop);

        ScriptedSteal clock;
        clock.type = ItemType::WallClock;
        clock.phases = {StealAnimState::Hold, StealAnimState::Pick};
        clock.wiggleDegrees = 9.f;
        // Mostly along +z, the direction in which HoldClip eases a wall-mounted item outwards,
        // with little upward travel.
        clock.pickLift = {0.f, 0.05f, 0.3f};
        clock.pickTilt = {-8.f, 0.f, 12.f};
        t.push_back(clock);

        ScriptedSteal extinguisher;
        extinguisher.type = ItemType::FireExtinguisher;
        extinguisher.phases = {StealAnimState::Hold, StealAnimState::Pick};
        extinguisher.holdSeconds = 0.9f;
        extinguisher.wiggleDegrees = 5.f;
        extinguisher.pickLift = {0.f, 0.3f, 0.14f};
        extinguisher.pickTilt = {-14.f, 0.f, 0.f};
        t.push_back(extinguisher);

        ScriptedSteal mirror;
        mirror.type = ItemType::Mirror;
        mirror.phases = {StealAnimState::Tap, StealAnimState::Pick};
        // The count goes to the item's sequence and not into the clip, which holds a single knock.
        mirror.tapCount = 2;
        mirror.shakeOnHeavyImpact = true;
        mirror.pickLift = {0.f, 0.03f, 0.32f};
        mirror.pickTilt = {12.f, 0.f, -6.f};
        t.push_back(mirror);
        return t;
    }();
    return table;
}

// Rotates first and moves afterwards, so the position is not turned by the rotation.
Matrix4 Pose(const Vector3& p, const Quaternion& q) {
    return glm::translate(Matrix4(1.f), p) * glm::mat4_cast(q);
}
// Meant for the right side of a product, where it moves along the target's own up axis and not the
// item's.
Matrix4 Lift(float up) {
    return glm::translate(Matrix4(1.f), Vector3(0.f, up, 0.f));
}

// Where the clips find things, below the item's root.
struct SequenceRig {
    std::string model;   // the model's root
    std::string display; // the laptop's screen, or empty
    // Must equal the name AddScriptedStealItem gives the hand object; it is spelled out there
    // again.
    std::string hand = "AnimatedHand";
    // Full paths from the item's root, in the joint order of the hand model, which
    // HandPoseRotations is indexed by as well.
    std::vector<std::string> joints;
};

// How far a tap lifts the hand off its target, along the back of the hand.
constexpr float TapLift = 0.075f;

// Turns matrices into keys on named objects. It keeps references to the clip and the rig, so it
// must not outlive them; the clip functions use it as a local.
class ClipWriter {
public:
    ClipWriter(Engine::AnimationClip& clip, const SequenceRig& rig) : _clip(clip), _rig(rig) {}
    void Model(float t, const Matrix4& m) { Key(_rig.model, t, m); }
    // Keys the whole hand's place and the finger joints at the same time, so a pose and its
    // position arrive together. The loop stops at the shorter of the two lists.
    void Hand(float t, const Matrix4& h, Content::Models::HandPose fingers) {
        Key(_rig.hand, t, h);
        const auto rotations = Content::Models::HandPoseRotations(fingers);
        for (std::size_t i = 0; i < _rig.joints.size() && i < rotations.size(); ++i)
            _clip.AddRotationKey(_rig.joints[i], t, rotations[i]);
    }

private:
    // Takes the position from the fourth column and the rotation from the upper 3 by 3 part. That
    // split holds for matrices without scale, which is what products of Pose and Lift are;
    // normalising removes rounding error.
    void Key(const std::string& path, float t, const Matrix4& m) {
        _clip.AddPositionKey(path, t, Vector3(m[3]));
        _clip.AddRotationKey(path, t, glm::normalize(glm::quat_cast(glm::mat3(m))));
    }
    Engine::AnimationClip& _clip;
    const SequenceRig& _rig;
};

// What the clips are built from: the grip and where a tap lands, in the item's space.
struct SequenceShape {
    Matrix4 grip{1.f};
    // Equal to the grip except for the laptop, where it is shifted onto the keys.
    Matrix4 tapTarget{1.f};
    bool wallMounted = false;
};

// Samples the rocking at 13 evenly spaced times. With a wiggle of 9 degrees, the key at u = 1/12
// is 9 * 0.866 * 0.97, about 7.6 degrees. The sine is zero at every third key, so the angle is
// back at zero at the end.
std::shared_ptr<Engine::AnimationClip> HoldClip(const ScriptedSteal& s, const SequenceShape& shape,
                                                const SequenceRig& rig) {
    auto clip = std::make_shared<Engine::AnimationClip>("hold");
    ClipWriter w(*clip, rig);
    constexpr int steps = 12;
    for (int k = 0; k <= steps; ++k) {
        const float u = static_cast<float>(k) / steps;
        const float t = u * s.holdSeconds;
        // Two rocks to and fro, dying down; a standing item rises a little as it comes loose.
        const float angle = s.wiggleDegrees * std::sin(u * 4.f * Math::Pi) * (1.f - 0.35f * u);
        const Vector3 rise =
            shape.wallMounted ? Vector3(0.f, 0.f, 0.012f * u) : Vector3(0.f, 0.015f * u, 0.f);
        const Matrix4 m = Pose(rise, Math::Euler(0.f, 0.f, angle));
        w.Model(t, m);
        // The item's motion times the grip keeps the hand fixed to the item while both rock.
        w.Hand(t, m * shape.grip, Content::Models::HandPose::Grip);
    }
    // The value passed is nine tenths of the clip: 0.81 for the extinguisher's 0.9 s.
    clip->AddEvent(0.f, "ContinuousHaptic", s.holdSeconds * 0.9f);
    clip->SetLength(s.holdSeconds);
    return clip;
}

// One knock that begins and ends with the hand open above the target, so playing it again for a
// further tap continues without a jump.
std::shared_ptr<Engine::AnimationClip> TapClip(const ScriptedSteal&, const SequenceShape& shape,
                                               const SequenceRig& rig) {
    using Content::Models::HandPose;
    auto clip = std::make_shared<Engine::AnimationClip>("tap");
    ClipWriter w(*clip, rig);
    const Matrix4 up = shape.tapTarget * Lift(TapLift);
    w.Hand(0.f, up, HandPose::Open);
    w.Hand(0.13f, shape.tapTarget * Lift(0.005f), HandPose::Relaxed);
    w.Hand(0.2f, shape.tapTarget * Lift(0.01f), HandPose::Relaxed);
    w.Hand(0.42f, up, HandPose::Open);
    // The knock: the item gives a little and springs back.
    const Vector3 give = shape.wallMounted ? Vector3(0.f, 0.f, -0.006f) : Vector3(0.f, -0.004f, 0.f);
    w.Model(0.f, Matrix4(1.f));
    // A second key at rest holds the item still until the hand lands at 0.13; without it the item
    // would start to give from time 0.
    w.Model(0.13f, Matrix4(1.f));
    w.Model(0.17f,
            Pose(give, Math::Euler(shape.wallMounted ? 0.f : 2.f, 0.f, shape.wallMounted ? 3.f : 0.f)));
    w.Model(0.3f, Matrix4(1.f));
    // Set to the moment of the hand's landing key, so the two have to be changed together.
    clip->AddEvent(0.13f, "HeavyHaptic");
    clip->SetLength(0.42f);
    return clip;
}

// Closes the hand on the grip, jolts the item loose and carries it to the full lift and tilt.
// After a tap the hand opens from its raised place over the target; otherwise it already holds the
// grip.
std::shared_ptr<Engine::AnimationClip> PickClip(const ScriptedSteal& s, const SequenceShape& shape,
                                                const SequenceRig& rig, bool afterTap) {
    using Content::Models::HandPose;
    auto clip = std::make_shared<Engine::AnimationClip>("pick");
    ClipWriter w(*clip, rig);
    const Matrix4 rest(1.f);
    // It starts where the phase before left the hand.
    w.Hand(0.f, afterTap ? shape.tapTarget * Lift(TapLift) : shape.grip,
           afterTap ? HandPose::Open : HandPose::Grip);
    w.Model(0.f, rest);
    w.Hand(0.18f, shape.grip, HandPose::Grip);
    // The item rests until the hand has arrived, so it is not seen moving before it is held.
    w.Model(0.18f, rest);
    // The rip: a jolt, then a smooth pull to where the hand carries it off.
    const Matrix4 jolt = Pose(s.pickLift * 0.22f, Math::Euler(s.pickTilt * 0.5f));
    w.Model(0.26f, jolt);
    w.Hand(0.26f, jolt * shape.grip, HandPose::Grip);
    constexpr int steps = 6;
    // Starts at 1 because step 0 would repeat the jolt key at 0.26.
    for (int k = 1; k <= steps; ++k) {
        const float u = static_cast<float>(k) / steps;
        // Smoothstep, slow at both ends. Halfway, u = 0.5 gives e = 0.5, so the lift stands at
        // 0.61, the tilt at 0.75 and the time at 0.58.
        const float e = u * u * (3.f - 2.f * u);
        const float f = 0.22f + 0.78f * e;
        const Matrix4 m = Pose(s.pickLift * f, Math::Euler(s.pickTilt * (0.5f + 0.5f * e)));
        const float t = 0.26f + 0.64f * u;
        w.Model(t, m);
        w.Hand(t, m * shape.grip, HandPose::Grip);
    }
    // The path is filled for a laptop with a display and empty otherwise. The last lid key at 0.15
    // lies ahead of the grip at 0.18.
    if (!rig.display.empty()) {
        // The lid slams shut before the hand takes the laptop.
        clip->AddRotationKey(rig.display, 0.f, Math::Euler(-20.f, 0.f, 0.f));
        clip->AddRotationKey(rig.display, 0.08f, Math::Euler(40.f, 0.f, 0.f));
        clip->AddRotationKey(rig.display, 0.15f, Math::Euler(90.f, 0.f, 0.f));
    }
    // This event and the shake fall between the closed grip at 0.18 and the jolt at 0.26, while
    // the item tears loose.
    clip->AddEvent(0.2f, "HeavyHaptic");
    clip->AddEvent(0.22f, "ShakeCam");
    // The last pull key, 0.26 + 0.64, falls exactly on this end.
    clip->SetLength(0.9f);
    return clip;
}

// Gives each kind of phase one state, however often it is listed, and adds transitions just for
// the states that were made.
std::shared_ptr<const Engine::AnimatorController>
BuildController(const ScriptedSteal& s, const SequenceShape& shape, const SequenceRig& rig) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddTrigger("hold").AddTrigger("tap").AddTrigger("pick");
    // Without keys, so it moves nothing by itself.
    auto rest = std::make_shared<Engine::AnimationClip>("rest");
    rest->SetLength(1.f);
    rest->SetLooping(true);
    controller->AddState("rest", rest);
    // Remembers whether the phase before was a tap, and is updated at the end of each turn. Tap
    // then Pick passes true to PickClip; Hold then Pick passes false.
    bool afterTap = false;
    bool hold = false, tap = false, pick = false;
    for (StealAnimState phase : s.phases) {
        if (phase == StealAnimState::Hold && !hold) {
            controller->AddState("hold", HoldClip(s, shape, rig));
            hold = true;
        } else if (phase == StealAnimState::Tap && !tap) {
            controller->AddState("tap", TapClip(s, shape, rig));
            tap = true;
        } else if (phase == StealAnimState::Pick && !pick) {
            controller->AddState("pick", PickClip(s, shape, rig, afterTap));
            pick = true;
        }
        afterTap = phase == StealAnimState::Tap;
    }
    if (hold)
        controller->AddAnyStateTransition("hold").When("hold");
    if (tap)
        controller->AddAnyStateTransition("tap").When("tap");
    if (pick)
        controller->AddAnyStateTransition("pick").When("pick");
    controller->AddBehaviour<Game::Components::StealItemAnimatorBehaviour>();
    return controller;
}

// The close-up: beside and above where the player stands, looking at the item.
// The camera sits at the local origin of its rig, so a shake (which punches from
// the local origin) leaves it where it was.
Engine::VirtualCamera& BuildCloseUp(Engine::GameObject& itemObject, const Content::Models::ItemModel& model,
                                    const Game::Components::StealItem::SetUpData& data) {
    Engine::Transform& item = itemObject.GetTransform();
    Vector3 stand{0.f, 0.f, 0.75f};
    // The steal position is brought from world space into the item's, since the camera is placed
    // as the item's child. Without one, a point 0.75 along the item's +z stands in.
    if (data.stealPosition)
        stand = item.InverseTransformPoint(data.stealPosition->Position());
    Vector3 out{stand.x, 0.f, stand.z};
    // A stand point straight above or below the item leaves no horizontal direction, and
    // normalising a zero vector would spoil the camera's pose, so +z is used.
    out = glm::length2(out) > 1e-6f ? glm::normalize(out) : Vector3(0.f, 0.f, 1.f);
    const Vector3 side = glm::cross(Math::Up, out);
    const Vector3 look = model.center + Vector3(0.f, 0.03f, 0.f);
    // For out = +z the side is +x, and the eye sits at (0.26, 0.38, 0.62) from the point looked
    // at, about 0.77 away.
    const Vector3 eye = look + out * 0.62f + side * 0.26f + Vector3(0.f, 0.38f, 0.f);
    Engine::GameObject& rigObject = Engine::GameObject::Create("CloseUp", &item);
    rigObject.GetTransform().SetLocalPositionAndRotation(eye, Math::LookRotation(look - eye));
    Engine::GameObject& camObject = Engine::GameObject::Create("Cam", &rigObject.GetTransform());
    auto& cam = camObject.AddComponent<Engine::VirtualCamera>();
    cam.FieldOfView = 52.f;
    return cam;
}

} // namespace

// Returns a copy of the first matching entry, or nothing for a kind that is stolen without a
// script.
std::optional<ScriptedSteal> ScriptedStealFor(ItemType type) {
    for (const ScriptedSteal& s : Table())
        if (s.type == type)
            return s;
    return std::nullopt;
}

std::vector<ItemType> ScriptedKinds() {
    std::vector<ItemType> kinds;
    for (const ScriptedSteal& s : Table())
        kinds.push_back(s.type);
    return kinds;
}

// The common entrance for items: a kind in the table goes to the scripted set-up, another gets a
// plain StealItem. A scripted kind without a model root also ends as a plain one, because its
// clips would have no model to move.
Game::Components::StealItem& AddStealItem(Engine::GameObject& itemObject,
                                          const Content::Models::ItemModel& model,
                                          const Game::Components::StealItem::SetUpData& data) {
    if (const auto steal = ScriptedStealFor(data.type); steal && model.root)
        return AddScriptedStealItem(itemObject, model, data, *steal);
    auto& item = itemObject.AddComponent<Game::Components::StealItem>();
    item.SetUp(data);
    return item;
}

// Adds the component, then the hand, the controller and the camera, and finally joins them in
// SetUpSequence. The clips reach their objects by name below the item, so the names of the model
// root, the hand and the joints are part of the contract.
Game::Components::StealItem& AddScriptedStealItem(Engine::GameObject& itemObject,
                                                  const Content::Models::ItemModel& model,
                                                  const Game::Components::StealItem::SetUpData& data,
                                                  const ScriptedSteal& steal) {
    using namespace Game::Components;
    Engine::Transform& root = itemObject.GetTransform();
    Engine::Transform* display = model.root ? model.root->GetTransform().Find("Display") : nullptr;
    StealItemWithAnimation* item = nullptr;
    // A laptop model without a "Display" child is set up like the other scripted kinds, with no
    // lid to close.
    if (data.type == ItemType::Laptop && display) {
        auto& laptop = itemObject.AddComponent<Laptop>();
        laptop.SetDisplay(*display);
        item = &laptop;
    } else {
        item = &itemObject.AddComponent<StealItemWithAnimation>();
    }
    item->SetUp(data);

    SequenceRig rig;
    // Just the name, without a parent, so the model's root has to be a direct child of the item
    // for the keys to reach it.
    rig.model = model.root ? model.root->Name() : std::string();
    if (display && data.type == ItemType::Laptop)
        rig.display = rig.model + "/Display";
    Engine::GameObject& handObject = Engine::GameObject::Create("AnimatedHand", &root);
    auto& animatedRig = handObject.AddComponent<HandRig>();
    const Content::Models::HandModel hand = Content::Models::BuildHand(handObject.GetTransform(), false);
    for (std::size_t i = 0; i < hand.joints.size(); ++i) {
        animatedRig.RigTransforms.emplace_back(hand.joints[i]);
        rig.joints.push_back("AnimatedHand/" + hand.root->Name() + "/" + hand.jointPaths[i]);
    }

    SequenceShape shape;
    shape.wallMounted = model.wallMounted;
    shape.grip = Pose(model.grip.position, model.grip.rotation);
    shape.tapTarget = shape.grip;
    if (data.type == ItemType::Laptop) {
        // The taps land on the keys, in front of the screen.
        const float drop = model.size.y - 0.04f;
        // The shift is on the left of the product, so it follows the item's axes and not the
        // hand's. A model 0.24 high lowers the target by 0.2 and brings it 0.1 forward.
        shape.tapTarget = glm::translate(Matrix4(1.f), Vector3(0.f, -drop, 0.1f)) * shape.grip;
    }
    // The hand is placed by code at the first key of the opening phase, so it is right before a
    // clip has played. The test for an empty list comes first because front() needs an element.
    const Matrix4 start = steal.phases.empty() || steal.phases.front() != StealAnimState::Tap
                              ? shape.grip
                              : shape.tapTarget * Lift(TapLift);
    handObject.GetTransform().SetLocalPositionAndRotation(Vector3(start[3]),
                                                          glm::quat_cast(glm::mat3(start)));

    auto& animator = itemObject.AddComponent<Engine::Animator>();
    animator.SetController(BuildController(steal, shape, rig));
    // Starts switched off, so the animator does not drive the item until it is enabled.
    animator.SetEnabled(false);

    // With no close-up the pointer stays null, and that null is passed on to both the animation
    // model and the sequence.
    Engine::VirtualCamera* vcam = steal.closeUp ? &BuildCloseUp(itemObject, model, data) : nullptr;
    itemObject.AddComponent<StealItemAnimationModel>().SetUp(steal.shakeOnHeavyImpact, vcam);

    // Filled last, since it points at the animator, the hand rig and the camera made above. The
    // phases given here are the ones the controller was built from, so a phase in the sequence has
    // its state.
    StealItemWithAnimation::SequenceData sequence;
    sequence.animator = &animator;
    sequence.animatedHand = &animatedRig;
    sequence.states = steal.phases;
    sequence.tapCount = steal.tapCount;
    sequence.vcam = vcam;
    item->SetUpSequence(sequence);
    return *item;
}

} // namespace Content::Steals
