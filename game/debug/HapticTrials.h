#pragma once
// The debug console's haptics trials, kept apart from the console so that the
// way a trial reaches the device changes in one place.

#include "services/HapticManager.h"

#include <cstdint>
#include <vector>

namespace Game::Debug {

// The kinds a tester can pick, in the order shown.
const std::vector<Managers::HapticKind>& HapticTrialKinds();
std::int32_t HapticTrialIndex(Managers::HapticKind kind);
// Out-of-range indices give the first kind.
Managers::HapticKind HapticTrialKind(std::int32_t index);

// One pulse of `kind`, whatever the vibration switch says.
void PulseIgnoringSetting(Managers::HapticKind kind);
// One short pulse of `intensity` and `sharpness` (0..1), whatever the switch says.
void TransientIgnoringSetting(float intensity, float sharpness);
// The haptics manager's train of pulses of `kind` for `seconds`.
void RepeatThroughManager(Managers::HapticKind kind, float seconds);

} // namespace Game::Debug
