#pragma once
// The player's four switches, stored under the preference key "settings".

namespace Helpers::User {

struct SettingsData {
    bool Music = true;        // "music_state"
    bool Effects = true;      // "effects_state"
    bool Notification = true; // "notification_state"
    bool Vibration = true;    // "vibration_state"
};

} // namespace Helpers::User
