/*
 * Checks how a room chooses which of its placed items a level uses, and how the level counts
 * thefts against the room's start count. Activate builds a room in a world of its own, caches the
 * placements, initializes the room with the wanted content and reports the items left active. The
 * other tests set up a room directly and need no content. Order matters throughout: Cache runs
 * after the items are placed and before Initialize or Items.
 */
#include "gameplay/Room.h"
#include "gameplay/StealItem.h"
#include "level/LevelContentData.h"
#include "level/LevelData.h"

#include <Engine/Core/World.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Game::Level::ItemType;

// Used for both sides of the choice: an item placed in the room, and an entry the content asks
// for.
struct Placement {
    ItemType type;
    int index;
};

// A room with the given placements, in placement order; returns which of them
// the content activates (by "Kind index") and the start count.
std::pair<std::vector<std::string>, int> Activate(const std::vector<Placement>& placements,
                                                  const std::vector<Placement>& content) {
    // The world ends with this function, and the items with it, so names are returned and not
    // pointers.
    Engine::World world;
    auto& root = Engine::GameObject::Create("Room");
    auto& room = root.AddComponent<Game::Level::Room>();
    for (const auto& p : placements) {
        auto& go = Engine::GameObject::Create(
            Helpers::Utils::EnumToString(p.type) + " " + std::to_string(p.index), &root.GetTransform());
        Game::Components::StealItem::SetUpData data;
        data.type = p.type;
        data.index = p.index;
        go.AddComponent<Game::Components::StealItem>().SetUp(data);
    }
    // Initialize chooses among the cached items, so the cache must be filled before it.
    room.Cache();
    auto entry = std::make_shared<Game::Level::LevelContentData>();
    for (const auto& c : content)
        entry->Items.push_back({c.type, c.index});
    Game::Level::LevelData level;
    level.LevelContentData = entry;
    room.Initialize(level, nullptr);
    // Collected in placement order, whatever order the content had, so the expected lists below
    // follow the placements too.
    std::vector<std::string> active;
    for (auto* item : room.Items())
        if (item->GetGameObject().ActiveSelf())
            active.push_back(item->GetGameObject().Name());
    return {active, room.StartItemCount};
}

TEST(RoomTest, PlacementChoiceTable) {
    // The mirror shows that a fallback stays within its kind: a missing trophy is never replaced
    // by it.
    const std::vector<Placement> trophies{
        {ItemType::Trophy, 1}, {ItemType::Trophy, 2}, {ItemType::Trophy, 3}, {ItemType::Mirror, 1}};
    struct Case {
        const char* name;
        std::vector<Placement> content;
        std::vector<std::string> active;
        int count;
    };
    // Entries are handled in order and a placement is used once. With Trophy 9 then Trophy 1, the
    // 9 matches nothing and takes Trophy 1, the first free one; the second entry finds its exact
    // index taken and falls back to Trophy 2. The count is the number of placements activated, so
    // None entries and kinds the room lacks add nothing to it.
    const Case cases[] = {
        {"exact index", {{ItemType::Trophy, 2}}, {"Trophy 2"}, 1},
        {"no index matches: the first of the kind", {{ItemType::Trophy, 5}}, {"Trophy 1"}, 1},
        {"the same index twice: the second falls back",
         {{ItemType::Trophy, 1}, {ItemType::Trophy, 1}},
         {"Trophy 1", "Trophy 2"},
         2},
        {"an earlier fallback takes a later exact index",
         {{ItemType::Trophy, 9}, {ItemType::Trophy, 1}},
         {"Trophy 1", "Trophy 2"},
         2},
        {"None entries are ignored", {{ItemType::None, 0}, {ItemType::Mirror, 1}}, {"Mirror 1"}, 1},
        {"a kind the room lacks is dropped", {{ItemType::Laptop, 1}}, {}, 0},
    };
    for (const auto& c : cases) {
        auto [active, count] = Activate(trophies, c.content);
        EXPECT_EQ(active, c.active) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
    }
}

TEST(RoomTest, ItemRemainingCountsAgainstTheRoomsStartCount) {
    Engine::World world;
    auto& room = Engine::GameObject::Create("Room").AddComponent<Game::Level::Room>();
    // Set without placing an item, since the level just compares a number of thefts with it: after
    // two of 3 something remains, after the third nothing does.
    room.StartItemCount = 3;
    Game::Level::LevelData level;
    level.RoomInstance = &room;
    level.ItemStolen(ItemType::Trophy);
    level.ItemStolen(ItemType::Laptop);
    EXPECT_TRUE(level.ItemRemaining());
    level.ItemStolen(ItemType::Mirror);
    EXPECT_FALSE(level.ItemRemaining());
}

TEST(RoomTest, ItemsIsACopyInPlacementOrder) {
    Engine::World world;
    auto& root = Engine::GameObject::Create("Room");
    auto& room = root.AddComponent<Game::Level::Room>();
    auto& a =
        Engine::GameObject::Create("a", &root.GetTransform()).AddComponent<Game::Components::StealItem>();
    // The shelf carries no item of its own. It puts b one level deeper than c, so a search by
    // levels would give a, c, b and fail the comparison below.
    auto& shelf = Engine::GameObject::Create("shelf", &root.GetTransform());
    auto& b =
        Engine::GameObject::Create("b", &shelf.GetTransform()).AddComponent<Game::Components::StealItem>();
    auto& c =
        Engine::GameObject::Create("c", &root.GetTransform()).AddComponent<Game::Components::StealItem>();
    room.Cache();
    auto items = room.Items();
    EXPECT_EQ(items, (std::vector<Game::Components::StealItem*>{&a, &b, &c}))
        << "depth first, parents before children";
    // Emptying the returned list must not touch the room's own.
    items.clear();
    EXPECT_EQ(room.Items().size(), 3u);
}

} // namespace
