#pragma once
// The haptics seam: the few vibrations a phone's haptics library offers. The
// device in use is the platform's (SDL's haptic or game-controller rumble when
// one is plugged in) or, where none exists, a null device that feels nothing,
// says so once in the log and counts what it was asked.

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine::Sdk {

enum class HapticPulse : std::uint8_t { Selection, LightImpact, MediumImpact, HeavyImpact, Warning };
std::string_view HapticPulseName(HapticPulse pulse);

class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    virtual void Pulse(HapticPulse pulse) = 0;
    // One short tap: `intensity` how strong, `sharpness` how crisp (0 a dull thud, 1 a sharp click), both
    // 0..1.
    virtual void Transient(float intensity, float sharpness) = 0;
    // `intensity` and `sharpness` 0..1, `seconds` long.
    virtual void PlayContinuous(float intensity, float sharpness, float seconds) = 0;
    virtual void StopContinuous() = 0;
    virtual std::string_view Name() const = 0;
};

class Haptics {
public:
    // The device in use; the null device until one is set.
    static HapticDevice& Device();
    // Null returns to the null device.
    static void SetDevice(std::unique_ptr<HapticDevice> device);
    // Pulses the null device was asked for since the start.
    static std::uint64_t NullPulseCount();
};

} // namespace Engine::Sdk
