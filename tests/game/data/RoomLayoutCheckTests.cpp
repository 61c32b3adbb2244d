// Room data checks: a small room with one desk, a tall cabinet and a wall; each
// case changes the items and expects the one fault it plants (naming the room
// and the placement), and a sound room has none. The default steal position is
// shared with the room builder, so it is checked here too.

#include "data/RoomLayoutCheck.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace Game::Level;

namespace {

// Shapes of the fixture's kinds: a desk, a cabinet taller than the player can
// rise, a small standing trophy and a flat wall clock.
RoomShapes FixtureShapes() {
    RoomShapes shapes;
    shapes.prop = [](std::string_view kind) -> std::optional<ShapeBox> {
        // The first triple is the box's full size and the second its centre relative to the
        // placement: 0.7 high around 0.35, so the desk stands on the floor with its top at 0.7.
        if (kind == "Desk")
            return ShapeBox{{1.f, 0.7f, 0.6f}, {0.f, 0.35f, 0.f}};
        if (kind == "Cabinet")
            return ShapeBox{{1.f, 2.6f, 1.f}, {0.f, 1.3f, 0.f}};
        // The fixture's Poster ends up here, so the sound room also shows that a prop without a
        // shape raises no fault.
        return std::nullopt;
    };
    shapes.item = [](ItemType type) -> std::optional<ItemShape> {
        // The 0.4 acts as the trigger radius: two trophies need 0.4 + 0.4 = 0.8 m between them,
        // the figure the overlap case expects.
        if (type == ItemType::Trophy)
            return ItemShape{{{0.2f, 0.3f, 0.2f}, {0.f, 0.15f, 0.f}}, 0.4f, false};
        // The centre sits 0.025 forward, half the 0.05 depth, so the clock's back lies in the
        // plane of its placement.
        if (type == ItemType::WallClock)
            return ItemShape{{{0.3f, 0.3f, 0.05f}, {0.f, 0.f, 0.025f}}, 0.4f, true};
        return std::nullopt;
    };
    return shapes;
}

// Splices the items, written as comma-separated JSON objects, into a fixed room that spans -3 to 3
// on x and z. The cabinet in it covers x -2.5 to -1.5 and z -2 to -1.
RoomLayout Fixture(const std::string& items) {
    const std::string text = R"({"type": "Classroom", "size": [6, 6], "wall_height": 3,
        "walls": [{"name": "North", "from": [-3, 3], "to": [3, 3]}, {"name": "East", "from": [3, 3], "to": [3, -3]},
                  {"name": "South", "from": [3, -3], "to": [-3, -3]}, {"name": "West", "from": [-3, -3], "to": [-3, 3]}],
        "player_start": {"position": [0, 0, -2], "yaw": 0},
        "props": [{"kind": "Desk", "position": [0, 0, 1], "yaw": 90},
                  {"kind": "Cabinet", "position": [-2, 0, -1.5], "yaw": 0},
                  {"kind": "Poster", "position": [2, 0, 2.9], "yaw": 180, "obstacle": false}],
        "items": [)" + items +
                             "]}";
    std::string error;
    std::optional<RoomLayout> layout = ReadRoomLayout(text, "Rooms/fixture", error);
    EXPECT_TRUE(layout) << error;
    // EXPECT only records a failure, and ASSERT cannot be used in a function that returns a value,
    // so an unread layout becomes an empty one instead of an empty optional being dereferenced.
    return layout.value_or(RoomLayout{});
}

const std::string OnDesk = R"({"type": "Trophy", "index": 1, "position": [0, 0.7, 1]})";
// The North wall runs along z = 3, so the clock hangs 0.1 m in front of it, and yaw 180 turns it
// towards -z, into the room.
const std::string OnWall = R"({"type": "WallClock", "index": 1, "position": [0, 1.9, 2.9], "yaw": 180})";

TEST(RoomLayoutCheck, ASoundRoomHasNoFault) {
    // The second trophy stands on top of the cabinet. Its authored steal position at z = -0.7 is
    // 0.3 m clear of the cabinet's side at z = -1.
    const RoomLayout layout = Fixture(OnDesk + ", " + OnWall +
                                      R"(, {"type": "Trophy", "index": 2, "position": [-2, 2.6, -1.2],
                                            "steal_position": {"position": [-2, 0, -0.7]}})");
    EXPECT_EQ(CheckRoomLayout(layout, "Rooms/fixture", FixtureShapes()), std::vector<std::string>{});
}

TEST(RoomLayoutCheck, EachPlantedFaultIsReportedNamingRoomAndPlacement) {
    struct Case {
        const char* what;
        std::string items;
        std::vector<std::string> expected; // parts of the one message
    };
    // Apart from its planted fault a case must be sound, since one message is expected. The
    // repeated Trophy_1, for example, is about 3.6 m from the first, so their triggers do not
    // overlap as well. The sunk trophy spans heights 0.3 to 0.6, within the desk's 0 to 0.7.
    const Case cases[] = {
        {"two trophies 0.5 m apart on the desk",
         OnDesk + R"(, {"type": "Trophy", "index": 2, "position": [0, 0.7, 1.5]})",
         {"placements Trophy_1 and Trophy_2 have overlapping trigger volumes", "0.50 m apart",
          "0.80 m needed"}},
        {"a trophy sunk into the desk",
         R"({"type": "Trophy", "index": 1, "position": [0, 0.3, 1]})",
         {"placement Trophy_1 lies inside a Desk prop"}},
        {"a steal position beyond the east wall",
         R"({"type": "Trophy", "index": 1, "position": [0, 0.7, 1], "steal_position": {"position": [3.5, 0, 1]}})",
         {"the steal position of Trophy_1 is outside the room"}},
        {"a steal position inside the tall cabinet",
         R"({"type": "Trophy", "index": 1, "position": [-2, 2.6, -1.5], "steal_position": {"position": [-2, 0, -1.4]}})",
         {"the steal position of Trophy_1 is inside a Cabinet at every height"}},
        {"a steal position against the wall",
         R"({"type": "WallClock", "index": 1, "position": [0, 1.9, 2.9],
            "yaw": 180, "steal_position": {"position": [0, 0, 2.7]}})",
         {"the steal position of WallClock_1 is inside the wall North"}},
        {"a steal position across the room",
         R"({"type": "Trophy", "index": 1, "position": [0, 0.7, 1], "steal_position": {"position": [2, 0, -2]}})",
         {"the steal position of Trophy_1 is", "beyond the hand's reach of 1.00 m"}},
        {"a wall clock too high to reach",
         R"({"type": "WallClock", "index": 1, "position": [0, 3.4, 2.9], "yaw": 180})",
         {"the steal position of WallClock_1 is 1.43 m from the item at best"}},
        {"one index given twice",
         OnDesk + R"(, {"type": "Trophy", "index": 1, "position": [2, 0.7, -2]})",
         {"two placements are named Trophy_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults =
            CheckRoomLayout(Fixture(c.items), "Rooms/fixture", FixtureShapes());
        std::string all;
        for (const std::string& f : faults)
            all += "\n  " + f;
        // Stops before faults[0] is read from a list that may be empty, and prints the whole list
        // when the count is wrong.
        ASSERT_EQ(faults.size(), 1u) << all;
        // With start position 0, rfind can match only at the very beginning, which makes this a
        // prefix test.
        EXPECT_EQ(faults[0].rfind("Rooms/fixture: ", 0), 0u) << faults[0];
        for (const std::string& part : c.expected)
            EXPECT_NE(faults[0].find(part), std::string::npos) << faults[0] << "\n  lacks: " << part;
    }
}

// The second trophy is sunk into the desk and 0.4 m from the first, which would be two faults with
// the fixture's shapes. Without shapes there is no box or radius to compare.
TEST(RoomLayoutCheck, KindsWithoutAShapeAreLeftToTheBuilder) {
    RoomShapes none;
    none.prop = [](std::string_view) { return std::optional<ShapeBox>(); };
    none.item = [](ItemType) { return std::optional<ItemShape>(); };
    const RoomLayout layout =
        Fixture(OnDesk + R"(, {"type": "Trophy", "index": 2, "position": [0, 0.3, 1]})");
    EXPECT_TRUE(CheckRoomLayout(layout, "Rooms/fixture", none).empty());
}

TEST(RoomLayoutCheck, DefaultStealPoseFacesTheItemFromTheRoomOrFromItsWall) {
    RoomItemPlacement standing;
    standing.pose.position = {3.f, 0.7f, 0.f};
    const RoomPose a = StealPoseOf(standing, false);
    EXPECT_NEAR(a.position.x, 3.f - StealDistance, 1e-5f); // towards the room's middle
    EXPECT_EQ(a.position.y, 0.f);
    EXPECT_NEAR(a.yaw, 90.f, 1e-3f); // facing +X, the item

    RoomItemPlacement onWall;
    // Yaw 180 faces -z, so the player stands at a smaller z than the clock and looks back at it
    // with yaw 0.
    onWall.pose = {{0.f, 2.f, 2.9f}, 180.f};
    const RoomPose b = StealPoseOf(onWall, true);
    EXPECT_NEAR(b.position.z, 2.9f - StealDistance, 1e-5f); // out along the item's facing
    EXPECT_NEAR(std::fabs(b.yaw), 0.f, 1e-3f);

    // An authored position wins over the derived one, even for a wall item: x is 1 here, where the
    // derived pose would keep the clock's 0.
    RoomItemPlacement authored = onWall;
    authored.stealPosition = RoomPose{{1.f, 0.f, 1.f}, 30.f};
    EXPECT_EQ(StealPoseOf(authored, true).position, authored.stealPosition->position);
}

} // namespace
