#pragma once
// The console's fixed options: player data, the level jump, the frame rate,
// the runtime inspector, haptics trials and advertisement triggers. One
// instance is made when the console is installed; Current points to it.
//
// The coin entry goes through GameDebugController::SetCoinAmount (saved and
// announced), and "Delete User Data" starts a new player and reloads the game
// scene: a tester who writes coins or deletes the save sees it, and the next
// start agrees.

#include "foundation/ZephEvent.h"
#include "services/HapticManager.h"

#include <cstdint>
#include <string>

namespace Game::Debug {

class DebugOptionRegistry;

class DebugOptions {
public:
    DebugOptions();
    ~DebugOptions();
    DebugOptions(const DebugOptions&) = delete;
    DebugOptions& operator=(const DebugOptions&) = delete;

    static DebugOptions* Current;

    // Adds the entries to `registry`.
    void Register(DebugOptionRegistry& registry);

    // The level to jump to. 1 at creation.
    std::int32_t Level = 1;
    // Raised with a member's name when asked (NotifyPropertyChanged): the console reads values anew each
    // frame.
    Helpers::Utils::ZephEvents::ZephEvent<std::string> PropertyChanged;
    void NotifyPropertyChanged(const std::string& name) { PropertyChanged.SafeInvoke(name); }

    // The entries' actions, also for tools.
    void DeleteUserData();
    void LoadLevel();
    void PlayHaptic();
    void PlayTransient();
    void PlayRepeating();

    Managers::HapticKind HapticType() const { return _hapticType; }

private:
    Managers::HapticKind _hapticType = Managers::HapticKind::LightImpact;
    float _intensity = 0.5f; // 0..1
    float _sharpness = 0.5f; // 0..1
};

} // namespace Game::Debug
