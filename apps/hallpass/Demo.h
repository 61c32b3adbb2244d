#pragma once
// What a player gets where there is no display: one line saying so, a short demonstration
// played by the bot headless (a line per won level), and a hint on drawing offscreen.

#include "Options.h"

namespace HallPass {

// Levels the demonstration plays unless --levels says otherwise.
inline constexpr int DemoLevels = 3;

// Turns `options` into a demonstration run: the bot plays, a few levels, information lines
// off standard error, and the won levels printed to standard output as they come.
void StartDemonstration(Options& options, const char* reason);
// The closing hint, once the demonstration is over.
void EndDemonstration();

} // namespace HallPass
