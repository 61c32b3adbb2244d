#pragma once
// Start-up of the hallpass executable: the services fed by the options, the
// scenes, and the opening scene loaded first (it loads the game scene).

#include "Options.h"

namespace Engine {
class World;
}

namespace HallPass {

// Applies the options that feed the services before any scene exists
// (--remote-config: an unreadable file is logged and gives no remote values).
void PrepareServices(const Options& options);

// Opens the sound device: the null device at once when `headless`; in a window
// or offscreen SDL's, with SDL's rumble when a device offers it, at the start of
// the second frame (the first is drawn without waiting for them).
void OpenDevices(Engine::World& world, bool headless);

// Registers the scenes and loads "Opening".
void Boot(Engine::World& world, const Options& options);

} // namespace HallPass
