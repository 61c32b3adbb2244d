// The room layout reader: a small layout is read whole, and every document
// that would hang or break the level load is refused with the faulty member named.

#include "data/RoomLayout.h"

#include <gtest/gtest.h>

using Game::Level::ReadRoomLayout;

namespace {

// A 10 x 14 m room with one wall, one prop and one item; `replace` swaps one
// member's text for another.
std::string Layout(const std::string& member = {}, const std::string& value = {}) {
    // The room is centred on the origin, so it spans x -5 to 5 and z -7 to 7. The positions below
    // lie within that, which leaves the swapped member as the only thing to refuse.
    std::string text = R"({"type": "Classroom", "size": [10, 14], "wall_height": 3,
        "walls": [{"name": "North", "from": [-5, 7], "to": [5, 7]}],
        "player_start": {"position": [0, 0, -5.5], "yaw": 0},
        "props": [{"kind": "student_desk", "position": [-1.6, 0, 3], "yaw": 90}],
        "items": [{"type": "EarthGlobe", "index": 1, "position": [-1.6, 0.72, 3], "yaw": 0}]})";
    // Only the first match is replaced, so the member text has to be distinctive. "[5, 7]" finds
    // the wall's "to", because its "from" reads "[-5, 7]", and "\"yaw\": 90" passes over the
    // start's yaw of 0.
    if (!member.empty()) {
        const auto at = text.find(member);
        EXPECT_NE(at, std::string::npos) << member;
        text.replace(at, member.size(), value);
    }
    return text;
}

TEST(RoomLayoutTest, ASmallLayoutIsReadWhole) {
    std::string error;
    auto layout = ReadRoomLayout(Layout(), "Rooms/test", error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->size.x, 10.f);
    EXPECT_EQ(layout->walls.size(), 1u);
    EXPECT_EQ(layout->props.size(), 1u);
    // ASSERT rather than EXPECT, because the next line indexes the list.
    ASSERT_EQ(layout->items.size(), 1u);
    EXPECT_EQ(layout->items[0].index, 1);
}

TEST(RoomLayoutTest, BrokenOrOutlandishDocumentsAreRefusedNamingTheMember) {
    // Builds a list of 3000 valid chairs, with a comma before each but the first, so that only the
    // number of entries can be the reason for refusal.
    std::string manyProps = "[";
    for (int i = 0; i < 3000; ++i)
        manyProps += std::string(i ? "," : "") + R"({"kind": "chair", "position": [0, 0, 0]})";
    manyProps += "]";
    const struct {
        const char* name;
        std::string text;
        // A part of the expected message, not the whole. For list entries it includes the index,
        // as in props[0].yaw, so that the author of a room can find the entry.
        const char* named; // in the error
    } cases[] = {
        {"a room 1,000,000 m wide", Layout("[10, 14]", "[1000000, 14]"), "size"},
        {"a room of no width", Layout("[10, 14]", "[0, 14]"), "size"},
        {"walls 1 km high", Layout("\"wall_height\": 3", "\"wall_height\": 1000"), "wall_height"},
        {"an item far off the floor", Layout("[-1.6, 0.72, 3]", "[-1.6, 0.72, 3000]"),
         "items[0] lies outside"},
        {"a prop below the floor", Layout("[-1.6, 0, 3]", "[-1.6, -50, 3]"), "props[0] lies outside"},
        {"a start outside the room", Layout("[0, 0, -5.5]", "[40, 0, -5.5]"), "player_start lies outside"},
        {"a wall far away", Layout("[5, 7]", "[5, 700]"), "walls[0].to"},
        {"a yaw of 1e30 degrees", Layout("\"yaw\": 90", "\"yaw\": 1e30"), "props[0].yaw"},
        {"three thousand props",
         Layout(R"([{"kind": "student_desk", "position": [-1.6, 0, 3], "yaw": 90}])", manyProps),
         "props has 3000 entries"},
        {"items that are no list",
         Layout(R"([{"type": "EarthGlobe", "index": 1, "position": [-1.6, 0.72, 3], "yaw": 0}])",
                R"({"a": 1})"),
         "items must be a list"},
        {"nested 100,000 deep", "{\"type\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper"},
        {"not JSON", "{\"type\": ", "Rooms/test"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by the previous one cannot satisfy the
        // checks below.
        std::string error;
        EXPECT_FALSE(ReadRoomLayout(c.text, "Rooms/test", error)) << c.name;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.name << ": " << error;
        // The room's name must appear whatever the fault, even when the text is not JSON and there
        // is no member to name.
        EXPECT_NE(error.find("Rooms/test"), std::string::npos) << c.name << ": " << error;
    }
}

// The accepting side of the size check: 200 by 200 m must still be read. The wall stays at z = 7,
// so a wall need not lie on the room's edge.
TEST(RoomLayoutTest, TheLargestRoomTakenIsRead) {
    std::string error;
    EXPECT_TRUE(ReadRoomLayout(Layout("[10, 14]", "[200, 200]"), "Rooms/test", error)) << error;
}

} // namespace
