#pragma once
// The room data checks of game/data/RoomLayoutCheck.h with the shapes of the
// content's own models: each prop and item kind is built once, off to the side,
// to measure it. Needs a current world (the models are object trees).

#include "data/RoomLayoutCheck.h"

#include <string>
#include <string_view>
#include <vector>

namespace Content::Rooms {

// The shapes of the content's models, each measured on first use and kept.
const Game::Level::RoomShapes& MeasuredShapes();

// What the game's player can do (its heights, body and reach).
Game::Level::PlayerReach GamePlayerReach();

// Every fault of a layout with the content's models; empty when sound.
std::vector<std::string> CheckRoom(const Game::Level::RoomLayout& layout, std::string_view name);

// Logs every fault of the layout as an error and returns whether there was none:
// a room with faults is not played.
bool RoomPassesChecks(const Game::Level::RoomLayout& layout, std::string_view name);

} // namespace Content::Rooms
