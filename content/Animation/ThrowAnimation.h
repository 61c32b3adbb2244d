#pragma once
// The showcase's throw animations, generated like the bag animations: the
// "zipper" clip (the hand tugs the bag open; "ZipperComplete" at its end), one
// "throw_<Kind>" clip per animated copy (the hand reaches into the bag, takes
// the copy out, winds up and throws it), and the generic "throw_generic" clip
// (item_type 0) for items carried in the grip pose. Throw clips call, in
// order, "AnimationTakeOutPoint", "AnimationBeforeThrow", "AnimationThrowPoint"
// and "AnimationComplete". Paths are relative to the animator's object, whose
// space is the stage's (metres, floor at y = 0, the camera towards +Z, so
// that +X is on the screen's left: the bag stands left, the loot flies right).

#include "Animation/BagAnimation.h"

namespace Content::Animation {

struct ThrowStage {
    Engine::Vector3 bag{0.5f, 0.f, -0.1f};        // the bag's bottom centre
    Engine::Vector3 handRest{0.5f, 1.0f, -0.05f}; // the hand above the bag between throws
    // The showcase camera's place and aim; the throw clips push it in a little.
    Engine::Vector3 camera{0.f, 1.5f, 2.3f};
    Engine::Vector3 cameraLook{-0.05f, 0.5f, 0.15f};
};

struct ThrowRig {
    std::string hand = "AnimatedHand";
    std::vector<std::string> handJoints;
    std::string bag = "Bag";
    std::string camera = "ShowcaseCam";
    // Copies with their grip (BagItem's fields: path, grip); grip-only kinds have none.
    std::vector<BagItem> items;
};

// Seconds into a throw clip of its moments.
inline constexpr float TakeOutTime = 0.38f;
inline constexpr float BeforeThrowTime = 0.8f;
inline constexpr float ThrowPointTime = 1.0f;
inline constexpr float ThrowClipLength = 1.5f;
inline constexpr float ZipperClipLength = 1.0f;

// States "idle" (default), "zipper", "throw_generic" and "throw_<Kind>".
std::shared_ptr<const Engine::AnimatorController> BuildThrowController(const ThrowRig& rig,
                                                                       const ThrowStage& stage);

} // namespace Content::Animation
