#pragma once
// The component at the root of every room: which kind of room it is, where the
// player starts, and every item placement in it. When a level is built the
// room activates the placements the level's content asks for and hides the rest.

#include "level/RoomType.h"

#include <Engine/Core/Camera.h>
#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace Game::Components {
class StealItem;
}

namespace Game::Level {

class LevelData;

class Room : public Engine::Component {
public:
    RoomType Type = RoomType::None;
    // Where the player stands, and which way it faces, when the level starts.
    Engine::Ref<Engine::Transform> PlayerStart;
    // Items activated for this level; fixed after Initialize.
    std::int32_t StartItemCount = 0;

    // A copy of the placement list, in placement order.
    std::vector<Components::StealItem*> Items() const;
    // The placement list itself, for per-frame readers that must not allocate.
    const std::vector<Engine::Ref<Components::StealItem>>& Placements() const { return _items; }

    // Fills the placement list with every active StealItem under the room, in
    // tree order (depth first, parents before children, siblings in order).
    // Room templates call it once they are built.
    void Cache();

    // Activates the placements that the level's content asks for (exact index
    // first, else the first free placement of the kind), hides the others, and
    // sets StartItemCount.
    void Initialize(const LevelData& levelData, Engine::Camera* camera);

private:
    std::vector<Engine::Ref<Components::StealItem>> _items;
};

} // namespace Game::Level
