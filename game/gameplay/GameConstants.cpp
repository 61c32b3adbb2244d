#include "gameplay/GameConstants.h"

#include "foundation/LogManager.h"

#include <Engine/Physics/Layers.h>

namespace Game {

void GameConstants::Initialize() {
    PlayerLayer = Engine::Layers::NameToLayer("Player");
    PlayerTriggerLayer = Engine::Layers::NameToLayer("PlayerTrigger");
    ObstacleLayer = Engine::Layers::NameToLayer("Object");
    WallLayer = Engine::Layers::NameToLayer("Wall");
    if (PlayerLayer < 0 || PlayerTriggerLayer < 0 || ObstacleLayer < 0 || WallLayer < 0)
        LogSystem::LogManager::LogErrorFor<GameConstants>(
            "A physics layer is missing: the engine's layer table must name Player, PlayerTrigger, Object and Wall");
}

} // namespace Game
