#pragma once
// The end-of-level showcase's scene content: its own stage far from the rooms
// (a round platform on a floor with a solid collider, a backdrop), the bag, the
// second hand (built as the player's is, accessories and all), the throw
// handler with its animated hand, animated copies and generated animations,
// the showcase camera, and one throw template per item kind.

#include "gameplay/EndGame.h"

namespace Engine {
class Camera;
}

namespace Content::Showcase {

// Where the stage stands in the world: well away from every room.
inline constexpr Engine::Vector3 StageOrigin{120.f, 0.f, 0.f};

// A copy of an item for the showcase, under `parent` (null: the scene's root):
// the model with a solid collider and a kinematic body on the item's own object
// (a body is made of its own object's colliders, so the copy rests on the
// floor once made dynamic), no trigger, no timer, and for grip-only kinds a
// grip pose (a hand rig placed in the model's grip).
Game::Components::StealItem& BuildThrowCopy(Game::Level::ItemType type, Engine::Transform* parent);

// One template for every item kind with a model.
std::vector<Game::Components::ThrowTemplate> ThrowTemplates();

// The showcase object (inactive once injected) with its EndGame; `grainCamera`
// is the real camera whose film grain it switches.
Game::Components::EndGame& BuildShowcase(Engine::Camera& grainCamera);

} // namespace Content::Showcase
