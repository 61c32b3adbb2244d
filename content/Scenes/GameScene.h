#pragma once
// The game scene "Game": the real camera with its controller, the follow, shop
// and close-up cameras, the player (the hand, its rig, animator, character
// controller and steal trigger), the bag-animation set-up, the screens, the
// level manager with the room templates, and the scene's composition.

namespace Engine {
class World;
struct SceneContext;
} // namespace Engine

namespace Content::Scenes {

inline constexpr const char* GameSceneName = "Game";

void BuildGameScene(Engine::SceneContext& context);
void RegisterGameScene(Engine::World& world);

} // namespace Content::Scenes
