#pragma once
// The authored layout of a room template, read from a JSON document under
// content/Rooms/: its size, walls, props, the player's start and every item
// placement. The room builder turns it into a room object tree.
//
//   {"type": "Classroom", "size": [10, 14], "wall_height": 3,
//    "floor_color": "#F2D7A6", "wall_color": "#9ED8F0", "floor_pattern": "Checker", "fence": false,
//    "walls": [{"name": "North", "from": [-5, 7], "to": [5, 7], "transparent": false}],
//    "player_start": {"position": [0, 0, -5.5], "yaw": 0},
//    "props": [{"kind": "student_desk", "position": [-1.6, 0, 3], "yaw": 0, "obstacle": true}],
//    "items": [{"type": "EarthGlobe", "index": 1, "position": [-1.6, 0.72, 3], "yaw": 0,
//               "steal_position": {"position": [-1.6, 0, 2.2], "yaw": 0}}]}
//
// Positions are metres (x right, y up, z forward), yaw in degrees about +Y. A
// wall runs from one floor point to another; its inside faces the room centre.
// "steal_position" is optional: without it the player stands 0.75 m from the
// item towards the room centre, facing it. "floor_pattern" is "Checker" (the
// default), "Planks" or "Plain"; "fence" draws the walls as a low fence under
// the open sky (their colliders keep the wall height). "wall_tiles" is the
// colour of a tiled band along the foot of every wall (absent: none).

#include "level/ItemType.h"
#include "level/RoomType.h"

#include <Engine/Core/Math.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Level {

struct RoomPose {
    Engine::Vector3 position{0.f};
    float yaw = 0.f; // degrees
};

struct RoomWall {
    std::string name;
    Engine::Vector2 from{0.f}; // floor points (x, z)
    Engine::Vector2 to{0.f};
    bool transparent = false; // turns see-through instead of vanishing when in the way
};

struct RoomProp {
    std::string kind;
    RoomPose pose;
    bool obstacle = true; // blocks the player
};

struct RoomItemPlacement {
    ItemType type = ItemType::None;
    int index = 0;
    RoomPose pose;
    std::optional<RoomPose> stealPosition;
};

struct RoomLayout {
    RoomType type = RoomType::None;
    Engine::Vector2 size{10.f, 10.f}; // floor width (x) and depth (z), centred on the origin
    float wallHeight = 3.f;
    Engine::Color floorColor = Engine::Color::Hex(0xF2D7A6);
    Engine::Color wallColor = Engine::Color::Hex(0x9ED8F0);
    std::string floorPattern = "Checker";
    bool fence = false;
    std::optional<Engine::Color> wallTiles;
    std::vector<RoomWall> walls;
    RoomPose playerStart;
    std::vector<RoomProp> props;
    std::vector<RoomItemPlacement> items;
};

// Bounds a layout must keep, so that a broken document is refused when read
// instead of hanging the level load (metres).
struct RoomLimits {
    static constexpr float MinimumSize = 0.5f;  // floor width, depth and wall height
    static constexpr float MaximumSize = 200.f; // floor width and depth
    static constexpr float MaximumWallHeight = 30.f;
    static constexpr float Margin = 10.f;                // how far outside the floor a point may lie
    static constexpr float MaximumCoordinate = 100000.f; // any number at all, yaw included
    static constexpr std::size_t MaximumWalls = 256;
    static constexpr std::size_t MaximumProps = 2048;
    static constexpr std::size_t MaximumItems = 512;
};

// Reads a layout; on failure returns nothing and sets `error` to a message that
// names the document and the faulty member. `name` names the document in messages.
std::optional<RoomLayout> ReadRoomLayout(std::string_view json, std::string_view name, std::string& error);

} // namespace Game::Level
