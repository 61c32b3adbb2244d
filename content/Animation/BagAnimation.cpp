/*
 * Builds the animator controller of the steal from a rig and a stage. HandPath gives one list of
 * timed hand positions; AddHand writes it to the hand, and AddCopy turns its first part into keys
 * for the item's copy, so the two move together without one being parented to the other here.
 * BuildBagController joins them into a clip per animated item, plus a generic clip without a copy.
 * The path, the hand's identity rotation and the grip matrix have to agree between these steps, or
 * the copy slides out of the fingers.
 */
#include "Animation/BagAnimation.h"

#include "Models/Models.h"
#include "foundation/EnumNames.h"

#include <Engine/Animation/AnimationClip.h>
#include <glm/gtc/matrix_transform.hpp>

namespace Content::Animation {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Turns about the object's own origin first and then moves it, so p ends up unchanged in the last
// column, where Decompose reads it.
Engine::Matrix4 Pose(const Vector3& p, const Quaternion& q) {
    return glm::translate(Engine::Matrix4(1.f), p) * glm::mat4_cast(q);
}

// Undoes Pose for a matrix made of rotation and translation; a scale in m would not be handed
// back.
void Decompose(const Engine::Matrix4& m, Vector3& p, Quaternion& q) {
    p = Vector3(m[3]);
    q = glm::normalize(glm::quat_cast(glm::mat3(m)));
}

struct HandKey {
    float time;
    Vector3 position;
};

// The hand's path: up from the grip, over the bag, down into it, out, home.
std::vector<HandKey> HandPath(const BagStage& s) {
    const Vector3 over = s.bag + Vector3(0.f, 0.62f, 0.f);
    const Vector3 mouth = s.bag + Vector3(0.f, 0.34f, 0.f);
    return {{0.f, s.start}, {0.18f, s.start + Vector3(0.f, 0.12f, 0.f)},
            {0.55f, over},  {0.85f, mouth},
            {1.05f, over},  {1.4f, s.handRest}};
}

void AddHand(Engine::AnimationClip& clip, const BagRig& rig, const BagStage& stage) {
    for (const HandKey& k : HandPath(stage)) {
        clip.AddPositionKey(rig.hand, k.time, k.position);
        clip.AddRotationKey(rig.hand, k.time, Engine::Math::Identity());
    }
    const auto grip = Content::Models::HandPoseRotations(Content::Models::HandPose::Grip);
    const auto open = Content::Models::HandPoseRotations(Content::Models::HandPose::Open);
    const auto relaxed = Content::Models::HandPoseRotations(Content::Models::HandPose::Relaxed);
    for (std::size_t i = 0; i < rig.handJoints.size(); ++i) {
        const std::string& joint = rig.handJoints[i];
        if (i < grip.size()) {
            clip.AddRotationKey(joint, 0.f, grip[i]);
            // Holds the grip until just past the mouth key at 0.85 s; without this second key the
            // fingers would start to open at time 0.
            clip.AddRotationKey(joint, 0.86f, grip[i]);
        }
        if (i < open.size())
            clip.AddRotationKey(joint, 1.0f, open[i]);
        if (i < relaxed.size())
            clip.AddRotationKey(joint, 1.4f, relaxed[i]);
    }
    // The bag pops up at the start and goes at the end.
    clip.AddScaleKey(rig.bag, 0.f, Vector3(0.f));
    clip.AddScaleKey(rig.bag, 0.12f, Vector3(1.1f));
    clip.AddScaleKey(rig.bag, 0.2f, Vector3(1.f));
    clip.AddScaleKey(rig.bag, 1.3f, Vector3(1.f));
    clip.AddScaleKey(rig.bag, BagClipLength, Vector3(0.f));
    clip.AddPositionKey(rig.bag, 0.f, stage.bag);
    clip.AddEvent(PlacedInBagTime, "PlacedInBag");
    clip.AddEvent(BagClipLength, "AnimEnded");
    clip.SetLength(BagClipLength);
}

void AddCopy(Engine::AnimationClip& clip, const BagItem& item, const BagStage& stage) {
    // The hand's pose times this gives the item's pose. With an unturned grip at (0, 0.1, 0), a
    // hand at (0.06, 0.1, 0.42) puts the copy at (0.06, 0, 0.42).
    const Engine::Matrix4 handToCopy = glm::inverse(GripPose(item));
    for (const HandKey& k : HandPath(stage)) {
        // The path is in time order, so the keys up to 0.85 s are kept and the copy does not
        // follow the hand back out of the bag.
        if (k.time > 0.86f)
            break;
        Vector3 p;
        Quaternion q;
        Decompose(Pose(k.position, Engine::Math::Identity()) * handToCopy, p, q);
        clip.AddPositionKey(item.path, k.time, p);
        clip.AddRotationKey(item.path, k.time, q);
    }
}

} // namespace

Engine::Matrix4 GripPose(const BagItem& item) {
    return Pose(item.gripPosition, item.gripRotation);
}

// Equals the copy's first key in AddCopy, since HandPath begins at stage.start with the hand
// unturned.
Engine::Matrix4 CopyStartPose(const BagItem& item, const BagStage& stage) {
    return Pose(stage.start, Engine::Math::Identity()) * glm::inverse(GripPose(item));
}

std::shared_ptr<const Engine::AnimatorController> BuildBagController(const BagRig& rig,
                                                                     const BagStage& stage) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddTrigger("steal").AddInteger("item_type");

    auto ready = std::make_shared<Engine::AnimationClip>("ready");
    ready->AddPositionKey(rig.hand, 0.f, stage.handRest);
    ready->AddScaleKey(rig.bag, 0.f, Vector3(0.f));
    ready->SetLooping(true);
    controller->AddState("ready", ready);

    auto generic = std::make_shared<Engine::AnimationClip>("generic");
    AddHand(*generic, rig, stage);
    controller->AddState("generic", generic);
    controller->AddAnyStateTransition("generic").When("steal").WhenInt("item_type",
                                                                       Engine::ConditionMode::Equals, 0);

    for (const BagItem& item : rig.items) {
        // No state takes this kind's own number, so "steal" has to come with item_type 0 for it.
        if (item.gripOnly)
            continue;
        const std::string name = "steal_" + Helpers::Utils::EnumToString(item.type);
        auto clip = std::make_shared<Engine::AnimationClip>(name);
        AddHand(*clip, rig, stage);
        AddCopy(*clip, item, stage);
        controller->AddState(name, clip);
        controller->AddAnyStateTransition(name).When("steal").WhenInt(
            "item_type", Engine::ConditionMode::Equals, static_cast<int>(item.type));
    }
    return controller;
}

} // namespace Content::Animation
