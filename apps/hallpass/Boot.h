#pragma once
// Start-up of the hallpass executable: the opening scene "Opening" with the
// application-wide services, and the minimal boot that brings up the
// configuration and then the player data on the first frame.

#include "Options.h"

namespace Engine {
class World;
}

namespace HallPass {

// Applies the options that feed the services before any scene exists
// (--remote-config: an unreadable file is logged and gives no remote values).
void PrepareServices(const Options& options);

// Registers the scene "Opening" (built from `options`) and loads it.
void Boot(Engine::World& world, const Options& options);

} // namespace HallPass
