/*
 * Sends vibrations to the device while the player's switch allows it, and records requests even
 * when it is off. Request methods such as Selection log first, then call Play, which gives a
 * single pulse or starts a repeating task; PlayContinuous goes to the device itself. The state is
 * static and starts disabled, so Initialize has to read the settings before anything vibrates, and
 * the settings event keeps the switch current from then on.
 */
#include "services/HapticManager.h"

#include "data/SettingsManager.h"
#include "foundation/ZephTaskHost.h"

#include <Engine/Sdk/Haptics.h>
#include <cmath>
#include <limits>

namespace Game::Managers {
namespace {
// The latest requests only: a long run must not grow the record without end.
constexpr std::size_t RequestLimit = 256;
// This push_back hides the vector's own and is not virtual, so the limit holds only for calls
// through this type; Log returns it for that reason.
struct BoundedRequests : std::vector<HapticRequest> {
    void push_back(HapticRequest r) {
        // At 256 entries the oldest goes first: request 257 removes request 1 and the size stays
        // 256.
        if (size() >= RequestLimit)
            erase(begin());
        std::vector<HapticRequest>::push_back(r);
    }
};
BoundedRequests& Log() {
    // Its whole size at once: a vibration in play never allocates.
    static BoundedRequests requests = [] {
        BoundedRequests r;
        // The capacity survives the return, which constructs in place or moves; a copy would not
        // have to keep it.
        r.reserve(RequestLimit);
        return r;
    }();
    return requests;
}

// Seconds of game time between two pulses of a train (20 a second).
constexpr float PulseInterval = 0.05f;
constexpr float ContinuousIntensity = 0.3f;
constexpr float ContinuousSharpness = 0.3f;

} // namespace

bool HapticManager::_enabled = false;
bool HapticManager::_initialized = false;
Engine::TaskHandle HapticManager::_pulseTask{};

Engine::Sdk::HapticPulse HapticPulseOf(HapticKind kind) {
    switch (kind) {
    case HapticKind::Selection:
        return Engine::Sdk::HapticPulse::Selection;
    case HapticKind::MediumImpact:
        return Engine::Sdk::HapticPulse::MediumImpact;
    case HapticKind::HeavyImpact:
        return Engine::Sdk::HapticPulse::HeavyImpact;
    case HapticKind::Warning:
        return Engine::Sdk::HapticPulse::Warning;
    // LightImpact, Continuous and StopContinuous end here, so a kind without a pulse of its own
    // gives a light one.
    default:
        return Engine::Sdk::HapticPulse::LightImpact;
    }
}

std::string_view HapticKindName(HapticKind kind) {
    switch (kind) {
    case HapticKind::Selection:
        return "Selection";
    case HapticKind::LightImpact:
        return "LightImpact";
    case HapticKind::MediumImpact:
        return "MediumImpact";
    case HapticKind::HeavyImpact:
        return "HeavyImpact";
    case HapticKind::Warning:
        return "Warning";
    case HapticKind::Continuous:
        return "Continuous";
    case HapticKind::StopContinuous:
        return "StopContinuous";
    }
    return "Unknown";
}

void HapticManager::Initialize(Helpers::User::SettingsManager& settingsManager,
                               const Helpers::User::SettingsData& settingsData) {
    // A second call changes nothing, which keeps the settings handler from being added twice.
    if (_initialized)
        return;
    _initialized = true;
    _enabled = settingsData.Vibration;
    settingsManager.OnSettingsChanged +=
        [](const Helpers::User::SettingsData& settings) { _enabled = settings.Vibration; };
}

void HapticManager::ResetForTests() {
    _initialized = false;
    _enabled = false;
    // Only forgets the handle; a train under way is not stopped by this.
    _pulseTask = {};
}

void HapticManager::Play(HapticKind kind, float duration) {
    if (!_enabled)
        return;
    // A duration of practically zero means one pulse. A negative one goes on to PlayRepeating,
    // whose loop then ends before its first pulse.
    if (std::fabs(duration) <= std::numeric_limits<float>::epsilon()) {
        Engine::Sdk::Haptics::Device().Pulse(HapticPulseOf(kind));
        return;
    }
    // An earlier train keeps running; only the last one can be stopped.
    _pulseTask = Helpers::Utils::ZephTaskHost::Instance().RunTask(PlayRepeating(kind, duration));
}

// The factor 20 is 1 / PulseInterval, so the two must change together. A duration of 0.25 gives 5
// pulses, at 0, 0.05, 0.1, 0.15 and 0.2 s; 0.12 gives 2.4, hence 3 pulses.
Engine::Task HapticManager::PlayRepeating(HapticKind kind, float duration) {
    // A switch turned off while a train runs silences the rest of it.
    for (int i = 0; static_cast<float>(i) < duration * 20.f; ++i) {
        if (_enabled)
            Engine::Sdk::Haptics::Device().Pulse(HapticPulseOf(kind));
        co_await Engine::WaitForSeconds{PulseInterval};
    }
}

void HapticManager::Selection() {
    Log().push_back({HapticKind::Selection});
    Play(HapticKind::Selection, 0.f);
}
// The flag `continuous` is only recorded; the duration alone decides between one pulse and a
// train.
void HapticManager::LightImpact(float duration, bool continuous) {
    Log().push_back({HapticKind::LightImpact, duration, continuous});
    Play(HapticKind::LightImpact, duration);
}
void HapticManager::MediumImpact() {
    Log().push_back({HapticKind::MediumImpact});
    Play(HapticKind::MediumImpact, 0.f);
}
void HapticManager::HeavyImpact() {
    Log().push_back({HapticKind::HeavyImpact});
    Play(HapticKind::HeavyImpact, 0.f);
}
void HapticManager::Warning() {
    Log().push_back({HapticKind::Warning});
    Play(HapticKind::Warning, 0.f);
}
void HapticManager::PlayContinuous(float duration, HapticKind fallback) {
    Log().push_back({HapticKind::Continuous, duration, true, fallback});
    // This path bypasses Play, so it needs its own test of the switch. The fallback kind goes into
    // the record only.
    if (_enabled)
        Engine::Sdk::Haptics::Device().PlayContinuous(ContinuousIntensity, ContinuousSharpness, duration);
}
// Does not test the switch, so a vibration begun before it was turned off can still be stopped.
void HapticManager::StopContinuous() {
    Log().push_back({HapticKind::StopContinuous});
    if (_pulseTask)
        Helpers::Utils::ZephTaskHost::Instance().StopTimer(_pulseTask);
    // Emptied so that a second stop does not pass on a handle already used.
    _pulseTask = {};
    Engine::Sdk::Haptics::Device().StopContinuous();
}

// Returns the live record, not a copy: later requests and ClearRequests change what the caller
// sees.
const std::vector<HapticRequest>& HapticManager::Requests() {
    return Log();
}
void HapticManager::ClearRequests() {
    // Clearing a vector keeps its capacity, so later requests still need no allocation.
    Log().clear();
}

} // namespace Game::Managers
