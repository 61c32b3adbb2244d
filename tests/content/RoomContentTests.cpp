// The shipped room documents: each one reads and passes the room data checks
// with the content's own models, so no configured level loses its room.

#include "Rooms/RoomBuilder.h"
#include "Rooms/RoomCheck.h"

#include <Engine/Core/World.h>
#include <Engine/Storage/Resources.h>
#include <gtest/gtest.h>

namespace {

TEST(RoomContent, EveryShippedRoomReadsAndPassesTheChecks) {
    Engine::World world; // the models are measured as object trees
    for (const std::string& path : Content::Rooms::RoomLayoutPaths()) {
        SCOPED_TRACE(path);
        const std::optional<std::string> text = Engine::Resources::LoadText(path);
        ASSERT_TRUE(text) << "under " << Engine::Resources::Root();
        std::string error;
        const auto layout = Game::Level::ReadRoomLayout(*text, path, error);
        ASSERT_TRUE(layout) << error;
        std::string faults;
        for (const std::string& fault : Content::Rooms::CheckRoom(*layout, path))
            faults += "\n  " + fault;
        EXPECT_TRUE(faults.empty()) << faults;
    }
}

} // namespace
