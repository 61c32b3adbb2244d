#pragma once
// The seam for local notifications. In this build its operations have no
// effect: nothing is scheduled, cancelled or read back, and no platform
// notification service is called. Callers are built against it as it stands.

#include "data/NotificationData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Helpers::User {
class SettingsManager;
}
namespace Game::Config {
struct ConfigData;
}

namespace Game::Managers {

// What a platform's notification controller provides. None is installed in this build.
class INotificationController {
public:
    virtual ~INotificationController() = default;
    virtual void OnInitialize(class NotificationManager& notificationManager) = 0;
    virtual void ScheduleNotification(const std::vector<Config::NotificationData>& notifications) = 0;
    virtual void DisableNotifications() = 0;
    virtual std::string LastClickedNotificationId() = 0;
};

class NotificationManager {
public:
    // Stores the settings manager. The opening scene calls it once both exist.
    void OnInstaller(Helpers::User::SettingsManager& settingsManager) { _settingsManager = &settingsManager; }

    // No effect (called by the boot sequence).
    void Initialize(std::shared_ptr<const Config::ConfigData> configData) { (void)configData; }
    // No effect; `callback` is never called, so switching notifications on on iOS changes nothing.
    void RequestPermissionForIos(std::function<void(bool granted)> callback) { (void)callback; }
    void EnableNotification() {}
    void DisableNotification() {}
    void ScheduleAutoNotifications() {}
    void SendLastClickedNotificationData() {}
    // Never filled, so empty.
    const std::vector<Config::NotificationData>& GetNotificationDatas() const { return _allNotifications; }

private:
    std::vector<Config::NotificationData> _allNotifications;
    [[maybe_unused]] INotificationController* _notificationController = nullptr; // never set in this build
    [[maybe_unused]] Helpers::User::SettingsManager* _settingsManager = nullptr;
};

} // namespace Game::Managers
