/*
 * Generates the showcase's zipper and throw clips and the controller that selects them. A path of
 * hand keys, each with position, turn and finger pose, drives AddHand; ThrowClip reuses the same
 * path to place the item's copy in the hand between take-out and release. The named times serve
 * both as key times in ThrowPath and as event times in ThrowClip, so changing one moves the pose
 * and its event together. Hand, bag, camera and copy are keyed in one clip and share its clock.
 */
#include "Animation/ThrowAnimation.h"

#include "Models/Models.h"
#include "foundation/EnumNames.h"

#include <Engine/Animation/AnimationClip.h>
#include <glm/gtc/matrix_transform.hpp>

namespace Content::Animation {
namespace {

using Content::Models::HandPose;
using Engine::Quaternion;
using Engine::Vector3;
namespace Math = Engine::Math;

struct HandKey {
    float time;
    Vector3 position;
    Vector3 euler; // the hand's turn, degrees
    HandPose fingers;
};

// Fingers towards the throw (−X), palm down; the wind-up tips the hand back.
std::vector<HandKey> ThrowPath(const ThrowStage& s) {
    // Times must keep rising: the literals 0.22, 0.6 and 1.12 sit between the named times 0.38,
    // 0.8, 1.0 and 1.5, so a change to a named time must not pass its neighbours. With the default
    // bag at x = 0.5 the wind-up goes to x = 0.64 and the release to x = 0.16.
    const Vector3 b = s.bag;
    return {{0.f, s.handRest, {0, -90, 0}, HandPose::Open},
            {0.22f, b + Vector3(0.f, 0.72f, 0.02f), {50, -90, 0}, HandPose::Open},
            {TakeOutTime, b + Vector3(0.f, 0.5f, 0.02f), {70, -90, 0}, HandPose::Grip},
            {0.6f, b + Vector3(0.f, 1.05f, 0.05f), {20, -90, 0}, HandPose::Grip},
            {BeforeThrowTime, b + Vector3(0.14f, 1.18f, -0.05f), {-35, -90, 0}, HandPose::Grip},
            {ThrowPointTime, b + Vector3(-0.34f, 1.06f, 0.12f), {25, -90, 0}, HandPose::Grip},
            {1.12f, b + Vector3(-0.5f, 0.94f, 0.16f), {40, -90, 0}, HandPose::Open},
            {ThrowClipLength, s.handRest, {0, -90, 0}, HandPose::Relaxed}};
}

void AddHand(Engine::AnimationClip& clip, const ThrowRig& rig, const std::vector<HandKey>& path) {
    for (const HandKey& k : path) {
        clip.AddPositionKey(rig.hand, k.time, k.position);
        clip.AddRotationKey(rig.hand, k.time, Math::Euler(k.euler));
        const auto rotations = Content::Models::HandPoseRotations(k.fingers);
        // Stops at the shorter list, so a joint without a rotation in the pose gets no key.
        for (std::size_t i = 0; i < rig.handJoints.size() && i < rotations.size(); ++i)
            clip.AddRotationKey(rig.handJoints[i], k.time, rotations[i]);
    }
}

void AddCamera(Engine::AnimationClip& clip, const ThrowRig& rig, const ThrowStage& s, float length,
               float push) {
    // The push is a fraction of the way to the look point, so the aim stays right while the camera
    // moves. With the default stage the way is (-0.05, -1, -2.15), and a push of 0.06 moves the
    // camera by about (-0.003, -0.06, -0.13). The two points must differ to give a direction.
    const Vector3 to = s.cameraLook - s.camera;
    const Quaternion aim = Math::LookRotation(to);
    clip.AddPositionKey(rig.camera, 0.f, s.camera);
    clip.AddRotationKey(rig.camera, 0.f, aim);
    clip.AddPositionKey(rig.camera, length, s.camera + to * push);
    clip.AddRotationKey(rig.camera, length, aim);
}

// Squashes the bag as the hand takes something out: for at = 0.38 it is widest at 0.46 s and back
// to normal at 0.58 s. The key at `at` holds the normal size until then.
void AddBagJiggle(Engine::AnimationClip& clip, const ThrowRig& rig, float at) {
    clip.AddScaleKey(rig.bag, 0.f, Vector3(1.f));
    clip.AddScaleKey(rig.bag, at, Vector3(1.f));
    clip.AddScaleKey(rig.bag, at + 0.08f, Vector3(1.08f, 0.92f, 1.08f));
    clip.AddScaleKey(rig.bag, at + 0.2f, Vector3(1.f));
}

// A null item gives the generic clip: the same hand, camera, bag and events, with no copy keyed.
std::shared_ptr<Engine::AnimationClip> ThrowClip(const std::string& name, const ThrowRig& rig,
                                                 const ThrowStage& s, const BagItem* item) {
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    const auto path = ThrowPath(s);
    AddHand(*clip, rig, path);
    AddCamera(*clip, rig, s, ThrowClipLength, 0.06f);
    AddBagJiggle(*clip, rig, TakeOutTime);
    if (item) {
        // Hidden in the bag until taken out, then held in the grip until let go.
        const Engine::Matrix4 handToCopy = glm::inverse(GripPose(*item));
        clip->AddScaleKey(item->path, 0.f, Vector3(0.f));
        // Keeps the copy at zero until 0.36 s, so that it appears within 0.02 s; without this key
        // it would grow from the start of the clip.
        clip->AddScaleKey(item->path, TakeOutTime - 0.02f, Vector3(0.f));
        clip->AddScaleKey(item->path, TakeOutTime, Vector3(1.f));
        for (const HandKey& k : path) {
            // Leaves the keys at 0.38, 0.6, 0.8 and 1.0 s. The follow-through at 1.12 s is left
            // out, so the copy does not go on with the hand after the release.
            if (k.time < TakeOutTime - 0.02f || k.time > ThrowPointTime)
                continue;
            // Must use the same turn as AddHand, or the copy would twist against the fingers.
            const Engine::Matrix4 m = glm::translate(Engine::Matrix4(1.f), k.position) *
                                      glm::mat4_cast(Math::Euler(k.euler)) * handToCopy;
            clip->AddPositionKey(item->path, k.time, Vector3(m[3]));
            clip->AddRotationKey(item->path, k.time, glm::normalize(glm::quat_cast(glm::mat3(m))));
        }
    }
    clip->AddEvent(TakeOutTime, "AnimationTakeOutPoint");
    clip->AddEvent(BeforeThrowTime, "AnimationBeforeThrow");
    clip->AddEvent(ThrowPointTime, "AnimationThrowPoint");
    clip->AddEvent(ThrowClipLength, "AnimationComplete");
    clip->SetLength(ThrowClipLength);
    return clip;
}

std::shared_ptr<Engine::AnimationClip> ZipperClip(const ThrowRig& rig, const ThrowStage& s) {
    auto clip = std::make_shared<Engine::AnimationClip>("zipper");
    // The hand grips at one side of this point and pulls to the other, from +0.16 to -0.18 in x,
    // between 0.3 and 0.62 s.
    const Vector3 mouth = s.bag + Vector3(0.f, 0.66f, 0.16f);
    AddHand(*clip, rig,
            {{0.f, s.handRest, {0, -90, 0}, HandPose::Relaxed},
             {0.3f, mouth + Vector3(0.16f, 0.04f, 0.f), {40, -90, 0}, HandPose::Grip},
             {0.62f, mouth + Vector3(-0.18f, 0.02f, 0.f), {40, -90, 0}, HandPose::Grip},
             {ZipperClipLength, s.handRest, {0, -90, 0}, HandPose::Open}});
    // A push of zero gives two equal keys, which hold the camera still for the clip.
    AddCamera(*clip, rig, s, ZipperClipLength, 0.f);
    clip->AddScaleKey(rig.bag, 0.f, Vector3(0.9f));
    // The bag stays slightly shrunk until the hand has its grip, then swells during the pull. It
    // settles at scale 1, the size at which the throw clips start.
    clip->AddScaleKey(rig.bag, 0.3f, Vector3(0.9f));
    clip->AddScaleKey(rig.bag, 0.62f, Vector3(1.1f, 0.95f, 1.1f));
    clip->AddScaleKey(rig.bag, 0.8f, Vector3(1.f));
    clip->AddEvent(ZipperClipLength, "ZipperComplete");
    clip->SetLength(ZipperClipLength);
    return clip;
}

} // namespace

std::shared_ptr<const Engine::AnimatorController> BuildThrowController(const ThrowRig& rig,
                                                                       const ThrowStage& stage) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddTrigger("zipper").AddTrigger("throw").AddInteger("item_type");
    auto idle = std::make_shared<Engine::AnimationClip>("idle");
    idle->AddPositionKey(rig.hand, 0.f, stage.handRest);
    idle->SetLooping(true);
    controller->AddState("idle", idle);
    controller->AddState("zipper", ZipperClip(rig, stage));
    controller->AddAnyStateTransition("zipper").When("zipper");
    controller->AddState("throw_generic", ThrowClip("throw_generic", rig, stage, nullptr));
    controller->AddAnyStateTransition("throw_generic")
        .When("throw")
        .WhenInt("item_type", Engine::ConditionMode::Equals, 0);
    // gripOnly is not looked at here: each entry gets a state with a keyed copy, so rig.items
    // should hold just the kinds that have one.
    for (const BagItem& item : rig.items) {
        const std::string name = "throw_" + Helpers::Utils::EnumToString(item.type);
        controller->AddState(name, ThrowClip(name, rig, stage, &item));
        controller->AddAnyStateTransition(name).When("throw").WhenInt(
            "item_type", Engine::ConditionMode::Equals, static_cast<int>(item.type));
    }
    return controller;
}

} // namespace Content::Animation
