#pragma once
// The opening scene's hook for the testers' debug console.

#include "data/EnvironmentType.h"

namespace Content::Scenes {

// Enabled in Local and Development runs, and in Production only when asked
// (`asked`: --debug-console, which also opens it from the first frame).
bool DebugConsoleEnabled(Helpers::Config::EnvironmentType environment, bool asked);
// Installs the console (options, tuning values, the inactive "RuntimeInspector")
// when it is enabled; otherwise makes nothing.
void InstallDebugConsole(Helpers::Config::EnvironmentType environment, bool asked);

} // namespace Content::Scenes
