#include "debug/HapticTrials.h"

#include <algorithm>

namespace Game::Debug {

using Managers::HapticKind;
using Managers::HapticManager;

const std::vector<HapticKind>& HapticTrialKinds() {
    static const std::vector<HapticKind> kinds{HapticKind::Selection, HapticKind::LightImpact,
                                               HapticKind::MediumImpact, HapticKind::HeavyImpact,
                                               HapticKind::Warning};
    return kinds;
}

std::int32_t HapticTrialIndex(HapticKind kind) {
    const auto& kinds = HapticTrialKinds();
    const auto it = std::find(kinds.begin(), kinds.end(), kind);
    return it == kinds.end() ? 0 : static_cast<std::int32_t>(it - kinds.begin());
}

HapticKind HapticTrialKind(std::int32_t index) {
    const auto& kinds = HapticTrialKinds();
    return index >= 0 && index < static_cast<std::int32_t>(kinds.size())
               ? kinds[static_cast<std::size_t>(index)]
               : kinds.front();
}

namespace {
void Named(HapticKind kind, float seconds) {
    switch (kind) {
    case HapticKind::Selection:
        HapticManager::Selection();
        break;
    case HapticKind::MediumImpact:
        HapticManager::MediumImpact();
        break;
    case HapticKind::HeavyImpact:
        HapticManager::HeavyImpact();
        break;
    case HapticKind::Warning:
        HapticManager::Warning();
        break;
    default:
        HapticManager::LightImpact(seconds, false);
        break;
    }
}
} // namespace

// The haptics seam of this build is the manager's own record; these go through its named calls.
void PulseIgnoringSetting(HapticKind kind) {
    Named(kind, 0.f);
}
void TransientIgnoringSetting(float /*intensity*/, float /*sharpness*/) {
    HapticManager::LightImpact(0.f, false);
}
void RepeatThroughManager(HapticKind kind, float seconds) {
    Named(kind, seconds);
}

} // namespace Game::Debug
