#pragma once
// The content the game cannot play without, read once before it starts: the
// four built-in configuration documents and every room layout. A missing or
// broken one is one clear line and exit status 1, instead of a start screen
// that cannot play.

#include "level/RoomType.h"

#include <optional>
#include <string>
#include <vector>

namespace HallPass {

// Nothing when every document is usable, else the first fault ("content:
// \"Config/level_content_data\" (/path/level_content_data.json) is not a valid
// level list"). `roomKinds` receives the kinds of the rooms that read.
std::optional<std::string> CheckContent(std::vector<Game::Level::RoomType>& roomKinds);

} // namespace HallPass
