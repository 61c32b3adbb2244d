#pragma once
// The player data service's reusable half: loading or registering the progress
// record, the update-popup memory, and deleting the player's data.

#include "data/ClientEnvironment.h"
#include "data/PrefsManager.h"
#include "data/UserProgress.h"

#include <functional>
#include <memory>
#include <string>

namespace Game::Config {
struct ConfigData;
}

namespace Helpers::User {

class UserDataManagerBase {
public:
    explicit UserDataManagerBase(Helpers::Config::ClientEnvironment& clientEnvironment);
    virtual ~UserDataManagerBase();
    UserDataManagerBase(const UserDataManagerBase&) = delete;
    UserDataManagerBase& operator=(const UserDataManagerBase&) = delete;

    // Called once, inside Initialize, when the record is there. May be empty.
    std::function<void()> OnUserDataLoaded;
    // False until Initialize has the record, then true for good.
    bool IsUserDataLoaded() const { return _isUserDataLoaded; }
    // The record in force; null until Initialize. Changed in place from then on.
    std::shared_ptr<UserProgress> Progress;

    // Loads the stored record, or registers a new player when there is none.
    virtual void Initialize(std::shared_ptr<const Game::Config::ConfigData> configData);
    // Records the version the update popup was shown for, and saves.
    void AskedToUpdate(std::string targetVersion);
    // Removes the save file (and its backups) and every preference key. Progress in memory stays.
    virtual void DeleteUserData();

    PrefsManager& Prefs() { return *_prefsManager; }

protected:
    // A new record for a new player (logged "New User Registered!!"), with the device identifier.
    virtual void RegisterNewUser(std::shared_ptr<const Game::Config::ConfigData> configData);
    // Writes the record at once.
    virtual void SaveUserData();

    std::unique_ptr<PrefsManager> _prefsManager;

private:
    bool _isUserDataLoaded = false;
};

} // namespace Helpers::User
