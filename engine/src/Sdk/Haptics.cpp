/*
 * Holds the one current haptic device and falls back to a silent one, so callers of
 * Haptics::Device need no null check. The silent device logs a single notice and counts the pulses
 * it swallows.
 */
#include <Engine/Core/Log.h>
#include <Engine/Sdk/Haptics.h>

namespace Engine::Sdk {
namespace {

// Shared by all silent devices, so the count survives SetDevice; the notice flag belongs to each
// device.
std::uint64_t g_nullPulses = 0;

class NullHapticDevice final : public HapticDevice {
public:
    void Pulse(HapticPulse) override {
        Announce();
        ++g_nullPulses;
    }
    void Transient(float, float) override {
        Announce();
        ++g_nullPulses;
    }
    // Gives the notice but is not counted as a pulse.
    void PlayContinuous(float, float, float) override { Announce(); }
    void StopContinuous() override {}
    std::string_view Name() const override { return "none"; }

private:
    void Announce() {
        if (_announced)
            return;
        _announced = true;
        Log::Info("Haptics: no rumble device here; vibrations are not felt");
    }
    bool _announced = false;
};

std::unique_ptr<HapticDevice>& Current() {
    static std::unique_ptr<HapticDevice> device = std::make_unique<NullHapticDevice>();
    return device;
}

} // namespace

std::string_view HapticPulseName(HapticPulse pulse) {
    switch (pulse) {
    case HapticPulse::Selection:
        return "Selection";
    case HapticPulse::LightImpact:
        return "LightImpact";
    case HapticPulse::MediumImpact:
        return "MediumImpact";
    case HapticPulse::HeavyImpact:
        return "HeavyImpact";
    case HapticPulse::Warning:
        return "Warning";
    }
    // Reached only by a value outside the listed pulses.
    return "Unknown";
}

HapticDevice& Haptics::Device() {
    return *Current();
}

void Haptics::SetDevice(std::unique_ptr<HapticDevice> device) {
    // The old device is destroyed here, so references taken from Device must not be kept across
    // this call.
    Current() = device ? std::move(device) : std::make_unique<NullHapticDevice>();
}

std::uint64_t Haptics::NullPulseCount() {
    return g_nullPulses;
}

} // namespace Engine::Sdk
