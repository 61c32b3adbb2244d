#pragma once
// HapticManager: the game's named vibration calls over the haptics seam
// (Engine/Sdk/Haptics.h). Nothing vibrates before Initialize or while the
// player's vibration switch is off; a call with a duration becomes a train of
// pulses, 20 a second, on the application's task host (seconds of game time);
// a train falls silent as soon as the switch goes off.
// Every call is also recorded in order, as asked, so tests and tools can see
// what the game asked for whether or not it was felt.

#include "foundation/EnumNames.h"

#include <Engine/Core/Task.h>
#include <Engine/Sdk/Haptics.h>
#include <string_view>
#include <vector>

namespace Helpers::User {
class SettingsManager;
struct SettingsData;
} // namespace Helpers::User

namespace Game::Managers {

enum class HapticKind {
    Selection,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Warning,
    Continuous,
    StopContinuous
};

std::string_view HapticKindName(HapticKind kind);
// The seam's pulse for a kind (the continuous kinds give a light impact).
Engine::Sdk::HapticPulse HapticPulseOf(HapticKind kind);

struct HapticRequest {
    HapticKind kind;
    float duration = 0.f;                          // seconds; 0 for a single pulse
    bool continuous = false;                       // LightImpact's flag, accepted and unused
    HapticKind fallback = HapticKind::LightImpact; // PlayContinuous only
};

} // namespace Game::Managers

namespace Game::Debug {
void RepeatThroughManager(Managers::HapticKind kind, float seconds);
}

namespace Game::Managers {

class HapticManager {
public:
    // Follows `settingsData.Vibration` now and the manager's changes from now on.
    // Later calls do nothing.
    static void Initialize(Helpers::User::SettingsManager& settingsManager,
                           const Helpers::User::SettingsData& settingsData);
    static bool Enabled() { return _enabled; }

    static void Selection();
    // `duration` seconds: 0 gives one light pulse, more a pulse train.
    static void LightImpact(float duration, bool continuous);
    static void MediumImpact();
    static void HeavyImpact();
    static void Warning();
    // A continuous vibration (intensity 0.3, sharpness 0.3) of `duration` seconds;
    // `fallback` is what a device without continuous vibration plays.
    static void PlayContinuous(float duration, HapticKind fallback);
    // Stops the last pulse train and any continuous vibration.
    static void StopContinuous();

    // The calls since the start (or the last ClearRequests), in order; the latest 256 only.
    static const std::vector<HapticRequest>& Requests();
    static void ClearRequests();
    // Forgets the settings (tests: the next Initialize takes effect).
    static void ResetForTests();

private:
    // The testers' console plays the private train (the switch applies).
    friend void Debug::RepeatThroughManager(Managers::HapticKind kind, float seconds);
    static void Play(HapticKind kind, float duration);
    static Engine::Task PlayRepeating(HapticKind kind, float duration);

    static bool _enabled;
    static bool _initialized;
    static Engine::TaskHandle _pulseTask;
};

} // namespace Game::Managers
