#pragma once
// The hand a player sees, as both the player's hand and the showcase's second
// hand are built: a rig root with the visible hand model and the holder of
// its accessories, so that every such hand wears what the shop selected.

#include "Models/Models.h"

namespace Game::Components {
class HandAccessoryParent;
class HandRig;
} // namespace Game::Components

namespace Content::Scenes {

// Larger than life, so that the hand reads at a glance on a phone's screen.
inline constexpr float HandScale = 1.45f;

struct VisibleHand {
    Engine::GameObject* root = nullptr; // carries the HandRig
    Game::Components::HandRig* rig = nullptr;
    Content::Models::HandModel model;
    Game::Components::HandAccessoryParent* accessories = nullptr;
};

// A hand named `name` under `parent` at local `position`, scaled by HandScale.
VisibleHand BuildVisibleHand(Engine::Transform& parent, const std::string& name, Engine::Vector3 position);

} // namespace Content::Scenes
