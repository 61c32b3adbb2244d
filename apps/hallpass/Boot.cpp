#include "Boot.h"

#include "Scenes/OpeningScene.h"

#include <Engine/Audio/AudioSystem.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/SdlHaptics.h>
#include <Engine/Sdk/RemoteConfig.h>

namespace HallPass {

void PrepareServices(const Options& options) {
    if (!options.remoteConfigFile.empty())
        Engine::Sdk::RemoteConfig::Instance().LoadFile(options.remoteConfigFile);
}

void OpenDevices(Engine::World& world, bool headless) {
    using Kind = Engine::Audio::AudioSystem::DeviceKind;
    Engine::Audio::AudioSystem::Of(world).OpenDevice(headless ? Kind::Null : Kind::Sdl);
    if (!headless)
        if (auto rumble = Engine::OpenSdlHapticDevice())
            Engine::Sdk::Haptics::SetDevice(std::move(rumble));
}

void Boot(Engine::World& world, const Options& options) {
    Content::Scenes::OpeningOptions opening;
    opening.environment = options.environment;
    opening.debugConsole = options.debugConsole;
    Content::Scenes::RegisterScenes(world, opening);
    world.LoadSceneImmediate(Content::Scenes::OpeningSceneName);
}

} // namespace HallPass
