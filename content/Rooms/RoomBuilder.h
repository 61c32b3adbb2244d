#pragma once
// Room templates from their layout documents (content/Rooms/*.json): each
// template reads its layout once and builds a fresh room object tree on
// every call, with the floor, walls, props, the player's start, and every item
// placement set up as a stealable item with its trigger, timer and outline.

#include "data/RoomLayout.h"
#include "level/RoomTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}
namespace Game::Level {
class Room;
}

namespace Content::Rooms {

// Layout documents of the shipped rooms, by resource path.
std::vector<std::string> RoomLayoutPaths();

// Builds a room from a layout under `parent` (null: the scene's root).
Game::Level::Room& BuildRoom(const Game::Level::RoomLayout& layout, Engine::Transform* parent);

// One template per readable layout document. A document that is missing or
// unreadable is logged as an error (naming it and the fault) and left out.
std::vector<std::shared_ptr<const Game::Level::RoomTemplate>> LoadRoomTemplates();

// Radius of an item's trigger volume for a model of that size, metres.
float TriggerRadiusFor(const Engine::Vector3& size);

} // namespace Content::Rooms
