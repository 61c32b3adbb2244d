#pragma once
// The hand's cosmetic accessories, one model per catalogue id, built onto a
// hand made by BuildHand(…, true). Every mesh of an accessory is a child of
// the hand joint it sits on (the watch on the palm's wrist, a ring on a finger's
// base segment, polish on each fingertip), so it follows the fingers through
// every pose and animation. Accessories that cover the whole hand (a glove, a
// paw, a robot's or a skeleton's hand, a boxing glove) bring the sleeve cuff
// with them, since they hide the bare hand's meshes, cuff included.

#include "Models.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Math.h>
#include <string>
#include <string_view>
#include <vector>

namespace Content::Models {

struct AccessoryModel {
    Engine::GameObject* root = nullptr;     // under the given parent; switches the parts (see HandAccessory)
    std::vector<Engine::GameObject*> parts; // the meshes, each under its joint, built inactive
    bool coversHand = false;                // hides the bare hand while worn
};

// Every id with a model, in catalogue order; "empty" (the bare hand) has no parts.
std::vector<std::string_view> AccessoryIds();
bool HasAccessoryModel(std::string_view id);
// Builds accessory `id` onto the hand whose root is `handRoot` (the object
// BuildHand returned as root). An unknown id logs an error and builds an
// accessory with no parts, so the shop still works.
AccessoryModel BuildAccessory(std::string_view id, Engine::Transform& handRoot, Engine::Transform& parent);

// How an accessory's picture is framed: the point looked at (in the hand root's
// space), the height of the view in metres, and the pose the hand takes.
struct AccessoryShot {
    Engine::Vector3 focus{0.f, 0.f, 0.08f};
    float viewHeight = 0.3f;
    HandPose pose = HandPose::Open;
    bool palmSide = false; // seen from the palm (a paw's pads) instead of the back
};
AccessoryShot AccessoryShotFor(std::string_view id);

} // namespace Content::Models
