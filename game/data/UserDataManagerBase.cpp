/*
 * Keeps one progress record in memory and moves it to and from storage through the preferences
 * manager. Initialize has to run first, because AskedToUpdate and SaveUserData dereference
 * Progress without a null check. AskedToUpdate saves through the virtual SaveUserData, so a
 * derived class decides when that write happens.
 */
#include "data/UserDataManagerBase.h"

#include "foundation/LogManager.h"
#include "foundation/ZephUtils.h"

namespace Helpers::User {

using LogSystem::LogManager;

UserDataManagerBase::UserDataManagerBase(Helpers::Config::ClientEnvironment& clientEnvironment)
    : _prefsManager(std::make_unique<PrefsManager>(clientEnvironment)) {}

UserDataManagerBase::~UserDataManagerBase() = default;

void UserDataManagerBase::Initialize(std::shared_ptr<const Game::Config::ConfigData> configData) {
    Progress = _prefsManager->LoadUserData();
    if (!Progress)
        RegisterNewUser(configData);
    // Set before the callback runs, so a listener that asks IsUserDataLoaded already gets true.
    _isUserDataLoaded = true;
    if (OnUserDataLoaded)
        OnUserDataLoaded();
}

void UserDataManagerBase::RegisterNewUser(std::shared_ptr<const Game::Config::ConfigData> /*configData*/) {
    LogManager::Log(this, "New User Registered!!");
    auto progress = std::make_shared<UserProgress>();
    progress->UserId = Helpers::Utils::ZephUtils::GetDeviceId();
    Progress = std::move(progress);
}

void UserDataManagerBase::AskedToUpdate(std::string targetVersion) {
    Progress->LastAskedAppVersion = std::move(targetVersion);
    SaveUserData();
}

void UserDataManagerBase::DeleteUserData() {
    _prefsManager->DeleteUserData();
}

void UserDataManagerBase::SaveUserData() {
    _prefsManager->SaveUserData(*Progress);
}

} // namespace Helpers::User
