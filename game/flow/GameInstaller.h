#pragma once
// The composition of the game scene: the layer numbers, the scene's components
// and services, and the static container reference for code outside injection.

namespace Engine {
class Container;
class Scene;
} // namespace Engine

namespace Game::Installers {

class GameInstaller {
public:
    // Binds, in order: the popup controller, level manager, tutorial manager,
    // camera controller, player and end-game showcase found in `scene` (inactive
    // objects included), then the state machine and the level data manager as
    // eagerly made single instances; stores the container in MainContainer.
    static void InstallBindings(Engine::Container& container, Engine::Scene& scene);

    // The game scene's container (level manager: instantiating rooms; room
    // components: looking up services). Null outside the game scene.
    static Engine::Container* MainContainer;
};

} // namespace Game::Installers
