#pragma once
// The bag animations of the steal: one clip per item kind that has an animated
// copy (the animated hand carries the copy from the grip pose into the bag),
// and the generic clip (item_type 0) for items carried in the grip pose. Each
// clip calls "PlacedInBag" when the item enters the bag and "AnimEnded" at its
// end. Paths are relative to the object that carries the animator.

#include "level/ItemType.h"

#include <Engine/Animation/AnimatorController.h>
#include <Engine/Core/Math.h>
#include <memory>
#include <string>
#include <vector>

namespace Content::Animation {

// An item's animated copy, and how the hand holds it.
struct BagItem {
    Game::Level::ItemType type = Game::Level::ItemType::None;
    std::string path; // the copy's path below the animator's object
    Engine::Vector3 size{0.3f};
    Engine::Vector3 center{0.f};
    bool wallMounted = false;
    bool gripOnly = false; // carried in the grip pose: the generic clip, no copy animated
    // Where the gripping hand's root sits, in the item's space (the model's grip).
    Engine::Vector3 gripPosition{0.f};
    Engine::Quaternion gripRotation{1.f, 0.f, 0.f, 0.f};
};

struct BagRig {
    std::string hand = "AnimatedHand";   // the animated hand's rig root
    std::vector<std::string> handJoints; // its joints, in the hand model's order
    std::string bag = "Bag";
    std::vector<BagItem> items;
};

// Where things are, in the animator object's space (the player's, metres).
struct BagStage {
    Engine::Vector3 handRest{0.f};             // the hand's place while steering; the clips end there
    Engine::Vector3 start{0.06f, 0.1f, 0.42f}; // the hand's pose when a clip starts (the grip pose)
    // Beside the player rather than in front: in front stands what the item was taken from.
    Engine::Vector3 bag{-0.5f, -0.5f, 0.08f};
};

// Pose of the hand gripping an item, in the item's own space.
Engine::Matrix4 GripPose(const BagItem& item);
// Where an item's copy sits when the hand is at the stage's start pose.
Engine::Matrix4 CopyStartPose(const BagItem& item, const BagStage& stage);

// States "ready" (default), "generic", and "steal_<Kind>" per copy, each reached
// from any state by the trigger "steal" with the integer "item_type".
std::shared_ptr<const Engine::AnimatorController> BuildBagController(const BagRig& rig,
                                                                     const BagStage& stage);

// Seconds of a bag clip, and when it calls PlacedInBag.
inline constexpr float BagClipLength = 1.45f;
inline constexpr float PlacedInBagTime = 0.88f;

} // namespace Content::Animation
