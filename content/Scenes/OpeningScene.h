#pragma once
// The opening scene "Opening": the services that live for the whole run
// (configuration, player data, settings, notifications, ads, audio, touch
// input, the transition overlay), the splash and loading screen, and the
// loading screen's boot, which brings the services up behind the loading bar,
// offers an update when one is published and then loads the game scene
// behind the overlay.

#include <string>

namespace Engine {
class World;
struct SceneContext;
} // namespace Engine

namespace Content::Scenes {

inline constexpr const char* OpeningSceneName = "Opening";
// Seconds of each fade of the transition overlay, as authored for this game.
inline constexpr float OverlayFadeSeconds = 0.12f;

struct OpeningOptions {
    std::string environment = "Local"; // Local | Development | Production
    bool loadGame = true;              // false: stop after the services (tools, tests)
    bool debugConsole = false;         // --debug-console: the console in Production too, open from the start
};

void BuildOpeningScene(Engine::SceneContext& context, const OpeningOptions& options);
// Registers the opening and the game scenes.
void RegisterScenes(Engine::World& world, const OpeningOptions& options);

} // namespace Content::Scenes
