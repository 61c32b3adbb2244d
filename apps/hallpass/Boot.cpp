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

namespace {

void OpenSdlDevices(Engine::World& world) {
    Engine::Audio::AudioSystem::Of(world).OpenDevice(Engine::Audio::AudioSystem::DeviceKind::Sdl);
    if (auto rumble = Engine::OpenSdlHapticDevice())
        Engine::Sdk::Haptics::SetDevice(std::move(rumble));
}

// Opens SDL's sound and rumble devices at the start of the second frame: the
// first frame (the loading screen, which plays no sound) is drawn without
// waiting for them, and a run that ends on its first frame never opens them
// (closing a sound device waits out its thread's buffer).
class DevicesAfterFirstFrame final : public Engine::WorldSystem {
public:
    void Start(Engine::World& world) {
        _frames = 0;
        world.AddSystem(Engine::FramePhase::Input, *this, -1000);
    }
    void Run(Engine::World& world, Engine::FramePhase, float) override {
        if (++_frames < 2)
            return;
        world.RemoveSystem(*this);
        OpenSdlDevices(world);
    }

private:
    int _frames = 0;
};

} // namespace

void OpenDevices(Engine::World& world, bool headless) {
    if (headless) {
        Engine::Audio::AudioSystem::Of(world).OpenDevice(Engine::Audio::AudioSystem::DeviceKind::Null);
        return;
    }
    static DevicesAfterFirstFrame deferred; // outlives the world, which only points at it
    deferred.Start(world);
}

void Boot(Engine::World& world, const Options& options) {
    Content::Scenes::OpeningOptions opening;
    opening.environment = options.environment;
    opening.debugConsole = options.debugConsole;
    Content::Scenes::RegisterScenes(world, opening);
    world.LoadSceneImmediate(Content::Scenes::OpeningSceneName);
}

} // namespace HallPass
