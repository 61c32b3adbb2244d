#pragma once
// The life cycle of one level in the game scene: on LevelLoad it builds the
// level (record, room, player position, items), on GameView it applies the
// rating hook and the interstitial rule, on Level it starts play, and when the
// player reports the last item stolen it books the result and asks for the
// success screen. On SuccessView it destroys the room. Its first frame starts
// the whole game loop.

#include "flow/GameState.h"
#include "level/RoomTemplate.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace Game::Level {
class LevelData;
class LevelDataManager;
} // namespace Game::Level
namespace Game::Components {
class CameraController;
class Player;
} // namespace Game::Components
namespace Helpers::User {
class UserDataManager;
}
namespace Helpers::Ads {
class AdManager;
}

namespace Game::Managers {

class GameStateManager;

class LevelManager : public Engine::Component {
public:
    // Scene set-up: one or more templates per room kind.
    void SetUp(std::vector<std::shared_ptr<const Level::RoomTemplate>> roomTemplates) {
        _roomTemplates = std::move(roomTemplates);
    }

    void OnInject(GameStateManager& gameStateManager, Level::LevelDataManager& levelDataManager,
                  Helpers::User::UserDataManager& userDataManager, Components::Player& player,
                  Components::CameraController& cameraController, Helpers::Ads::AdManager& adManager);

    // The level being played; replaced at every LevelLoad.
    std::shared_ptr<Level::LevelData> CurrentLevelData;

    std::int32_t SuccessCount() const { return _successCount; }

    // After a level could not be built: plays the level list built into the
    // game from the saved level (from level 1 when the saved number is below 1).
    // Returns false when the built-in list cannot be used either.
    bool PlayBuiltInLevels();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStateChanged(GameState newState);
    void CreateLevelData();
    void GameView();
    void LevelStart();
    void LevelComplete();

    std::vector<std::shared_ptr<const Level::RoomTemplate>> _roomTemplates;
    GameStateManager* _gameStateManager = nullptr;
    Level::LevelDataManager* _levelDataManager = nullptr;
    Helpers::User::UserDataManager* _userDataManager = nullptr;
    Engine::Ref<Components::CameraController> _cameraController;
    Helpers::Ads::AdManager* _adManager = nullptr;
    Engine::Ref<Components::Player> _player;
    std::int32_t _successCount = 0;
    std::uint64_t _levelStartFrame = 0;
};

} // namespace Game::Managers
