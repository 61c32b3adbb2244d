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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Content::Models {

struct ItemModel {
    Engine::GameObject* root = nullptr;                   // the model's root object
    std::vector<Engine::Render::MeshRenderer*> renderers; // every renderer of the item proper
    // Parts that stay in the room when the item is taken (a globe's stand, a
    // clock's bracket), children of `root`; and for each, whether it leaves only
    // when the hand rips the item off (true) or already when the steal starts.
    std::vector<Engine::GameObject*> remainingParts;
    std::vector<bool> remainingPartLeavesOnRipOff;
    Engine::Vector3 size{0.3f};  // bounding box of the item proper, metres
    Engine::Vector3 center{0.f}; // centre of that box relative to the origin
    bool wallMounted = false;
    bool gripOnly = false; // small or flat things carried in the hand's grip pose
    // The material array that every renderer of `renderers` uses, slot for slot
    // (all of an item's meshes share one slot layout), and per slot whether it is
    // part of the shell (true) or of a small detail on it (false: keys, clock
    // hands, text lines), which an outline band would clutter. OutlinedCopies
    // makes the outlined array.
    std::vector<Engine::Render::MaterialPtr> materials;
    std::vector<bool> outlineSlots;
    // Where a hand in HandPose::Grip holds the item: its root's position and
    // rotation in `root`'s space (see HandModel for the hand's axes). The hand comes
    // from the item's front (+Z): a standing item is taken from above, the palm on
    // its top and the fingers closing over its far side; a wall item from the front,
    // the palm on its face and the fingers up. A grip rig is a BuildHand(…, false)
    // placed there in that pose.
    struct GripPlacement {
        Engine::Vector3 position{0.f};
        Engine::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    } grip;
};

// Whether BuildItem has a model of this kind.
bool HasItemModel(Game::Level::ItemType type);
// A kind without a model (None, an unknown number) logs an error naming it and
// builds a plain grey crate in its place, so a room still shows something to take.
ItemModel BuildItem(Game::Level::ItemType type, Engine::Transform& parent);
// Every kind that has a model, in the order of the kinds' numbers.
std::vector<Game::Level::ItemType> ItemKindsWithModels();

// The model's material array with an outline band of `width` pixels (on a
// 1080-pixel-wide screen) on every shell slot; detail slots keep their shared
// material. The outlined entries are new materials: changing them leaves the
// shared ones alone. Give the result to every renderer of `model.renderers`.
std::vector<Engine::Render::MaterialPtr> OutlinedCopies(const ItemModel& model, Engine::Color outline,
                                                        float width = 8.f);

// Room props: see PropKinds() for the names. Standing props have their origin on
// the floor under their centre, +Z their front. Wall props ("Blackboard",
// "Window", "Door", "Poster") have their origin on the wall's surface at floor
// level, +Z pointing into the room; "CeilingLight" hangs down from its origin.
std::vector<std::string_view> PropKinds();
struct PropModel {
    Engine::GameObject* root = nullptr;
    Engine::Vector3 size{1.f};   // bounding box, metres (the obstacle collider)
    Engine::Vector3 center{0.f}; // centre of that box relative to the origin
    // The prop's renderers. For a wall the first is its body, drawn with one
    // material (the renderer a Wall hides or turns see-through); its trim (skirting
    // and rail) is a child object "Trim", which hiding the wall's object also hides.
    std::vector<Engine::Render::MeshRenderer*> renderers;
};
// An unknown kind logs an error that lists the known ones and builds a grey crate.
PropModel BuildProp(std::string_view kind, Engine::Transform& parent);
// A wall segment of `size` (width along X, height along Y, thickness along Z):
// origin at the middle of its bottom edge on the room-side face, +Z into the
// room, the body behind (towards −Z), with a skirting board on the room side.
PropModel BuildWall(Engine::Transform& parent, Engine::Vector3 size);
// The same painted `colour` (the two-argument form is the classroom's cream),
// and with `tiles` a band of 0.2 m tiles of that colour up to 1.3 m, part of the trim.
PropModel BuildWall(Engine::Transform& parent, Engine::Vector3 size, Engine::Color colour,
                    std::optional<Engine::Color> tiles = std::nullopt);
// A chain-link fence of `size` standing in for an outdoor room's wall: posts,
// rails and mesh, origin at the middle of its bottom edge, +Z into the room.
// Its first renderer is the mesh, the rest posts and rails.
PropModel BuildFence(Engine::Transform& parent, Engine::Vector3 size);
// A floor of `size` (X by Z), top face at y = 0, centred on the origin: the
// classroom's tiles, or `colour` (and a shade darker) in one of the patterns.
enum class FloorPattern { Checker, Planks, Plain };
PropModel BuildFloor(Engine::Transform& parent, Engine::Vector2 size);
PropModel BuildFloor(Engine::Transform& parent, Engine::Vector2 size, Engine::Color colour,
                     FloorPattern pattern);

// The hand: a palm and five fingers of three joints each, a cartoon right hand
// 0.23 m from wrist to middle fingertip, 0.27 m with the striped sleeve cuff behind
// the wrist (a burglar's, and the end of the floating hand). Its root is
// the wrist: the fingers point along +Z (so the index points along the root's
// forward in the point pose: a pointing offset of (0, 0, 0)), the palm faces −Y,
// the back of the hand +Y, the thumb is on the −X side. The joints, in this
// fixed order (HandJointPaths()):
//    0      "Palm"                      the wrist joint; animations move and turn it
//    1..3   "Palm/Thumb1" .. "Palm/Thumb1/Thumb2/Thumb3"
//    4..6   Index1..3,  7..9 Middle1..3,  10..12 Ring1..3,  13..15 Pinky1..3
// each finger from its base to its tip, every joint the child of the one before.
// Poses and clips curl a finger by turning its joints about their local +X.
inline constexpr int HandJointCount = 16;
std::vector<std::string> HandJointPaths();
struct HandModel {
    Engine::GameObject* root = nullptr;
    // The rig joints in a fixed order (the same for every hand, so rigs copy onto each other).
    std::vector<Engine::Transform*> joints;
    // Each joint's path below `root` ("Palm/Index1/Index2"), in the same order.
    std::vector<std::string> jointPaths;
    std::vector<Engine::Render::MeshRenderer*> renderers;
    // Visible hands: the object "HandGeo" under the root that stands for the bare
    // hand's meshes (they ride on the joints): deactivating it hides them and
    // leaves the joints (and what hangs on them) alone. Null for a hand without meshes.
    Engine::GameObject* geometry = nullptr;
};
// `visible` false builds the same joints with no meshes (animated rigs and grip poses).
HandModel BuildHand(Engine::Transform& parent, bool visible);

enum class HandPose { Relaxed, Grip, Point, Open, ThumbsUp, Fist };
inline constexpr HandPose AllHandPoses[] = {HandPose::Relaxed, HandPose::Grip,     HandPose::Point,
                                            HandPose::Open,    HandPose::ThumbsUp, HandPose::Fist};
std::string_view HandPoseName(HandPose pose);
// Local rotations of the joints for a pose, in HandModel::joints order.
std::vector<Engine::Quaternion> HandPoseRotations(HandPose pose);

// The hand's animator, for an Animator on the hand's root: triggers "idle",
// "success", "point", integer "success_index" (0 and 1 choose two success
// animations; any other value plays the first). Clips address the joints by
// jointPaths and never the root, which the game turns for pointing. States, each
// reached from any state by its trigger:
//   "idle"       looping, 2.4 s: the fingers breathe, the palm floats a little
//   "success_0"  1.6 s, holds its end: a thumbs-up with a bounce of the palm
//   "success_1"  1.8 s, holds its end: the open hand rises and waves
//   "point"      3.2 s, holds its end: the index stretches out and jabs forward
// Every clip keys every joint's rotation and the palm's position, so no state
// leaves a trace of the one before.
std::shared_ptr<const Engine::AnimatorController> HandController();

// The loot sack: origin at the centre of its bottom, about 0.68 m tall, its mouth
// open upwards.
struct BagModel {
    Engine::GameObject* root = nullptr;
    Engine::Transform* opening = nullptr; // a point at the mouth of the bag, where items go in
    float openingRadius = 0.f;            // metres, the mouth's inner radius
};
BagModel BuildBag(Engine::Transform& parent);

} // namespace Content::Models
