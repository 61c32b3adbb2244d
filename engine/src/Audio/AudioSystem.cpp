/*
 * Ties the mixer, one output device and a cache of clips to the world's frame. Waiting loads are
 * completed early in the input phase, and the device is pumped late in the draw phase. LoadAsync
 * only puts off the same Load to a later frame, so both share the cache and the search order. The
 * null device renders the mixer by elapsed time, without sound hardware.
 */
#include <Engine/Audio/AudioSystem.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Time.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Storage/Resources.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace Engine::Audio {

void NullAudioDevice::Pump(float seconds) {
    // The part of a frame left over is carried to the next call so that rounding does not add up:
    // 480.48 frames owed renders 480 and keeps 0.48.
    _owed += static_cast<double>(std::max(0.f, seconds)) * SampleRate;
    const auto frames = static_cast<int>(std::floor(_owed));
    _owed -= frames;
    _block.resize(static_cast<std::size_t>(frames) * Channels);
    _mixer.Render(_block.data(), frames);
    _frames += static_cast<std::uint64_t>(frames);
    _peak = 0.f;
    for (float s : _block)
        _peak = std::max(_peak, std::fabs(s));
}

AudioSystem::AudioSystem(World& world) : _world(world) {
    _loads.owner = this;
    _pump.owner = this;
    // Loads land before anything of the frame runs; the device is pumped after drawing.
    _world.AddSystem(FramePhase::Input, _loads, -100);
    _world.AddSystem(FramePhase::Draw, _pump, 1000);
    // A minimised or unfocused window pauses the game; its sound stops with it.
    _suspendListener = Platform::AddSuspendListener([this](bool suspended) {
        if (_device)
            _device->SetPaused(suspended);
    });
}

AudioSystem::~AudioSystem() {
    // The listener captures this and the two systems are members, so all three must be unhooked
    // before the object goes.
    Platform::RemoveSuspendListener(_suspendListener);
    _world.RemoveSystem(_loads);
    _world.RemoveSystem(_pump);
    _device.reset(); // the device's thread stops before the mixer and the clips go
}

AudioSystem::DeviceKind AudioSystem::OpenDevice(DeviceKind kind) {
    // The old device is closed before another opens, so two never render from _mixer at once.
    // _nullDevice points into _device and must be cleared with it.
    _device.reset();
    _nullDevice = nullptr;
    if (kind == DeviceKind::Sdl) {
        std::string error;
        if ((_device = OpenSdlAudioDevice(_mixer, error))) {
            Log::Info(std::string("Audio: device open (") + _device->Name() + ", 48000 Hz stereo float)");
            return DeviceKind::Sdl;
        }
        Log::Warning("Audio: no sound device (" + error + "); mixing into the null device");
    }
    // Also reached when the SDL device fails to open; the return value tells the caller which kind
    // it really got.
    auto null = std::make_unique<NullAudioDevice>(_mixer);
    _nullDevice = null.get();
    _device = std::move(null);
    return DeviceKind::Null;
}

// A later generator for the same path replaces the earlier one, but a clip already cached is still
// returned.
void AudioSystem::RegisterGenerator(std::string path, Generator generator) {
    _generators[std::move(path)] = std::move(generator);
}

ClipPtr AudioSystem::Load(const std::string& path) {
    if (auto cached = _cache.find(path); cached != _cache.end())
        return cached->second;
    ClipPtr clip;
    // A registered generator hides any file at its path, even if it returns null.
    if (auto gen = _generators.find(path); gen != _generators.end()) {
        clip = gen->second();
    } else {
        for (const char* ext : {".wav", ".ogg"}) {
            const std::optional<std::string> file = Resources::Find(path + ext);
            if (!file)
                continue;
            std::ifstream in(*file, std::ios::binary);
            const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                                   std::istreambuf_iterator<char>());
            // For a path without a slash, npos + 1 wraps to 0 and the whole path becomes the name.
            const std::string name = path.substr(path.find_last_of('/') + 1);
            clip = std::string_view(ext) == ".wav" ? DecodeWav(name, bytes) : DecodeOgg(name, bytes);
            if (!clip)
                Log::Warning("Audio: " + *file + " does not decode");
            // The first file found settles it: an .ogg is not tried after a .wav that fails to
            // decode.
            break;
        }
    }
    if (!clip) {
        Log::Warning("Audio: no clip at '" + path + "' (no generator, no " + path + ".wav or .ogg)");
        // Failures are not cached, so a later Load searches again.
        return nullptr;
    }
    _cache.emplace(path, clip);
    return clip;
}

void AudioSystem::LoadAsync(std::string path, std::function<void(ClipPtr)> done) {
    // The frame number keeps the callback from running in the frame that asked, even for a cached
    // clip.
    _pending.push_back({std::move(path), std::move(done), Time::FrameCount()});
}

void AudioSystem::CompleteLoads() {
    // Only loads asked for in an earlier frame; a callback may ask for more.
    std::vector<Pending> ready;
    const std::uint64_t frame = Time::FrameCount();
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->askedInFrame < frame) {
            // Moved out before any callback runs, because a callback that calls LoadAsync grows
            // _pending and would break this iteration.
            ready.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : ready) {
        // The work is done here, within the frame; the callback gets null if the load failed.
        ClipPtr clip = Load(p.path);
        if (p.done)
            p.done(std::move(clip));
    }
}

void AudioSystem::Loads::Run(World&, FramePhase, float) {
    owner->CompleteLoads();
}

void AudioSystem::Pump::Run(World&, FramePhase, float) {
    // Unscaled time keeps the sound at its normal pace when game time is slowed or stopped.
    if (owner->_device)
        owner->_device->Pump(Time::UnscaledDeltaTime());
}

} // namespace Engine::Audio
