// Rooms as the builder makes them: what hangs on or stands against a wall hides
// with that wall (and keeps blocking the player), what stands out in the room
// does not; and the shipped rooms hold every placement the level list asks for.

#include "Rooms/RoomBuilder.h"
#include "data/ConfigData.h"
#include "data/JsonConvert.h"
#include "gameplay/GameConstants.h"
#include "gameplay/Room.h"
#include "gameplay/StealItem.h"
#include "gameplay/Wall.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Physics/Colliders.h>
#include <Engine/Storage/Resources.h>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using Game::Components::Wall;
using Game::Level::ItemType;
using Game::Level::RoomType;

// A 10 x 10 m room: a plain wall north, a see-through one south, and the props
// of the table below (in that order).
constexpr const char* TwoWallRoom = R"({
  "type": "Classroom", "size": [10, 10],
  "walls": [{"name": "North", "from": [-5, 5], "to": [5, 5]},
            {"name": "South", "from": [5, -5], "to": [-5, -5], "transparent": true}],
  "player_start": {"position": [0, 0, 0]},
  "props": [{"kind": "Poster", "position": [-2, 0, 4.9], "yaw": 180, "obstacle": false},
            {"kind": "Bookshelf", "position": [2, 0, 4.74], "yaw": 180},
            {"kind": "Bookshelf", "position": [1, 0, -4.74], "yaw": 0},
            {"kind": "StudentDesk", "position": [0, 0, 3.8], "yaw": 0},
            {"kind": "Plant", "position": [-4, 0, 4.1], "yaw": 0},
            {"kind": "Bookshelf", "position": [6, 0, 4.74], "yaw": 180}],
  "items": []})";

struct PropCase {
    const char* what;
    const char* wall; // the wall it hides with, or null
};
const PropCase Cases[] = {
    {"a poster flat on the north wall", "Wall_North"},
    {"a shelf with its back to the north wall", "Wall_North"},
    {"a shelf against the see-through south wall", "Wall_South"},
    {"a desk a metre out in the room", nullptr},
    {"a plant 0.7 m from the wall", nullptr},
    {"a shelf past the wall's end", nullptr},
};

class RoomWalls : public ::testing::Test {
protected:
    Engine::World world;
    void SetUp() override { Game::GameConstants::Initialize(); }
};

TEST_F(RoomWalls, PropsAgainstAWallHideWithItAndKeepBlocking) {
    std::string error;
    const auto layout = Game::Level::ReadRoomLayout(TwoWallRoom, "two walls", error);
    ASSERT_TRUE(layout) << error;
    Game::Level::Room& room = Content::Rooms::BuildRoom(*layout, nullptr);
    std::vector<Engine::GameObject*> props;
    for (Engine::Transform* child : room.GetTransform().Children())
        if (child->GetGameObject().Name().rfind("Prop_", 0) == 0)
            props.push_back(&child->GetGameObject());
    ASSERT_EQ(props.size(), std::size(Cases));

    for (const char* wallName : {"Wall_North", "Wall_South"}) {
        SCOPED_TRACE(wallName);
        Engine::Transform* wallObject = room.GetTransform().Find(wallName);
        ASSERT_NE(wallObject, nullptr);
        Wall* wall = wallObject->GetGameObject().GetComponent<Wall>();
        ASSERT_NE(wall, nullptr);
        for (bool shown : {false, true}) {
            wall->SetRenderer(shown);
            for (std::size_t i = 0; i < props.size(); ++i) {
                SCOPED_TRACE(Cases[i].what);
                Engine::GameObject& prop = *props[i];
                ASSERT_EQ(prop.GetTransform().Children().size(), 1u) << "the prop's model";
                const bool belongs = Cases[i].wall && std::string(Cases[i].wall) == wallName;
                EXPECT_EQ(prop.GetTransform().Children()[0]->GetGameObject().ActiveSelf(), shown || !belongs);
                // The prop still stands in the way: its collider is on the object that stays.
                EXPECT_TRUE(prop.ActiveInHierarchy());
            }
        }
    }
}

// The level list's wanted items, by room kind, as (kind, index) pairs.
std::map<RoomType, std::set<std::pair<ItemType, int>>> WantedByRoom() {
    using LevelList = std::vector<std::shared_ptr<Game::Level::LevelContentData>>;
    const auto text = Engine::Resources::LoadText("Config/level_content_data");
    EXPECT_TRUE(text);
    const auto levels = Helpers::Config::JsonConvert::DeserializeObject<LevelList>(text.value_or("[]"));
    EXPECT_TRUE(levels);
    std::map<RoomType, std::set<std::pair<ItemType, int>>> wanted;
    for (const auto& level : levels.value_or(LevelList{}))
        for (const auto& item : level->Items)
            wanted[level->RoomType].insert({item.ItemType, item.Index});
    return wanted;
}

TEST(ShippedRooms, HoldEveryPlacementTheLevelListAsksForAndEveryKind) {
    Engine::World world;
    Game::GameConstants::Initialize();
    std::map<RoomType, std::set<std::pair<ItemType, int>>> placed;
    for (const auto& roomTemplate : Content::Rooms::LoadRoomTemplates()) {
        SCOPED_TRACE(Helpers::Utils::EnumToString(roomTemplate->Type));
        EXPECT_EQ(placed.count(roomTemplate->Type), 0u) << "one template per room kind";
        Game::Level::Room& room = roomTemplate->Build(nullptr);
        auto& here = placed[roomTemplate->Type];
        for (const Game::Components::StealItem* item : room.Items())
            EXPECT_TRUE(here.insert({item->Type, item->Index()}).second)
                << "two placements " << Helpers::Utils::EnumToString(item->Type) << " " << item->Index();
    }
    EXPECT_EQ(placed.size(), 7u) << "a room of every kind";

    std::set<ItemType> kinds;
    for (const auto& [roomType, items] : WantedByRoom()) {
        SCOPED_TRACE(Helpers::Utils::EnumToString(roomType));
        ASSERT_TRUE(placed.count(roomType)) << "no room of this kind: its levels would fall back to another";
        for (const auto& [type, index] : items) {
            // An inexact match would take another placement and leave the level an item short.
            EXPECT_TRUE(placed[roomType].count({type, index}))
                << "no placement " << Helpers::Utils::EnumToString(type) << " " << index;
            kinds.insert(type);
        }
    }
    EXPECT_EQ(kinds.size(), std::size(Helpers::Utils::EnumNames<ItemType>::entries) - 1)
        << "every item kind appears in some level";
}

} // namespace
