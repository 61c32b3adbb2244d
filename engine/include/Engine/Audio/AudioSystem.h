#pragma once
// The world's audio: one mixer, the device it plays on, and the clips loaded
// by path. Clip loads are asynchronous as the game sees them: a load asked
// for in one frame completes in the input phase of the next frame, on the
// main thread. Every loaded clip stays cached for the life of the world, so a
// voice never outlives its samples.
//
// Sources of a path, in order: a registered generator (sounds the game makes
// itself), then the content files PATH.wav and PATH.ogg (Engine::Resources).

#include <Engine/Audio/AudioClip.h>
#include <Engine/Audio/AudioDevice.h>
#include <Engine/Audio/Mixer.h>
#include <Engine/Core/InplaceFunction.h>
#include <Engine/Core/World.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Audio {

class AudioSystem final : public WorldExtension {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    static AudioSystem& Of(World& world) { return world.Extension<AudioSystem>(); }

    Mixer& GetMixer() { return _mixer; }

    enum class DeviceKind { Null, Sdl };
    // Opens the device; an SDL device that cannot open falls back to the null
    // device with a warning. Returns the kind in use.
    DeviceKind OpenDevice(DeviceKind kind);
    AudioDevice* Device() { return _device.get(); }
    // The null device, when that is the one in use.
    NullAudioDevice* NullDevice() { return _nullDevice; }

    using Generator = std::function<ClipPtr()>;
    // Makes the clip of `path` on its first load.
    void RegisterGenerator(std::string path, Generator generator);

    // Calls `done` with the clip (null when nothing provides `path`) in the next frame.
    void LoadAsync(std::string path, std::function<void(ClipPtr)> done);
    // At once; for tools and tests.
    ClipPtr Load(const std::string& path);
    int PendingLoads() const { return static_cast<int>(_pending.size()); }

private:
    struct Loads final : WorldSystem {
        AudioSystem* owner = nullptr;
        void Run(World&, FramePhase, float) override;
    };
    struct Pump final : WorldSystem {
        AudioSystem* owner = nullptr;
        void Run(World&, FramePhase, float) override;
    };
    void CompleteLoads();

    World& _world;
    Mixer _mixer;
    std::unique_ptr<AudioDevice> _device;
    int _suspendListener = 0;
    NullAudioDevice* _nullDevice = nullptr;
    std::map<std::string, Generator, std::less<>> _generators;
    std::map<std::string, ClipPtr, std::less<>> _cache;
    struct Pending {
        std::string path;
        std::function<void(ClipPtr)> done;
        std::uint64_t askedInFrame;
    };
    std::vector<Pending> _pending;
    Loads _loads;
    Pump _pump;
};

} // namespace Engine::Audio
