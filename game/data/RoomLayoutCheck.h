#pragma once
// Checks of a room layout that need the shapes of its models: run when a room
// document is read, before the room can be played. Each fault is a message
// naming the document and the placement (as the room names its objects,
// "Trophy_2"), saying how to fix it:
//
//   - two placements whose trigger volumes overlap (one approach would arm
//     both, and the level could not be finished as authored);
//   - a placement whose model lies inside a prop's box;
//   - a steal position the hand cannot use: outside the room, inside a wall or
//     a prop at every height the player can take there, or too far from the
//     item for the hand to reach it.
//
// The shapes come from the caller (the content measures its models), so the
// checks themselves know no model and can be tested with small fixtures.

#include "data/RoomLayout.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Level {

// An axis-aligned box in a model's own space, metres.
struct ShapeBox {
    Engine::Vector3 size{0.f};
    Engine::Vector3 center{0.f};
};

struct ItemShape {
    ShapeBox box;               // the item proper (its solid collider)
    float triggerRadius = 0.5f; // the trigger sphere, centred on the box
    bool wallMounted = false;   // hangs on a wall: stands out along its +Z
};

struct RoomShapes {
    // The box of a prop kind, or nothing for a kind without a model (the room
    // builder reports those itself).
    std::function<std::optional<ShapeBox>(std::string_view kind)> prop;
    // The shape of an item kind, or nothing for a kind without a model.
    std::function<std::optional<ItemShape>(ItemType type)> item;
};

// What the player's body can do, metres.
struct PlayerReach {
    float minY = 0.5f; // lowest and highest height of the player's origin
    float maxY = 2.f;
    float capsuleRadius = 0.22f; // the body, an upright capsule centred on the origin
    float capsuleHeight = 0.5f;
    float handReach = 1.f;      // from the origin to the nearest point of the item being taken
    float wallThickness = 0.2f; // walls stand centred on their line
};

// Where the player stands to steal a placement: the authored steal position,
// or `StealDistance` out from the item (along its facing for a wall item,
// towards the room's middle otherwise), facing it. y is 0.
RoomPose StealPoseOf(const RoomItemPlacement& placement, bool wallMounted);
inline constexpr float StealDistance = 0.75f;

// The placement's name in messages and in the built room: "Trophy_2".
std::string PlacementName(const RoomItemPlacement& placement);

// Every fault of the layout; empty when it is sound. `name` names the document.
std::vector<std::string> CheckRoomLayout(const RoomLayout& layout, std::string_view name,
                                         const RoomShapes& shapes, const PlayerReach& reach = {});

} // namespace Game::Level
