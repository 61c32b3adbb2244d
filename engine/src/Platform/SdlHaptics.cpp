// SDL's rumble behind the haptics seam: a haptic device when SDL finds one,
// otherwise the first game controller that can rumble.

#include <Engine/Core/Log.h>
#include <Engine/Platform/SdlHaptics.h>
#include <SDL.h>
#include <algorithm>
#include <string>

namespace Engine {
namespace {

// Turns haptic requests into a strength and a duration for one rumble motor. OpenSdlHapticDevice
// starts the SDL subsystems, picks a device and hands its open handle to an SdlRumble, which owns
// it from then on. Named pulses take their numbers from ShapeOf, while transient and continuous
// requests are clamped first; they all end in Rumble, which drives whichever handle is set. The
// destructor gives back the subsystems, or the opener does when it finds no device.
struct PulseShape {
    float strength; // 0..1
    Uint32 ms;
};

PulseShape ShapeOf(Sdk::HapticPulse pulse) {
    switch (pulse) {
    case Sdk::HapticPulse::Selection:
        return {0.15f, 12};
    case Sdk::HapticPulse::LightImpact:
        return {0.3f, 20};
    case Sdk::HapticPulse::MediumImpact:
        return {0.55f, 30};
    case Sdk::HapticPulse::HeavyImpact:
        return {0.9f, 45};
    case Sdk::HapticPulse::Warning:
        return {0.7f, 120};
    }
    return {0.3f, 20};
}

class SdlRumble final : public Sdk::HapticDevice {
public:
    // Takes ownership of the handles. The opener passes one and leaves the other null; given both,
    // Rumble would drive only the haptic one.
    SdlRumble(SDL_Haptic* haptic, SDL_GameController* controller, std::string name)
        : _haptic(haptic), _controller(controller), _name(std::move(name)) {}
    ~SdlRumble() override {
        if (_haptic)
            SDL_HapticClose(_haptic);
        if (_controller)
            SDL_GameControllerClose(_controller);
        // Comes after the closes, since the handles belong to these subsystems; it balances the
        // SDL_InitSubSystem call in OpenSdlHapticDevice.
        SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    }
    void Pulse(Sdk::HapticPulse pulse) override {
        const PulseShape s = ShapeOf(pulse);
        Rumble(s.strength, s.ms);
    }
    void Transient(float intensity, float sharpness) override {
        // Rumble has no sharpness: a sharper tap is a shorter one, carried more by a controller's
        // high-frequency motor.
        const float sharp = std::clamp(sharpness, 0.f, 1.f);
        // Sharpness 0 lasts 45 ms, 0.5 lasts 30 ms and 1 lasts 15 ms.
        Rumble(std::clamp(intensity, 0.f, 1.f), static_cast<Uint32>(45.f - 30.f * sharp), sharp);
    }
    void PlayContinuous(float intensity, float sharpness, float seconds) override {
        // Seconds become milliseconds, so 0.25 gives 250; a negative length counts as 0.
        Rumble(std::clamp(intensity, 0.f, 1.f), static_cast<Uint32>(std::max(0.f, seconds) * 1000.f),
               std::clamp(sharpness, 0.f, 1.f));
    }
    void StopContinuous() override {
        if (_haptic)
            SDL_HapticRumbleStop(_haptic);
        if (_controller)
            SDL_GameControllerRumble(_controller, 0, 0, 0);
    }
    std::string_view Name() const override { return _name; }

private:
    // `sharpness` shares the strength between a controller's low- and high-frequency motors
    // (0.5: both alike).
    void Rumble(float strength, Uint32 ms, float sharpness = 0.5f) {
        if (_haptic)
            SDL_HapticRumblePlay(_haptic, strength, ms);
        else if (_controller) {
            // The favoured motor keeps the full strength and the other fades: sharpness 0.75 gives
            // low half the strength and high all of it.
            const float low = strength * std::min(1.f, 2.f * (1.f - sharpness));
            const float high = strength * std::min(1.f, 2.f * sharpness);
            SDL_GameControllerRumble(_controller, static_cast<Uint16>(low * 65535.f),
                                     static_cast<Uint16>(high * 65535.f), ms);
        }
    }
    SDL_Haptic* _haptic;
    SDL_GameController* _controller;
    std::string _name;
};

} // namespace

std::unique_ptr<Sdk::HapticDevice> OpenSdlHapticDevice() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0)
        return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        // SDL needs SDL_HapticRumbleInit to succeed before SDL_HapticRumblePlay works, so a device
        // failing any of these checks is closed and the next one tried.
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            const char* name = SDL_HapticName(i);
            Log::Info(std::string("Haptics: rumble on ") + (name ? name : "a haptic device"));
            return std::make_unique<SdlRumble>(haptic, nullptr, name ? name : "haptic");
        }
        if (haptic)
            SDL_HapticClose(haptic);
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i))
            continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
            const char* name = SDL_GameControllerName(controller);
            Log::Info(std::string("Haptics: rumble on ") + (name ? name : "a game controller"));
            return std::make_unique<SdlRumble>(nullptr, controller, name ? name : "controller");
        }
        if (controller)
            SDL_GameControllerClose(controller);
    }
    // No SdlRumble exists to do this in its destructor.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    return nullptr;
}

} // namespace Engine
