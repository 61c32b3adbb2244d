/*
 * Player progress travels from record to JSON to binary string record to file, and loading runs
 * the same path backwards, with Decode deciding whether the bytes count as a save. Settings and
 * configuration skip the binary wrapper and go to the preferences store as plain JSON. The only
 * state that changes between calls is _writeFailing, which links one save attempt to the next for
 * logging.
 */
#include "data/PrefsManager.h"

#include "data/ConfigData.h"
#include "data/NrbfStringRecord.h"
#include "foundation/Extensions.h"
#include "foundation/LogManager.h"

#include <Engine/Platform/Platform.h>
#include <Engine/Storage/SafeFile.h>
#include <algorithm>

namespace Helpers::User {

using Engine::Storage::Preferences;
using Engine::Storage::SafeFile;
using Helpers::Config::JsonConvert;
using LogSystem::LogManager;

// The path is built from _fileName, which works because _fileName is declared before _userDataPath
// in the class; members are initialised in declaration order. A later change of environment does
// not move the file.
PrefsManager::PrefsManager(Helpers::Config::ClientEnvironment& clientEnvironment)
    : _fileName(
          Helpers::Utils::Extensions::Format("PlayerProgress_{0}.dat", clientEnvironment.EnvironmentType)),
      _userDataPath(Engine::Platform::PersistentDataPath() + "/" + _fileName),
      _clientEnvironment(clientEnvironment) {}

std::string PrefsManager::Encode(const UserProgress& userData) {
    return NrbfStringRecord::Encode(JsonConvert::SerializeObject(userData));
}

std::optional<UserProgress> PrefsManager::Decode(std::string_view bytes, std::size_t* strayBytes) {
    std::size_t stray = 0;
    const std::optional<std::string> text = NrbfStringRecord::DecodeIgnoringStrayBytes(bytes, stray);
    // Reported before the text is checked, so the count may be non-zero even if the JSON is then
    // refused. Look at the returned record first.
    if (strayBytes)
        *strayBytes = stray;
    if (!text)
        return std::nullopt;
    std::optional<UserProgress> progress = JsonConvert::DeserializeObject<UserProgress>(*text);
    if (!progress)
        return std::nullopt;
    // A level below 1 cannot be played: such a record is as unreadable as a torn one.
    if (progress->Level < 1)
        return std::nullopt;
    // A balance of -5 becomes 0 and the rest of the record is kept, unlike a bad level, which
    // rejects it.
    progress->CoinAmount = std::max(progress->CoinAmount, 0);
    return progress;
}

std::shared_ptr<UserProgress> PrefsManager::LoadUserData() {
    std::optional<UserProgress> loaded;
    std::size_t stray = 0;
    // The returned flag tells SafeFile whether the bytes are usable, so a file that is intact on
    // disk but holds an unplayable record is refused too. Each call overwrites loaded and stray,
    // so they describe the last bytes tried.
    SafeFile::Read(_userDataPath, [&](std::string_view bytes) {
        loaded = Decode(bytes, &stray);
        return loaded.has_value();
    });
    // Bytes after a whole record (a copy tool's padding, say) cost no progress;
    // the next save writes a clean file.
    if (loaded && stray != 0)
        LogManager::LogWarning(this, "The save file has " + std::to_string(stray) +
                                         " stray bytes after its record; they are ignored");
    if (!loaded)
        return nullptr;
    return std::make_shared<UserProgress>(std::move(*loaded));
}

bool PrefsManager::SaveUserData(const UserProgress& userData) {
    // Kept in a variable because the same text is both stored and logged.
    const std::string json = JsonConvert::SerializeObject(userData);
    std::string error;
    if (!SafeFile::Write(_userDataPath, NrbfStringRecord::Encode(json), &error)) {
        // Only the first failure of a run is logged. Later ones just return false, and the next
        // success logs the recovery and clears the flag.
        if (!_writeFailing)
            LogManager::LogError(this,
                                 "User data could not be saved; progress is kept in memory and the save is "
                                 "tried again: " +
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
    // A failed removal does not stop the next step: the preferences, including settings and cached
    // configuration, are cleared either way.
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
    // Covers both an absent copy and one that no longer parses; the caller cannot tell them apart.
    if (!loaded)
        return nullptr;
    return std::make_shared<Game::Config::ConfigData>(std::move(*loaded));
}

} // namespace Helpers::User
