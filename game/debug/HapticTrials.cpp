/*
 * Translates between haptic kinds and their places in the tester's list, and plays the trials.
 * Single pulses go straight to the device, while a repeated one goes through HapticManager. The
 * list in HapticTrialKinds is the one source for both translations, so they agree on the order.
 */
#include "debug/HapticTrials.h"

#include <Engine/Sdk/Haptics.h>
#include <algorithm>
#include <cmath>

namespace Game::Debug {

using Managers::HapticKind;
using Managers::HapticManager;

// Built at the first call and kept for the run, so the returned reference stays valid. Reordering
// the list changes the indices that the two functions below give and accept.
const std::vector<HapticKind>& HapticTrialKinds() {
    static const std::vector<HapticKind> kinds{HapticKind::Selection, HapticKind::LightImpact,
                                               HapticKind::MediumImpact, HapticKind::HeavyImpact,
                                               HapticKind::Warning};
    return kinds;
}

std::int32_t HapticTrialIndex(HapticKind kind) {
    const auto& kinds = HapticTrialKinds();
    const auto it = std::find(kinds.begin(), kinds.end(), kind);
    // MediumImpact gives 2. A kind outside the list gives 0, so translating it there and back
    // turns it into Selection.
    return it == kinds.end() ? 0 : static_cast<std::int32_t>(it - kinds.begin());
}

HapticKind HapticTrialKind(std::int32_t index) {
    const auto& kinds = HapticTrialKinds();
    return index >= 0 && index < static_cast<std::int32_t>(kinds.size())
               ? kinds[static_cast<std::size_t>(index)]
               : kinds.front();
}

namespace {
float Unit(float v) {
    // The finite test comes first because clamp would let NaN through. 1.7 becomes 1 and -0.2
    // becomes 0, but infinity also becomes 0.
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
} // namespace

// The single pulses go to the seam's device itself: a tester feels them with the switch off.
void PulseIgnoringSetting(HapticKind kind) {
    Engine::Sdk::Haptics::Device().Pulse(Managers::HapticPulseOf(kind));
}
void TransientIgnoringSetting(float intensity, float sharpness) {
    Engine::Sdk::Haptics::Device().Transient(Unit(intensity), Unit(sharpness));
}
void RepeatThroughManager(HapticKind kind, float seconds) {
    HapticManager::Play(kind, seconds);
}

} // namespace Game::Debug
