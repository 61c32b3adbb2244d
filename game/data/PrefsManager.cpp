#include "data/PrefsManager.h"

#include "data/ConfigData.h"
#include "data/NrbfStringRecord.h"
#include "foundation/Extensions.h"
#include "foundation/LogManager.h"

#include <Engine/Platform/Platform.h>
#include <Engine/Storage/SafeFile.h>

namespace Helpers::User {

using Engine::Storage::Preferences;
using Engine::Storage::SafeFile;
using Helpers::Config::JsonConvert;
using LogSystem::LogManager;

PrefsManager::PrefsManager(Helpers::Config::ClientEnvironment& clientEnvironment)
    : _fileName(
          Helpers::Utils::Extensions::Format("PlayerProgress_{0}.dat", clientEnvironment.EnvironmentType)),
      _userDataPath(Engine::Platform::PersistentDataPath() + "/" + _fileName),
      _clientEnvironment(clientEnvironment) {}

std::string PrefsManager::Encode(const UserProgress& userData) {
    return NrbfStringRecord::Encode(JsonConvert::SerializeObject(userData));
}

std::optional<UserProgress> PrefsManager::Decode(std::string_view bytes) {
    const std::optional<std::string> text = NrbfStringRecord::Decode(bytes);
    if (!text)
        return std::nullopt;
    return JsonConvert::DeserializeObject<UserProgress>(*text);
}

std::shared_ptr<UserProgress> PrefsManager::LoadUserData() {
    std::optional<UserProgress> loaded;
    SafeFile::Read(_userDataPath, [&](std::string_view bytes) {
        loaded = Decode(bytes);
        return loaded.has_value();
    });
    if (!loaded)
        return nullptr;
    return std::make_shared<UserProgress>(std::move(*loaded));
}

bool PrefsManager::SaveUserData(const UserProgress& userData) {
    const std::string json = JsonConvert::SerializeObject(userData);
    std::string error;
    if (!SafeFile::Write(_userDataPath, NrbfStringRecord::Encode(json), &error)) {
        if (!_writeFailing)
            LogManager::LogError(this,
                                 "User data could not be saved; progress is kept in memory and saved at the "
                                 "next change: " +
                                     error);
        _writeFailing = true;
        return false;
    }
    if (_writeFailing)
        LogManager::Log(this, "User data saved again after earlier failures");
    _writeFailing = false;
    LogManager::Log(this, "User Data Saved => " + json);
    return true;
}

void PrefsManager::DeleteUserData() {
    if (!SafeFile::Delete(_userDataPath))
        LogManager::LogError(this, "Removing the save file \"" + _userDataPath + "\" or its backups failed");
    Preferences::DeleteAll();
}

void PrefsManager::SaveSettingsData(const SettingsData& settings) {
    Preferences::SetString(_settingsKey, JsonConvert::SerializeObject(settings));
    Preferences::Save();
}

std::optional<SettingsData> PrefsManager::LoadSettings() {
    return LoadCustomContent<SettingsData>(_settingsKey);
}

void PrefsManager::SaveConfig(const Game::Config::ConfigData& configData) {
    SaveCustomConfig(configData, _configKey);
}

std::shared_ptr<Game::Config::ConfigData> PrefsManager::LoadConfig() {
    auto loaded = LoadCustomContent<Game::Config::ConfigData>(_configKey);
    if (!loaded)
        return nullptr;
    return std::make_shared<Game::Config::ConfigData>(std::move(*loaded));
}

} // namespace Helpers::User
