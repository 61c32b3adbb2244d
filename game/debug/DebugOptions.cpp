/*
 * Fills the registry with the options for player data, levels, frame rate, the inspector, haptics
 * and ads. Some callbacks work on trial values kept in this object, such as Level or the haptic
 * intensity; the others forward to the game's controllers and managers. Many capture this object,
 * so it must live as long as the entries can be used. Player data and ads are looked up at each
 * call, so registering does not need them to exist yet.
 */
#include "debug/DebugOptions.h"

#include "data/UserDataManager.h"
#include "debug/DebugOptionRegistry.h"
#include "debug/DebugRuntimeInspector.h"
#include "debug/GameDebugController.h"
#include "debug/HapticTrials.h"
#include "services/AdManager.h"

#include <Engine/Core/Time.h>
#include <Engine/Core/World.h>

namespace Game::Debug {

using Managers::HapticKind;
using Managers::HapticManager;

DebugOptions* DebugOptions::Current = nullptr;

DebugOptions::DebugOptions() {
    Current = this;
}

DebugOptions::~DebugOptions() {
    // A newer instance may have taken Current over; the check leaves that one in place.
    if (Current == this)
        Current = nullptr;
}

namespace {

Helpers::User::UserDataManager* UserData() {
    Engine::World* world = Engine::World::Current();
    return world ? world->ProjectContainer().TryResolve<Helpers::User::UserDataManager>() : nullptr;
}

Helpers::Ads::AdManager* Ads() {
    return Helpers::Ads::AdManager::Instance;
}

} // namespace

void DebugOptions::Register(DebugOptionRegistry& r) {
    // Priority 10 keeps this button above the User entries that have the default 0, whatever the
    // order of registration.
    r.AddButton(
        "User", "Delete User Data", [this] { DeleteUserData(); }, 10);
    r.AddInt(
        "User", "CoinAmount",
        [] {
            // Shows 0 both for an empty balance and while there is no manager or no record.
            auto* user = UserData();
            return user && user->Progress ? user->Progress->CoinAmount : 0;
        },
        [](std::int32_t v) { GameDebugController::SetCoinAmount(v); });

    // Editing the number only stores it; the LoadLevel button acts on it.
    r.AddInt(
        "Level", "Level", [this] { return Level; }, [this](std::int32_t v) { Level = v; });
    r.AddButton("Level", "LoadLevel", [this] { LoadLevel(); });
    r.AddButton("Level", "EndLevel", [] { GameDebugController::EndLevel(); });
    r.AddButton("Level", "Reload", [] { GameDebugController::Reload(); });

    r.AddInt(
        "", "TargetFrameRate", [] { return Engine::Time::TargetFrameRate(); },
        [](std::int32_t v) { Engine::Time::SetTargetFrameRate(v); });

    r.AddButton("Runtime Inspector", "Show", [] { DebugRuntimeInspector::SetShown(true); });
    r.AddButton("Runtime Inspector", "Hide", [] { DebugRuntimeInspector::SetShown(false); });

    // Built by hand because the registry has no helper for choices. The names follow the order of
    // HapticTrialKinds, and the getter and setter translate between a kind and its index.
    DebugEntry type;
    type.category = "Haptic";
    type.name = "hapticType";
    type.kind = DebugEntry::Kind::Choice;
    for (HapticKind k : HapticTrialKinds())
        type.choices.emplace_back(Managers::HapticKindName(k));
    type.getInt = [this] { return HapticTrialIndex(_hapticType); };
    type.setInt = [this](std::int32_t i) { _hapticType = HapticTrialKind(i); };
    r.Add(std::move(type));
    // The limits are set through the returned reference before the next Add, which could move the
    // entry. The setter clamps too, because SetNumber does not look at the slider's range: 1.7 is
    // stored as 1.
    DebugEntry& intensity = r.AddFloat(
        "Haptic", "intensity", [this] { return _intensity; },
        [this](float v) { _intensity = std::clamp(v, 0.f, 1.f); });
    intensity.sliderMin = 0.f;
    intensity.sliderMax = 1.f;
    DebugEntry& sharpness = r.AddFloat(
        "Haptic", "sharpness", [this] { return _sharpness; },
        [this](float v) { _sharpness = std::clamp(v, 0.f, 1.f); });
    sharpness.sliderMin = 0.f;
    sharpness.sliderMax = 1.f;
    r.AddButton("Haptic", "PlayHaptic", [this] { PlayHaptic(); });
    r.AddButton("Haptic", "PlayTransient", [this] { PlayTransient(); });
    r.AddButton("Haptic", "PlayRepeating", [this] { PlayRepeating(); });
    // Uses fixed arguments, so the chosen type and the two sliders have no effect on it.
    r.AddButton("Haptic", "PlayContinuous",
                [] { HapticManager::PlayContinuous(1.f, HapticKind::LightImpact); });
    r.AddButton("Haptic", "StopContinuous", [] { HapticManager::StopContinuous(); });

    r.AddButton("Ads", "ShowInter", [] {
        if (auto* ads = Ads())
            ads->ShowInterstitialAd(Helpers::Ads::InterstitialRequest("debug"));
    });
    r.AddButton("Ads", "ShowRewarded", [] {
        if (auto* ads = Ads())
            ads->ShowRewardedAd(Helpers::Ads::RewardedRequest("debug", "debug", ""));
    });
    r.AddButton("Ads", "ShowBanner", [] {
        if (auto* ads = Ads())
            ads->ShowBanner();
    });
    r.AddButton("Ads", "HideBanner", [] {
        if (auto* ads = Ads())
            ads->HideBanner();
    });
}

void DebugOptions::DeleteUserData() {
    GameDebugController::DeleteUserData();
}

void DebugOptions::LoadLevel() {
    // The field accepts any integer, so the lower limit is applied here: with 0 or -3 the button
    // does nothing.
    if (Level > 0)
        GameDebugController::LoadLevel(Level);
}

void DebugOptions::PlayHaptic() {
    PulseIgnoringSetting(_hapticType);
}
void DebugOptions::PlayTransient() {
    TransientIgnoringSetting(_intensity, _sharpness);
}
void DebugOptions::PlayRepeating() {
    RepeatThroughManager(_hapticType, 1.f);
}

} // namespace Game::Debug
