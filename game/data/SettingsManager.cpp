/*
 * Changes the player's switches in one shared record, then stores the record and announces it
 * through Save. Initialize must run before any switch is changed, since the record does not exist
 * until then. Switching notifications on under iOS takes a longer path, through the notification
 * manager's permission answer.
 */
#include "data/SettingsManager.h"

#include "data/PrefsManager.h"
#include "foundation/LogManager.h"
#include "services/NotificationManager.h"

#include <Engine/Platform/Platform.h>

namespace Helpers::User {

void SettingsManager::OnInstaller(Game::Managers::NotificationManager& notificationManager) {
    _notificationManager = &notificationManager;
}

void SettingsManager::Initialize() {
    std::optional<SettingsData> stored = PrefsManager::LoadSettings();
    // With nothing stored, the defaults of SettingsData apply.
    _settings = std::make_shared<SettingsData>(stored.value_or(SettingsData{}));
}

void SettingsManager::MusicStateChanged(bool enabled) {
    _settings->Music = enabled;
    Save();
}

void SettingsManager::SoundStateChanged(bool enabled) {
    _settings->Effects = enabled;
    Save();
}

void SettingsManager::VibrationStateChanged(bool enabled) {
    _settings->Vibration = enabled;
    Save();
}

void SettingsManager::NotificationStateChanged(bool enabled, std::function<void(bool)> changeCallback) {
    if (Engine::Platform::Current() == Engine::RuntimePlatform::IPhone && enabled) {
        // Without a manager the request ends here: the switch keeps its value, nothing is stored
        // and the callback is not called.
        if (!_notificationManager) {
            LogSystem::LogManager::LogError(this,
                                            "No notification manager; bind one before the settings manager");
            return;
        }
        // The answer may come later, so this object must still exist then. The callback runs after
        // the record is updated but before it is stored and announced.
        _notificationManager->RequestPermissionForIos([this, changeCallback](bool granted) {
            _settings->Notification = granted;
            if (changeCallback)
                changeCallback(granted);
            Save();
            if (granted)
                _notificationManager->EnableNotification();
        });
        return;
    }
    _settings->Notification = enabled;
    Save();
}

void SettingsManager::Save() {
    // Storing comes first, so listeners react to a record that has already been handed to the
    // preferences.
    PrefsManager::SaveSettingsData(*_settings);
    OnSettingsChanged.SafeInvoke(*_settings);
}

} // namespace Helpers::User
