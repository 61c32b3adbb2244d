#pragma once
// Where the mix goes. The SDL device pulls the mixer from SDL's audio thread
// (48 kHz, stereo, 32-bit float); the null device is pulled by the frame loop,
// one frame's worth of samples per frame, so that headless runs and tests mix
// the same samples every time.

#include <Engine/Audio/Mixer.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Audio {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Called once per frame on the main thread with the frame's unscaled seconds.
    virtual void Pump(float seconds) { (void)seconds; }
    virtual const char* Name() const = 0;
    // Stops (or restarts) the sound while the window is paused. A pulled device needs nothing:
    // a paused world does not pump it.
    virtual void SetPaused(bool paused) { (void)paused; }
};

// Mixes in the caller's thread: Pump renders the frames the elapsed time owes
// (whole frames, the fraction carried over).
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer) : _mixer(mixer) {}
    void Pump(float seconds) override;
    const char* Name() const override { return "null"; }

    std::uint64_t FramesRendered() const { return _frames; }
    // The samples of the last Pump (interleaved stereo).
    const std::vector<float>& LastBlock() const { return _block; }
    // Largest absolute sample of the last Pump.
    float LastPeak() const { return _peak; }

private:
    Mixer& _mixer;
    double _owed = 0.0;
    std::uint64_t _frames = 0;
    std::vector<float> _block;
    float _peak = 0.f;
};

// SDL's audio device with the mixer as its callback. Null, with the reason in
// `error`, when SDL cannot open one (no driver, no device).
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(Mixer& mixer, std::string& error);

} // namespace Engine::Audio
