#pragma once
// A room template: the kind of room it builds and the function that builds a
// fresh room object tree. LevelDataManager picks templates by kind; the level
// manager instantiates the chosen one through the game scene's container.

#include "level/RoomType.h"

#include <functional>

namespace Engine {
class Transform;
}

namespace Game::Level {

class Room; // the scene component at the root of a built room (room set-up)

struct RoomTemplate {
    // The kind of room this template builds.
    RoomType Type = RoomType::None;
    // Builds a new room under `parent` (null: at the scene's root) and returns its
    // Room component. Called once per level; the caller injects the new tree.
    std::function<Room&(Engine::Transform* parent)> Build;
};

} // namespace Game::Level
