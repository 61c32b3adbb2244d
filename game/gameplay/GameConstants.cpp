/*
 * Looks up the gameplay's physics layers by name and narrows what the two trigger layers collide
 * with; the lookup must come first.
 */
#include "gameplay/GameConstants.h"

#include "foundation/LogManager.h"

#include <Engine/Physics/Layers.h>
#include <Engine/Physics/PhysicsWorld.h>

namespace Game {

void GameConstants::Initialize() {
    PlayerLayer = Engine::Layers::NameToLayer("Player");
    PlayerTriggerLayer = Engine::Layers::NameToLayer("PlayerTrigger");
    ObstacleLayer = Engine::Layers::NameToLayer("Object");
    WallLayer = Engine::Layers::NameToLayer("Wall");
    ItemTriggerLayer = Engine::Layers::NameToLayer("ItemTrigger");
    // A missing layer is reported but does not stop the game; its number stays negative.
    if (PlayerLayer < 0 || PlayerTriggerLayer < 0 || ObstacleLayer < 0 || WallLayer < 0 ||
        ItemTriggerLayer < 0)
        LogSystem::LogManager::LogErrorFor<GameConstants>(
            "A physics layer is missing: the engine's layer table must "
            "name Player, PlayerTrigger, Object, Wall and ItemTrigger");
}

void GameConstants::ApplyCollisionMatrix(Engine::PhysicsWorld& physics) {
    if (PlayerTriggerLayer < 0 || ItemTriggerLayer < 0)
        return;
    // With the triggers on layers 8 and 9, pass 9 allows 8 with 9 and forbids 9 with itself; pass
    // 8 does the reverse, so both passes agree on the pair.
    for (int layer = 0; layer < Engine::Layers::Count; ++layer) {
        physics.SetLayerCollision(PlayerTriggerLayer, layer, layer == ItemTriggerLayer);
        physics.SetLayerCollision(ItemTriggerLayer, layer, layer == PlayerTriggerLayer);
    }
}

} // namespace Game
