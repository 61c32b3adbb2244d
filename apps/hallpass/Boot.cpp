#include "Boot.h"

#include "Scenes/OpeningScene.h"

#include <Engine/Core/World.h>
#include <Engine/Sdk/RemoteConfig.h>

namespace HallPass {

void PrepareServices(const Options& options) {
    if (!options.remoteConfigFile.empty())
        Engine::Sdk::RemoteConfig::Instance().LoadFile(options.remoteConfigFile);
}

void Boot(Engine::World& world, const Options& options) {
    Content::Scenes::OpeningOptions opening;
    opening.environment = options.environment;
    opening.debugConsole = options.debugConsole;
    Content::Scenes::RegisterScenes(world, opening);
    world.LoadSceneImmediate(Content::Scenes::OpeningSceneName);
}

} // namespace HallPass
