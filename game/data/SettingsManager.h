#pragma once
// The player's switches (music, effects, notifications, vibration): kept in
// one record, stored at every change under the preference key "settings" and
// announced through OnSettingsChanged (audio and haptics listen).

#include "data/SettingsData.h"
#include "foundation/ZephEvent.h"

#include <functional>
#include <memory>

namespace Game::Managers {
class NotificationManager;
}

namespace Helpers::User {

class SettingsManager {
public:
    void OnInstaller(Game::Managers::NotificationManager& notificationManager);

    // Loads the stored record, or all four switches on. Stores nothing, raises nothing.
    void Initialize();

    // The record in force; null until Initialize. The same object for good after it,
    // so holders see every change.
    std::shared_ptr<const SettingsData> Settings() const { return _settings; }

    void MusicStateChanged(bool enabled);
    void SoundStateChanged(bool enabled);
    void VibrationStateChanged(bool enabled);
    // On iOS, switching on asks the notification manager for permission and
    // applies its answer (then calls `changeCallback` with it); elsewhere, or
    // when switching off, the switch is stored at once and `changeCallback` is not called.
    void NotificationStateChanged(bool enabled, std::function<void(bool)> changeCallback);

    // Raised after every stored change, with the record, in the same call.
    Helpers::Utils::ZephEvents::ZephEvent<const SettingsData&> OnSettingsChanged;

private:
    void Save();

    std::shared_ptr<SettingsData> _settings;
    Game::Managers::NotificationManager* _notificationManager = nullptr;
};

} // namespace Helpers::User
