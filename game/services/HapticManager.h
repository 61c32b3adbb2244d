#pragma once
// HapticManager: the game's named vibration calls. This is the stand-in of
// the haptics seam: it vibrates nothing and records every call in order, so
// tests (and the debug panel) can see what the game asked for. The real
// manager, with the settings switch and pulse trains, replaces the bodies.

#include <string_view>
#include <vector>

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

struct HapticRequest {
    HapticKind kind;
    float duration = 0.f;                          // seconds; 0 for a single pulse
    bool continuous = false;                       // LightImpact's flag, accepted and unused
    HapticKind fallback = HapticKind::LightImpact; // PlayContinuous only
};

class HapticManager {
public:
    static void Selection();
    // `duration` seconds: 0 gives one light pulse, more a pulse train.
    static void LightImpact(float duration, bool continuous);
    static void MediumImpact();
    static void HeavyImpact();
    static void Warning();
    static void PlayContinuous(float duration, HapticKind fallback);
    static void StopContinuous();

    // The calls since the start (or the last ClearRequests), in order; the latest 256 only.
    static const std::vector<HapticRequest>& Requests();
    static void ClearRequests();
};

} // namespace Game::Managers
