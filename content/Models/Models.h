#pragma once
// The game's visual models, built from primitives: the stealable items, room
// props, the rigged hand and the bag. Every builder makes a fresh object tree
// under `parent` and returns what the game needs to know about it.
//
// Conventions: world units are metres; +Y up, +Z forward (see Engine/Core/Math.h).
// A standing item's origin is the centre of its base, on the surface it stands on;
// a wall-mounted item's origin is its mount point on the wall, its +Z pointing
// out of the wall into the room.

#include "level/ItemType.h"

#include <Engine/Animation/AnimatorController.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Render/MeshRenderer.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Content::Models {

struct ItemModel {
    Engine::GameObject* root = nullptr;                       // the model's root object
    std::vector<Engine::Render::MeshRenderer*> renderers;     // every renderer of the item proper
    // Parts that stay in the room when the item is taken (a globe's stand, a
    // clock's bracket), children of `root`; and for each, whether it leaves only
    // when the hand rips the item off (true) or already when the steal starts.
    std::vector<Engine::GameObject*> remainingParts;
    std::vector<bool> remainingPartLeavesOnRipOff;
    Engine::Vector3 size{0.3f};  // bounding box of the item proper, metres
    Engine::Vector3 center{0.f}; // centre of that box relative to the origin
    bool wallMounted = false;
    bool gripOnly = false; // small or flat things carried in the hand's grip pose
};

// Whether BuildItem has a model of this kind.
bool HasItemModel(Game::Level::ItemType type);
ItemModel BuildItem(Game::Level::ItemType type, Engine::Transform& parent);

// Room props: see PropKinds() for the names.
std::vector<std::string_view> PropKinds();
struct PropModel {
    Engine::GameObject* root = nullptr;
    Engine::Vector3 size{1.f};   // bounding box, metres (the obstacle collider)
    Engine::Vector3 center{0.f}; // centre of that box relative to the origin
};
PropModel BuildProp(std::string_view kind, Engine::Transform& parent);

// The hand: a palm and five fingers of three joints each.
struct HandModel {
    Engine::GameObject* root = nullptr;
    // The rig joints in a fixed order (the same for every hand, so rigs copy onto each other).
    std::vector<Engine::Transform*> joints;
    // Each joint's path below `root` ("Palm/Index1/Index2"), in the same order.
    std::vector<std::string> jointPaths;
    std::vector<Engine::Render::MeshRenderer*> renderers;
};
// `visible` false builds the same joints with no meshes (animated rigs and grip poses).
HandModel BuildHand(Engine::Transform& parent, bool visible);

enum class HandPose { Relaxed, Grip, Point, Open, ThumbsUp, Fist };
// Local rotations of the joints for a pose, in HandModel::joints order.
std::vector<Engine::Quaternion> HandPoseRotations(HandPose pose);

// The hand's animator: triggers "idle", "success", "point", integer "success_index"
// (0 and 1 choose two success animations). Clips address the joints by jointPaths.
std::shared_ptr<const Engine::AnimatorController> HandController();

struct BagModel {
    Engine::GameObject* root = nullptr;
    Engine::Transform* opening = nullptr; // a point at the mouth of the bag, where items go in
};
BagModel BuildBag(Engine::Transform& parent);

} // namespace Content::Models
