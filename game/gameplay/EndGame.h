#pragma once
// The end-of-level showcase behind the success screen (the stolen items thrown
// out of the bag). This build has no showcase yet: the component follows the
// game state as the real one will and records the showcases it was asked for.

#include "flow/GameState.h"
#include "level/ItemType.h"

#include <Engine/Core/Component.h>

#include <vector>

namespace Game::Managers {
class GameStateManager;
class LevelManager;
} // namespace Game::Managers

namespace Game::Components {

class CameraController;

class EndGame : public Engine::Component {
public:
    void OnInject(Managers::GameStateManager& gameStateManager, CameraController& cameraController,
                  Managers::LevelManager& levelManager);

    // The stolen items of every showcase asked for, in order.
    const std::vector<std::vector<Level::ItemType>>& Showcases() const { return _showcases; }
    bool Showing() const { return _showing; }

protected:
    void OnDestroy() override;

private:
    void OnStateChanged(Managers::GameState state);

    Managers::GameStateManager* _gsm = nullptr;
    Managers::LevelManager* _levelManager = nullptr;
    std::vector<std::vector<Level::ItemType>> _showcases;
    bool _showing = false;
};

} // namespace Game::Components
