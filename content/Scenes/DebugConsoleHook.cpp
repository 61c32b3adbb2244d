/*
 * Decides from the environment and an explicit request whether the debug console is installed; the
 * request alone is enough, even in Production.
 */
#include "Scenes/DebugConsoleHook.h"

#include "debug/DebugConsole.h"

namespace Content::Scenes {

bool DebugConsoleEnabled(Helpers::Config::EnvironmentType environment, bool asked) {
    return asked || environment != Helpers::Config::EnvironmentType::Production;
}

void InstallDebugConsole(Helpers::Config::EnvironmentType environment, bool asked) {
    if (DebugConsoleEnabled(environment, asked))
        Game::Debug::DebugConsole::Install(asked);
}

} // namespace Content::Scenes
